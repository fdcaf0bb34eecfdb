/*
 * Runs the lobby shop: treasure boxes, package cards, gem and gold packs and the exchange of
 * pieces. A box button picks a kind from timers and keys, stores it in gachaType and calls
 * OpenGachaBox, which looks up the price in the kind table, charges it and leads to
 * ShopStargeGemGacha and the opening popup. gachaType and targetConsumeItem carry the choice
 * between these steps, also across the confirm dialog and the server's answer. Init refreshes the
 * whole page and calls LayoutRows last, since the rows are stacked by which of them are switched
 * on.
 */
#include "lobby/UIManagerMainShop.h"
#include "lobby/UIManagerMain.h"

#include <cmath>
#include <limits>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "core/CoreLinks.h"
#include "core/HXADs.h"
#include "core/SCGlobal.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "lobby/LobbyServices.h"
#include "lobby/PopUpMainShopGacha.h"
#include "lobby/PurchaseAdapter.h"
#include "lobby/SC_ShopEvent.h"
#include "lobby/SC_TreasureBox.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

namespace {

using Info = UIManagerMainShop::GachaKindInfo;
using FT = UIManagerMainShop::FreeTimer;

// The rows of the kind table in the order OpenGachaBox tests them.
const Info kKinds[] = {
    {DB_Item::ITEM_TYPE_NORMAL_GACHA_FREE, false, DB_Item::ITEM_TYPE_GEM, 0, FT::Normal, "GACHA_NORMAL_FREE", -1, false},
    {DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY, false, DB_Item::ITEM_TYPE_SILVER_KEY, 1, FT::None, "GACHA_NORMAL_KEY", -1, false},
    {DB_Item::ITEM_TYPE_NORMAL_GACHA_GEM, false, DB_Item::ITEM_TYPE_GEM, HXConfig::ITEM_GACHA_NORMAL_PRICE, FT::None,
     "GACHA_NORMAL_DIAMOND", DB_Item::ITEM_TYPE_RE_OPEN_NORMAL_GACHA_GEM, true},
    {DB_Item::ITEM_TYPE_PRIMIUM_GACHA_FREE, true, DB_Item::ITEM_TYPE_GEM, 0, FT::Premium, "GACHA_PREMIUM_FREE", -1, false},
    {DB_Item::ITEM_TYPE_PRIMIUM_GACHA_KEY, true, DB_Item::ITEM_TYPE_GOLD_KEY, 1, FT::None, "GACHA_PREMIUM_KEY", -1, false},
    {DB_Item::ITEM_TYPE_PRIMIUM_GACHA_GEM, true, DB_Item::ITEM_TYPE_GEM, HXConfig::ITEM_GACHA_PRIMIUM_PRICE, FT::None,
     "GACHA_PREMIUM_DIAMOND", DB_Item::ITEM_TYPE_RE_OPEN_PRIMIUM_GACHA_GEM, true},
    {DB_Item::ITEM_TYPE_RE_OPEN_NORMAL_GACHA_GEM, false, DB_Item::ITEM_TYPE_GEM, HXConfig::ITEM_GACHA_NORMAL_RE_OPEN_PRICE,
     FT::None, "GACHA_NORMAL_DIAMOND_REOPEN", -1, false},
    {DB_Item::ITEM_TYPE_RE_OPEN_PRIMIUM_GACHA_GEM, true, DB_Item::ITEM_TYPE_GEM,
     HXConfig::ITEM_GACHA_PRIMIUM_RE_OPEN_PRICE, FT::None, "GACHA_PREMIUM_DIAMOND_REOPEN",
     DB_Item::ITEM_TYPE_RE_RE_OPEN_PRIMIUM_GACHA_GEM, false},
    {DB_Item::ITEM_TYPE_RE_RE_OPEN_PRIMIUM_GACHA_GEM, true, DB_Item::ITEM_TYPE_GEM,
     HXConfig::ITEM_GACHA_PRIMIUM_RE_RE_OPEN_PRICE, FT::None, "GACHA_PREMIUM_DIAMOND_RE_REOPEN", -1, false},
    // The repeated ten-box pull has the same code, so it is a first pull in every respect.
    {DB_Item::ITEM_TYPE_PRIMIUM_10_GACHA_GEM, true, DB_Item::ITEM_TYPE_GEM, HXConfig::ITEM_GACHA_PRIMIUM_PRICE_10,
     FT::None, "GACHA_PREMIUM_DIAMIND_10_TIMES", DB_Item::ITEM_TYPE_RE_PRIMIUM_10_GACHA_GEM, true},
};

// Currencies all travel as one item type, with the currency code as subtype and the count as
// value. Init looks for the gem entry of a package by the same pair.
AcheiveItem Cost(int code, int amount) { return AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, code, amount); }

// The profile must exist before any shop method that uses this runs; the reference is taken
// without a test.
DB_PlayerGameData& P() { return *DB_PlayerGameData::Ins(); }


}  // namespace

// ---- the tables --------------------------------------------------------------------------------

std::optional<UIManagerMainShop::GachaKindInfo> UIManagerMainShop::GachaKind(int kind) {
    // The first row with the code wins, so a kind should appear once in the table. The caller gets
    // a copy, and an empty result for a code with no row.
    for (const Info& i : kKinds)
        if (i.kind == kind) return i;
    return std::nullopt;
}

// Chooses how the same box is paid for next time. A free or key box is followed by a key if one is
// owned, otherwise by gems: a free normal box with 0 silver keys gives the normal gem kind, with 1
// the key kind. Other kinds are returned unchanged. It reads no state, so the key counts must be
// passed in.
int UIManagerMainShop::ReopenKind(int t, int silverKeys, int goldKeys) {
    if (t == DB_Item::ITEM_TYPE_NORMAL_GACHA_FREE || t == DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY)
        return silverKeys >= 1 ? DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY : DB_Item::ITEM_TYPE_NORMAL_GACHA_GEM;
    if (t == DB_Item::ITEM_TYPE_PRIMIUM_GACHA_FREE || t == DB_Item::ITEM_TYPE_PRIMIUM_GACHA_KEY)
        return goldKeys >= 1 ? DB_Item::ITEM_TYPE_PRIMIUM_GACHA_KEY : DB_Item::ITEM_TYPE_PRIMIUM_GACHA_GEM;
    return t;
}

// Takes which rows are shown and returns the height of each, without touching the scene.
std::array<float, 7> UIManagerMainShop::RowLayout(const std::array<bool, 7>& active) {
    // T[k] is the room of row k - 1: the costume card 315, the event card 505, the boxes 940, the
    // gem packs 770, the gold packs 355. Each row stands below the row placed before it by that
    // row's room, so a hidden row takes none (a costume card alone is followed at 315, not at the
    // event card's 505). The first row shown stands at -70, the event card alone at 0 and the
    // boxes alone at -185.
    static constexpr float T[7] = {0, -315, -505, -940, -770, -355, 0};
    std::array<float, 7> out;
    // A hidden row keeps NaN, so a caller must test its active flag before using the number.
    out.fill(std::numeric_limits<float>::quiet_NaN());
    float y = -70;
    int last = -1;
    for (int i = 0; i < 7; ++i) {
        if (!active[static_cast<size_t>(i)]) continue;
        // last is -1 until a row has been placed, so this picks the start height. After that
        // T[last + 1] is the room of the row above, whatever was skipped between. With the first
        // five rows shown the heights are -70, -385, -890, -1830 and -2600; with only rows 0 and 2
        // they are -70 and -385.
        if (last < 0) y = i == 1 ? 0.0f : i == 2 ? -185.0f : -70.0f;
        else y += T[last + 1];
        out[static_cast<size_t>(i)] = y;
        last = i;
    }
    return out;
}

// ---- lifecycle ---------------------------------------------------------------------------------

UIManagerMainShop* UIManagerMainShop::Ins() { return qx::FindService<UIManagerMainShop>(); }

// Ins finds the shop through this registration, which OnDestroy takes back.
void UIManagerMainShop::Awake() { scene().setService<UIManagerMainShop>(this); }

// Clears the registration only if it is still this shop's own, so a newer shop stays registered.
void UIManagerMainShop::OnDestroy() {
    if (scene().service<UIManagerMainShop>() == this) scene().setService<UIManagerMainShop>(nullptr);
}

// ---- 9.108 ---------------------------------------------------------------------------------------

void UIManagerMainShop::OpenGachaBox_Normal() {
    // Three ways out: a paid kind while the free timer still runs, a rewarded video once it has
    // run out and the reward count is above 16, and the free kind directly up to 16. The video
    // branch returns early and leaves gachaType to ShowRewardAds.
    int kind;
    if (lobby::Now() < P().getGachaNormalFreeTimer()) {
        kind = P().getSilverKey() >= 1 ? DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY : DB_Item::ITEM_TYPE_NORMAL_GACHA_GEM;
    } else if (P().getTutorialRewardCount() > 16) {
        // Past the tutorial the free box comes through a rewarded video after a fresh server time.
        if (lobby::LoginGateRefuses()) return;
        // The answer comes later, when the shop may be gone, so the callback holds a reference and
        // tests it. With no server object the press ends here.
        if (HXServerAction* s = HXServerAction::Ins()) {
            qx::Ref<UIManagerMainShop> self(this);
            s->server_time_check_doing([self] {
                if (UIManagerMainShop* shop = self.get()) shop->ShowRewardAds();
            });
        }
        return;
    } else {
        kind = DB_Item::ITEM_TYPE_NORMAL_GACHA_FREE;
    }
    // Must be set before the call: OpenGachaBox replaces gachaType only for kinds that have a
    // follow-up, and the popup is given whatever it holds.
    gachaType = kind;
    OpenGachaBox(kind);
}

// Skips the free timer and the video altogether: one silver key if there is one, otherwise gems.
void UIManagerMainShop::OpenGachaBox_Normal_Paid() {
    gachaType = P().getSilverKey() >= 1 ? DB_Item::ITEM_TYPE_NORMAL_GACHA_KEY : DB_Item::ITEM_TYPE_NORMAL_GACHA_GEM;
    OpenGachaBox(gachaType);
}

// While the timer runs the box is paid with a gold key or gems. Once it has run out the server
// time is asked for first, and PrimiumFreeGacha decides in the callback. No video and no tutorial
// count are involved, unlike the normal box.
void UIManagerMainShop::OpenGachaBox_Premium() {
    if (lobby::Now() < P().getGachaPrimiumFreeTimer()) {
        gachaType = P().getGoldKey() >= 1 ? DB_Item::ITEM_TYPE_PRIMIUM_GACHA_KEY : DB_Item::ITEM_TYPE_PRIMIUM_GACHA_GEM;
        OpenGachaBox(gachaType);
        return;
    }
    if (HXServerAction* s = HXServerAction::Ins()) {
        qx::Ref<UIManagerMainShop> self(this);
        s->server_time_check_doing([self] {
            if (UIManagerMainShop* shop = self.get()) shop->PrimiumFreeGacha();
        });
    }
}

// The ten-box pull has no free or key form, so there is nothing to choose.
void UIManagerMainShop::OpenGachaBox_Primium10() {
    gachaType = DB_Item::ITEM_TYPE_PRIMIUM_10_GACHA_GEM;
    OpenGachaBox(gachaType);
}

// Runs after the time check and tests again, because connection and timer may look different by
// then. It only starts the video; the box is not opened here.
void UIManagerMainShop::ShowRewardAds() {
    if (lobby::RefuseDisconnected()) return;
    if (lobby::Now() < P().getGachaNormalFreeTimer()) return;
    gachaType = DB_Item::ITEM_TYPE_NORMAL_GACHA_FREE;
    if (HXADs* ads = HXADs::Ins()) StartRoutine(ads->Show_RewardedAd(RewardedAd_Reward::BasicGacha));
}

// The free premium box, reached from the server's answer. The timer is compared once more, and if
// it has not run out the press ends with nothing opened or charged.
void UIManagerMainShop::PrimiumFreeGacha() {
    if (lobby::RefuseDisconnected()) return;
    if (lobby::Now() < P().getGachaPrimiumFreeTimer()) return;
    gachaType = DB_Item::ITEM_TYPE_PRIMIUM_GACHA_FREE;
    OpenGachaBox(gachaType);
}

// The common path of every box. The refusals and the unknown kind come first, so that none of them
// restarts a timer, changes gachaType or is logged.
void UIManagerMainShop::OpenGachaBox(int kind) {
    if (lobby::RefuseDisconnected()) return;
    if (lobby::LoginGateRefuses()) return;
    const std::optional<Info> info = GachaKind(kind);
    if (!info) {
        lobby::Toast("Error Gacha Order", 3.0f);
        return;
    }
    // Only the two free rows of the table name a timer, so a paid box leaves both waiting times as
    // they are.
    if (info->restarts == FreeTimer::Normal) P().setGachaNormalFreeTimer(HXConfig::ITEM_GACHA_NORMAL_FREE_TIME);
    if (info->restarts == FreeTimer::Premium) P().setGachaPrimiumFreeTimer(HXConfig::ITEM_GACHA_PRIMIUM_FREE_TIME);
    // From here gachaType is the kind the popup may offer next, not the one being paid for. A
    // normal gem box turns it into the normal re-open kind, while a free or key box has -1 and
    // keeps its own.
    if (info->next >= 0) gachaType = info->next;
    // Logged before the balance is compared: a cancelled or unaffordable box still counts.
    lobby::LogEvent(info->event);
    // Kept in a member because the popup is later given the same cost. A free box has amount 0 and
    // still goes through the purchase call below.
    targetConsumeItem = Cost(info->currency, info->amount);
    SCGlobal* g = SCGlobal::Ins();
    if (!g) return;
    qx::Ref<UIManagerMainShop> self(this);
    // Kinds marked confirm open the box from the callback, so the result of the call is not used.
    // The others pass no callback and open it at once when the call returns true. Opening in both
    // places would show the popup twice for one payment.
    if (info->confirm) {
        g->ConsumeItemBuy(targetConsumeItem, false, false, std::nullopt, [self] {
            if (UIManagerMainShop* shop = self.get()) shop->ShopStargeGemGacha();
        });
    } else if (g->ConsumeItemBuy(targetConsumeItem, false, false, std::nullopt, nullptr)) {
        ShopStargeGemGacha();
    }
}

// The step after payment; it charges nothing itself. The popup is switched on before its process
// starts and reads gachaType and targetConsumeItem as they stand now, so both must already be set.
void UIManagerMainShop::ShopStargeGemGacha() {
    if (UIManagerMain* hub = UIManagerMain::Ins()) hub->PressButtoninShopGacha();
    if (PopUpMainShopGacha* popup = BuildGachaPanel(nullptr)) {
        popup->object()->SetActive(true);
        popup->OpenGachaOpenProcess(gachaType, targetConsumeItem);
    }
}

// ---- 9.111 ---------------------------------------------------------------------------------------

void UIManagerMainShop::ScrollTo(float y, float clipY) {
    // Position and clip offset are set together, since the panel keeps its clipping apart from its
    // place. Without a UIPanel only the position changes.
    if (qx::Object* p = Panel_Main_Shop.get()) {
        p->setLocalPosition({0, y});
        if (auto* panel = p->GetComponent<qx::UIPanel>()) panel->clipOffset = {0, clipY};
    }
}

// Rebuilds the page: cards, texts, prices, then the row heights. It needs the language table and
// the profile.
void UIManagerMainShop::Init() {
    TD* td = TD::Ins();
    DB_PlayerGameData& p = P();
    // Both cards start hidden and are shown again only if their conditions hold, so a card from an
    // earlier visit does not linger.
    if (shopEvent) shopEvent->object()->SetActive(false);
    if (shopEventPakage) shopEventPakage->object()->SetActive(false);
    lobby::SetActive(Obj_Shop_Treasure_Box, true);
    ScrollTo(406, 0);

    // The limited costume package: an owned event costume is replaced by its price in gems, once per run.
    if (p.getTutorialRewardCount() > 14 && p.getUserLevel() >= HXConfig::SHOP_PACKAGE_LIMITED_COSTUME_NEED_LEVEL) {
        // A reference, not a copy: the erasing and adding below change the package list itself.
        RewardList& list = DB_ItemRewards::GET_ITEM_EVENT_PAKAGE_LIST()[0];
        // With both costumes owned the card stays hidden. An exchange for gems therefore happens
        // when exactly one of the two is owned.
        if (!(p.isCheckEventPakageSkin_Body_0() && p.isCheckEventPakageSkin_Head_0())) {
            auto replace = [&list](int costumeKind, std::vector<int>& prices, bool& done) {
                for (auto it = list.begin(); it != list.end(); ++it) {
                    if (it->acheiveItemType != costumeKind) continue;
                    const int code = it->acheiveItemSubType;
                    // The code is read before the erase, which ends the life of the iterator; the
                    // lambda then returns without stepping the loop further.
                    list.erase(it);
                    // The flag stops the price from being added a second time should a costume
                    // entry turn up again on a later Init. Without a costume entry the lambda
                    // changes nothing.
                    if (!done) {
                        for (AcheiveItem& e : list)
                            if (e.acheiveItemType == DB_Item::ITEM_TYPE_OLD_ACHIVEMENT &&
                                e.acheiveItemSubType == DB_Item::ITEM_TYPE_GEM) {
                                // Costume codes count from 1 and the price list from 0, so code 3
                                // reads prices[2]. A code outside the list adds nothing.
                                if (code >= 1 && code <= static_cast<int>(prices.size())) e.value += prices[static_cast<size_t>(code - 1)];
                                break;
                            }
                        done = true;
                    }
                    return;
                }
            };
            if (p.isCheckEventPakageSkin_Body_0())
                replace(DB_Item::ITEM_TYPE_EQUIPMENT_BODY_SKIN, HXConfig::GET_CHARACTER_SKIN_BODY_PURCHASE_PRICE(), plusPakageBodyDia);
            if (p.isCheckEventPakageSkin_Head_0())
                replace(DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, HXConfig::GET_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE(),
                        plusPakageHeadDia);
            if (SC_ShopEvent* card = shopEventPakage.get()) {
                card->object()->SetActive(true);
                card->Init(list, -1, HXConfig::ITEM_PACKAGE_COSTUME_PRICE_01);
            }
        }
    }

    // The limited event package: one after another, the next once one more chapter is open.
    if (lobby::ShopLocked()) {
        // A locked shop hides the box section that was switched on above, and the event package
        // card stays hidden too.
        lobby::SetActive(Obj_Shop_Treasure_Box, false);
    } else {
        // The number bought is also the index of the next package. With 2 bought and chapter 1
        // open no card is shown; once chapter 2 is open the package at index 2 appears.
        const int n = p.getEventPackageBuyCount();
        if (n >= 0 && n <= p.getOpenChapter() && n < static_cast<int>(DB_Item::ITEM_PACKAGE_PRICE.size()))
            if (SC_ShopEvent* card = shopEvent.get()) {
                card->object()->SetActive(true);
                // Contents, sale price and price are read at the same index, but only the price
                // table's length is tested. The three tables must be extended together.
                card->Init(DB_ItemRewards::GET_ITEM_PAKAGE_LIST()[static_cast<size_t>(n)],
                           DB_Item::ITEM_PACKAGE_SALE_PRICE[static_cast<size_t>(n)],
                           DB_Item::ITEM_PACKAGE_PRICE[static_cast<size_t>(n)]);
            }
    }

    // A refresh closes the box popup, so Init must not be called while its opening should stay
    // visible.
    if (PopUpMainShopGacha* popup = popUpMainShopGacha.get()) popup->object()->SetActive(false);

    using lobby::SetText;
    SetText(Label_Main_Shop_Treasure_Box, "[b]" + td->TREASURE_BOX);
    SetText(Basic_Info, td->MENU_SHOP_TREASURE_BOX_BASIC_INFO);
    SetText(Basic_Name, "[b]" + td->MENU_SHOP_TREASURE_BOX_BASIC_NAME);
    SetText(Basic_Open, td->MENU_SHOP_TREASURE_BOX_ONE_OPEN);
    SetText(Basic_Free, td->FREE);
    // Written as fixed text. The key rows of the kind table cost 1, and a change there must be
    // made here and at the premium key too.
    SetText(Basic_Key, "x1");
    SetText(Basic_Price, "x" + std::to_string(HXConfig::ITEM_GACHA_NORMAL_PRICE));
    SetText(Primium_Info, lobby::Format0(td->MENU_SHOP_TREASURE_BOX_PRIMIUM_INFO, "1"));
    SetText(Primium_Name, "[b]" + td->MENU_SHOP_TREASURE_BOX_PRIMIUM_NAME);
    // Counts down to the guaranteed epic: 0 opened shows 10, 7 shows 3, and 10 shows 10 again. The
    // added 10 and second remainder keep the result between 1 and 10 even for a negative count: -3
    // becomes 7 and shows 3.
    SetText(Primium_Epic_Count,
            lobby::Format0(td->GACHA_EPIC_GET_COUNT, std::to_string(10 - ((p.GACHA_PREMIUM_OPEN_COUNT() % 10 + 10) % 10))));
    SetText(Primium_Open, td->MENU_SHOP_TREASURE_BOX_ONE_OPEN);
    SetText(Primium_Free, td->FREE);
    SetText(Primium_Key, "x1");
    SetText(Primium_Price, "x" + std::to_string(HXConfig::ITEM_GACHA_PRIMIUM_PRICE));
    SetText(Primium10_Info, lobby::Format0(td->MENU_SHOP_TREASURE_BOX_PRIMIUM_INFO, "10"));
    SetText(Primium10_Name, "[b]" + td->MENU_SHOP_TREASURE_BOX_PRIMIUM_NAME + " x10");
    SetText(Primium10_Open, td->GACHA_EPIC_GET);
    SetText(Primium10_Price, "x" + std::to_string(HXConfig::ITEM_GACHA_PRIMIUM_PRICE_10));
    SetText(Primium10_Button_Open, td->MENU_SHOP_TREASURE_BOX_TEN_OPEN);

    SetText(Label_Main_Shop_Gems, "[b]" + td->GEM);
    // Index i means the same pack in the amounts, names, price tiers and widgets, so a pack must
    // be moved in all of them at once.
    const int gems[6] = {HXConfig::CHAPTER_SHOP_BUY_GEM_0, HXConfig::CHAPTER_SHOP_BUY_GEM_1, HXConfig::CHAPTER_SHOP_BUY_GEM_2,
                         HXConfig::CHAPTER_SHOP_BUY_GEM_3, HXConfig::CHAPTER_SHOP_BUY_GEM_4, HXConfig::CHAPTER_SHOP_BUY_GEM_5};
    const std::string gemNames[6] = {td->MENU_SHOP_PILE_OF_GEMS,   td->MENU_SHOP_HEAP_OF_GEMS,  td->MENU_SHOP_BUCKET_OF_GEMS,
                                     td->MENU_SHOP_BARREL_OF_GEMS, td->MENU_SHOP_CHEST_OF_GEMS, td->MENU_SHOP_CART_OF_GEMS};
    const int gemTiers[6] = {1, 5, 10, 20, 50, 60};
    for (size_t i = 0; i < 6; ++i) {
        SetText(Gem_Count[i], "[b]" + std::to_string(gems[i]));
        SetText(Gem_Name[i], gemNames[i]);
        SetText(Gem_Price[i], TD::GetPriceString(gemTiers[i]));
    }
    SetText(Label_Main_Shop_Gold, "[b]" + td->COIN);
    const int gold[3] = {HXConfig::CHAPTER_SHOP_BUY_GOLD_0(), HXConfig::CHAPTER_SHOP_BUY_GOLD_1(),
                         HXConfig::CHAPTER_SHOP_BUY_GOLD_2()};
    // With the supply talent the three gold packs are named after eight hours, one day and three
    // days of reward. The amounts come from function calls, read afresh on each Init, while the
    // gem prices are constants.
    const bool supply = p.getUserTalentSupply() > 0;
    const std::string goldNames[3] = {
        supply ? td->USER_TALENT_SUPPLY_EIGHT_HOUR_REWARD : td->MENU_SHOP_PILE_OF_COINS,
        supply ? td->USER_TALENT_SUPPLY_ONE_DAY_REWARD : td->MENU_SHOP_HEAP_OF_COINS,
        supply ? td->USER_TALENT_SUPPLY_THREE_DAY_REWARD : td->MENU_SHOP_CHEST_OF_COINS};
    const int goldPrices[3] = {HXConfig::CHAPTER_SHOP_BUY_GOLD_PRICE_0, HXConfig::CHAPTER_SHOP_BUY_GOLD_PRICE_1,
                               HXConfig::CHAPTER_SHOP_BUY_GOLD_PRICE_2};
    for (size_t i = 0; i < 3; ++i) {
        SetText(Gold_Count[i], "[b]" + std::to_string(gold[i]));
        SetText(Gold_Name[i], goldNames[i]);
        SetText(Gold_Price[i], std::to_string(goldPrices[i]));
    }
    // The exchange rows have their own method so that the piece counts can be refreshed without
    // redrawing the shop.
    Piece_LC();
    // Last on purpose: the heights depend on the cards and sections switched on or off above.
    LayoutRows();
}

// Call again whenever a row is switched on or off, or a gap or an overlap remains.
void UIManagerMainShop::LayoutRows() {
    std::array<bool, 7> active{};
    // A row that was never assigned counts as hidden, which also keeps the loop below from using
    // its empty reference.
    for (size_t i = 0; i < 7; ++i) active[i] = Trs_Shop_ItemOrders[i] && Trs_Shop_ItemOrders[i]->activeSelf();
    const std::array<float, 7> ys = RowLayout(active);
    for (size_t i = 0; i < 7; ++i)
        if (active[i]) Trs_Shop_ItemOrders[i]->setLocalPosition({0, ys[i]});
}

// Shows what each exchange gives and how many pieces are owned against the number needed, as in
// 3/10 for three owned of ten. The owned number is not capped, so it can be larger than the needed
// one.
void UIManagerMainShop::Piece_LC() {
    TD* td = TD::Ins();
    DB_PlayerGameData& p = P();
    lobby::SetText(Label_Main_Piece, "[b]" + td->PIECE);
    const int got[3] = {HXConfig::CHAPTER_SHOP_EXCHANGE_GEM_PIECE_GET_GEM,
                        HXConfig::CHAPTER_SHOP_EXCHANGE_RANDOM_SCROLL_PIECE_GET_RANDOM_SCROMM,
                        HXConfig::CHAPTER_SHOP_EXCHANGE_SILVER_KEY_PIECE_GET_SILVER_KEY};
    const std::string names[3] = {td->GEM_PIECE, td->ITEM_RANDOM_SCROLL_PIECE, td->SILVER_KEY_PIECE};
    const int owned[3] = {p.getGemPiece(), p.getUserRandomScrollPiece(), p.getSilverKeyPiece()};
    const int need[3] = {HXConfig::CHAPTER_SHOP_EXCHANGE_GEM_PIECE_COUNT, HXConfig::CHAPTER_SHOP_EXCHANGE_RANDOM_SCROLL_PIECE_COUNT,
                         HXConfig::CHAPTER_SHOP_EXCHANGE_SILVER_KEY_PIECE_COUNT};
    for (size_t i = 0; i < 3; ++i) {
        lobby::SetText(Exchange_Count[i], "[b]x" + std::to_string(got[i]));
        lobby::SetText(Exchange_Name[i], names[i]);
        lobby::SetText(Exchange_Piece[i], std::to_string(owned[i]) + "/" + std::to_string(need[i]));
    }
}

// Sells gold for gems. Price and gold have no starting value, so each case must set both; an
// unknown type leaves before they are read.
void UIManagerMainShop::Buy_Gold(int type) {
    int price, gold;
    switch (type) {
        case BUY_GOLD_PILE: price = HXConfig::CHAPTER_SHOP_BUY_GOLD_PRICE_0, gold = HXConfig::CHAPTER_SHOP_BUY_GOLD_0(); break;
        case BUY_GOLD_HEAP: price = HXConfig::CHAPTER_SHOP_BUY_GOLD_PRICE_1, gold = HXConfig::CHAPTER_SHOP_BUY_GOLD_1(); break;
        case BUY_GOLD_CHEST: price = HXConfig::CHAPTER_SHOP_BUY_GOLD_PRICE_2, gold = HXConfig::CHAPTER_SHOP_BUY_GOLD_2(); break;
        default: return;
    }
    // Cost and gold go into a single purchase call, so nothing is granted here and the result
    // needs no handling.
    if (SCGlobal* g = SCGlobal::Ins())
        g->ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_GEM, price), false, false, Cost(DB_Item::ITEM_TYPE_COIN, gold), nullptr);
}

// Turns pieces into a gem, scroll or key reward, using the same constants Piece_LC displays.
void UIManagerMainShop::EXCHANGE_PIECE(int type) {
    // Only placeholders: each known type overwrites both, and an unknown one returns before they
    // are used.
    AcheiveItem cost{0, 0, 0}, reward{0, 0, 0};
    switch (type) {
        case EXCHANGE_GEM_PIECE:
            cost = Cost(DB_Item::ITEM_TYPE_GEM_PIECE, HXConfig::CHAPTER_SHOP_EXCHANGE_GEM_PIECE_COUNT);
            reward = Cost(DB_Item::ITEM_TYPE_GEM, HXConfig::CHAPTER_SHOP_EXCHANGE_GEM_PIECE_GET_GEM);
            break;
        case EXCHANGE_RANDOM_SCROLL_PIECE:
            cost = Cost(DB_Item::ITEM_TYPE_RANDOM_SCROLL_PIECE, HXConfig::CHAPTER_SHOP_EXCHANGE_RANDOM_SCROLL_PIECE_COUNT);
            reward = Cost(DB_Item::ITEM_TYPE_ALL_RANDOM_SCROLL, HXConfig::CHAPTER_SHOP_EXCHANGE_RANDOM_SCROLL_PIECE_GET_RANDOM_SCROMM);
            break;
        case EXCHANGE_SILVER_KEY_PIECE:
            cost = Cost(DB_Item::ITEM_TYPE_SILVER_KEY_PIECE, HXConfig::CHAPTER_SHOP_EXCHANGE_SILVER_KEY_PIECE_COUNT);
            reward = Cost(DB_Item::ITEM_TYPE_SILVER_KEY, HXConfig::CHAPTER_SHOP_EXCHANGE_SILVER_KEY_PIECE_GET_SILVER_KEY);
            break;
        default: return;
    }
    SCGlobal* g = SCGlobal::Ins();
    // No reward is passed to the purchase; it is granted on the next line, and only once the
    // pieces have been taken. Swapping the two would hand out the reward even when too few pieces
    // are owned.
    if (!g || !g->ConsumeItemBuy(cost, true, false, std::nullopt, nullptr)) return;
    DB_ItemRewards::Acheive_Completed({reward}, false, true, false);
}

// Accepts 0 to 5, one for each gem pack that Init fills in. Payment goes through PurchaseAdapter
// under the pack's product, and no gems are added here.
void UIManagerMainShop::Buy_Gem(int pack) {
    if (pack < 0 || pack > 5) return;
    PurchaseAdapter::Buy(scene(), PurchaseAdapter::GemPackProduct(pack));
}
