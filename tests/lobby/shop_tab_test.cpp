// The shop tab: the row layout, gold for gems, the piece exchange, the offer cards it shows,
// the epic counter, and paid offers reached only through the purchase adapter.
#include "lobby/LobbyItemSlot.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PurchaseAdapter.h"
#include "lobby/SC_ShopEvent.h"
#include "lobby/SC_ShopEventItem.h"
#include "lobby/LobbyServices.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerMainShop.h"
#include "shop_fixture.h"

#include <array>
#include <functional>
#include <cmath>
#include <limits>

namespace {
using I = DB_Item;
}

// The fixture builds the panels but leaves the cards and labels to `Init()`, so a test that
// changes the profile calls `Init()` again before it reads them.
class ShopTabTest : public ShopTest {
protected:
    UIManagerMainShop& shop() { return *UIManagerMainShop::Ins(); }
    PopUpAcheiveItem& items() { return *PopUpAcheiveItem::Ins(); }
};

// Marks a row that is not shown. NaN differs from every number, itself included, so it can't be
// mistaken for a height, and it has to be tested with `std::isnan` rather than compared.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// Uses EXPECT, not ASSERT, so one wrong row doesn't hide the others; `what` names the case,
// because a failure reports a place inside this helper.
void ExpectRows(const std::array<float, 7>& got, const std::array<float, 7>& want, const char* what) {
    for (size_t i = 0; i < 7; ++i) {
        if (std::isnan(want[i])) EXPECT_TRUE(std::isnan(got[i])) << what << " row " << i << " at " << got[i];
        else EXPECT_FLOAT_EQ(got[i], want[i]) << what << " row " << i;
    }
}

// Each row has a fixed room below it, and only shown rows use theirs up. The first case gives the
// rooms: 315, 505, 940, 770, 355, then 0. The first shown row stands at a start of its own: -70
// for the costume card, 0 for the event card, -185 for the boxes, -70 for the gems. With the event
// card alone the boxes stand at 0 - 505 = -505 and the next row at -505 - 940 = -1445.
TEST(ShopRowLayout, EachRowStandsBelowTheRoomOfTheRowShownBeforeIt) {
    struct Case {
        const char* what;
        std::array<bool, 7> active;
        std::array<float, 7> y;
    } cases[] = {
        {"every row", {true, true, true, true, true, true, true}, {-70, -385, -890, -1830, -2600, -2955, -2955}},
        {"both cards", {true, true, true, true, true, true, false}, {-70, -385, -890, -1830, -2600, -2955, kNone}},
        {"the costume card alone", {true, false, true, true, true, true, false}, {-70, kNone, -385, -1325, -2095, -2450, kNone}},
        {"the event card alone", {false, true, true, true, true, true, false}, {kNone, 0, -505, -1445, -2215, -2570, kNone}},
        {"no card", {false, false, true, true, true, true, false}, {kNone, kNone, -185, -1125, -1895, -2250, kNone}},
        {"no card, boxes locked", {false, false, false, true, true, true, false}, {kNone, kNone, kNone, -70, -840, -1195, kNone}},
    };
    for (const Case& c : cases) ExpectRows(UIManagerMainShop::RowLayout(c.active), c.y, c.what);
}

// The balance is checked before the dialog opens, and the gems are taken only on OK: 100 - 30 =
// 70. With 50 gems against a price of 80 there is a toast and no dialog.
TEST_F(ShopTabTest, GoldForGemsAsksThenSpendsAndGrantsWithTheItemsPopup) {
    profile().setGem(100);
    const int coins = profile().getCoin();
    shop().Buy_Gold(UIManagerMainShop::BUY_GOLD_PILE);
    EXPECT_EQ(profile().getGem(), 100);  // nothing before the confirmation
    ASSERT_TRUE(ConfirmDialog());
    EXPECT_EQ(profile().getGem(), 70);
    EXPECT_EQ(profile().getCoin() - coins, HXConfig::CHAPTER_SHOP_BUY_GOLD_0());
    ASSERT_EQ(items().Slots().size(), 1u);
    EXPECT_EQ(items().Slots()[0]->code(), I::ITEM_TYPE_COIN);
    EXPECT_TRUE(items().object()->activeSelf());

    profile().setGem(50);
    shop().Buy_Gold(UIManagerMainShop::BUY_GOLD_HEAP);  // 80 gems
    EXPECT_FALSE(dialog().isShown());
    EXPECT_EQ(ToastText(), TD::Ins()->USER_GEM_NOT_ENOUGH);
    EXPECT_EQ(profile().getGem(), 50);
    shop().Buy_Gold(99);  // not a pack
    EXPECT_FALSE(dialog().isShown());
}

TEST_F(ShopTabTest, PieceExchangeTakesTheCountOrRefusesWithItsToast) {
    // Member pointers let one loop drive all three exchanges: `setPieces` and `pieces` write and
    // read the counter, `need` is the price in pieces, and `shortage` points to the toast text
    // expected on refusal.
    struct Case {
        int selector;
        void (DB_PlayerGameData::*setPieces)(int);
        int (DB_PlayerGameData::*pieces)();
        int need;
        int (DB_PlayerGameData::*reward)();  // null: a scroll of any kind
        const std::string* shortage;
    };
    TD* td = TD::Ins();
    // The scroll's kind is random, so a single counter can't be predicted. The sum over the six
    // kinds rises by exactly one whichever is drawn.
    auto scrolls = [this] {
        DB_PlayerGameData& p = profile();
        return p.getUser_Scroll_Weapon() + p.getUser_Scroll_Armor() + p.getUser_Scroll_Accessory() + p.getUser_Scroll_Pet() +
               p.getUser_Scroll_SmartWatch() + p.getUser_Scroll_Ball();
    };
    const Case cases[] = {
        {UIManagerMainShop::EXCHANGE_GEM_PIECE, &DB_PlayerGameData::setGemPiece, &DB_PlayerGameData::getGemPiece, 100,
         &DB_PlayerGameData::getGem, &td->USER_GEM_PIECE_NOT_ENOUGH},
        {UIManagerMainShop::EXCHANGE_RANDOM_SCROLL_PIECE, &DB_PlayerGameData::setUserRandomScrollPiece,
         &DB_PlayerGameData::getUserRandomScrollPiece, 100, nullptr, &td->USER_RANDOM_SCROLL_PIECE_NOT_ENOUGH},
        {UIManagerMainShop::EXCHANGE_SILVER_KEY_PIECE, &DB_PlayerGameData::setSilverKeyPiece,
         &DB_PlayerGameData::getSilverKeyPiece, 200, &DB_PlayerGameData::getSilverKey, &td->USER_SILVER_KEY_PIECE_NOT_ENOUGH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        // Read anew at each call, so the same lambda gives the value before and after the
        // exchange.
        auto reward = [&] { return c.reward ? (profile().*c.reward)() : scrolls(); };
        (profile().*c.setPieces)(c.need - 1);
        const int before = reward();
        // Closes the popup left by the previous pass; otherwise its slots could still be there
        // when the refusal is checked for an empty list.
        items().Exit();
        shop().EXCHANGE_PIECE(c.selector);
        EXPECT_EQ((profile().*c.pieces)(), c.need - 1);
        EXPECT_EQ(reward(), before);
        EXPECT_EQ(ToastText(), *c.shortage);
        EXPECT_TRUE(items().Slots().empty());

        (profile().*c.setPieces)(c.need);
        // Holding exactly the price is enough: 100 gem pieces become 0 pieces and one gem. One
        // piece fewer, just above, changed neither counter.
        shop().EXCHANGE_PIECE(c.selector);
        EXPECT_EQ((profile().*c.pieces)(), 0);
        EXPECT_EQ(reward(), before + 1);
        EXPECT_TRUE(items().object()->activeSelf());
    }
    shop().Init();
    profile().setGemPiece(37);
    // Rewrites the labels as held/needed from the current profile.
    shop().Piece_LC();
    EXPECT_EQ(shop().Exchange_Piece[0]->text(), "37/100");
}

TEST_F(ShopTabTest, OfferCardsFollowThePurchasesTheChaptersAndTheLock) {
    struct Case {
        int bought, openChapter;
        bool shown;
    };
    // The first package needs no chapter, while after one purchase the card waits until the open
    // chapter reaches 1. With nine bought it stays hidden even at chapter 20.
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{1, 1, true}, Case{9, 20, false}}) {
        profile().setEventPackageBuyCount(c.bought);
        profile().setOpenChapter(c.openChapter);
        shop().Init();
        EXPECT_EQ(shop().shopEvent->object()->activeSelf(), c.shown) << c.bought << " " << c.openChapter;
    }
    // The first package: three rewards read name x amount, with "+" marks between them only.
    profile().setEventPackageBuyCount(0);
    shop().Init();
    const RewardList& first = DB_ItemRewards::GET_ITEM_PAKAGE_LIST()[0];
    const auto icons = shop().shopEvent->Items();
    ASSERT_EQ(icons.size(), first.size());
    // Writing `i + 1 < size` instead of `i < size - 1` keeps the unsigned arithmetic from wrapping
    // on an empty list. With three rewards, icons 0 and 1 show the mark and icon 2 doesn't.
    for (size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(icons[i]->Object_PlusIcon()->activeSelf(), i + 1 < icons.size());
    // Commas separate the rewards, so three rewards give two. This holds only while no reward's
    // own text contains a comma.
    EXPECT_EQ(std::count(shop().shopEvent->Label_Main_Shop_Event_Info->text().begin(),
                         shop().shopEvent->Label_Main_Shop_Event_Info->text().end(), ','),
              static_cast<long>(first.size()) - 1);

    // Below level 4 or early in the tutorial: no costume package.
    profile().setTutorialRewardCount(20);
    // The tutorial count is already far enough, so the level alone decides here: 3 hides the card
    // and 4 shows it.
    profile().setUserLevel(3);
    shop().Init();
    EXPECT_FALSE(shop().shopEventPakage->object()->activeSelf());
    profile().setUserLevel(4);
    shop().Init();
    EXPECT_TRUE(shop().shopEventPakage->object()->activeSelf());
    EXPECT_EQ(shop().shopEventPakage->Label_Main_Shop_Event_Sale->text(), "[b]" + TD::Ins()->LIMITED_EDITION);
    EXPECT_EQ(shop().shopEventPakage->Label_Main_Shop_Event_Price->object()->localPosition().y, -95);

    // The shop locked by the hub (a hub starts locked): the box block hides.
    scene.CreateObject(UIManagerMain::kObjectName)->AddComponent<UIManagerMain>();
    // Comes last in this test, because the hub object stays in the scene and keeps the shop locked
    // from here on.
    ASSERT_TRUE(lobby::ShopLocked());
    shop().Init();
    EXPECT_FALSE(shop().Obj_Shop_Treasure_Box->activeSelf());
}

TEST_F(ShopTabTest, AHiddenOfferCardLeavesNoGapAboveTheRowsBelowIt) {
    struct Case {
        const char* what;
        int level, bought;
        bool costume, event;
        float costumeY, eventY, boxY, gemsY;
    } cases[] = {
        {"both cards", 5, 0, true, true, -70, -385, -890, -1830},
        {"the costume card alone", 5, 1, true, false, -70, kNone, -385, -1325},
        {"the event card alone (a new player)", 1, 0, false, true, kNone, 0, -505, -1445},
        {"no card", 1, 1, false, false, kNone, kNone, -185, -1125},
    };
    // Tutorial and chapter stay fixed, so the level alone switches the costume card and the
    // purchase count alone the event card.
    profile().setTutorialRewardCount(20);
    profile().setOpenChapter(0);
    UIManagerMainShop& m = shop();
    for (const Case& c : cases) {
        profile().setUserLevel(c.level);
        profile().setEventPackageBuyCount(c.bought);
        m.Init();
        Frames(1);
        EXPECT_EQ(m.shopEventPakage->object()->activeInHierarchy(), c.costume) << c.what;
        EXPECT_EQ(m.shopEvent->object()->activeInHierarchy(), c.event) << c.what;
        std::array<float, 7> got;
        for (size_t i = 0; i < 7; ++i) {
            qx::Object* row = m.Trs_Shop_ItemOrders[i].get();
            ASSERT_NE(row, nullptr);
            // A hidden row's position has no meaning, so it is reported as not shown whatever its
            // transform holds.
            got[i] = row->activeSelf() ? row->localPosition().y : kNone;
        }
        // Below the gems the distances don't depend on the cards: 770, then 770 + 355 = 1125. With
        // both cards that gives -1830, -2600 and -2955. The seventh row is hidden in all four
        // cases.
        ExpectRows(got, {c.costumeY, c.eventY, c.boxY, c.gemsY, c.gemsY - 770, c.gemsY - 1125, kNone}, c.what);
        // The cards are rows of their own: what lies above the boxes is what is shown.
        EXPECT_EQ(m.Obj_Shop_Treasure_Box.get(), m.Trs_Shop_ItemOrders[2].get());
    }
}

// The number is what is left of the current round of ten: 7 opened leaves 3, and at 10 a new round
// starts, so the label returns to 10.
TEST_F(ShopTabTest, EpicCounterCountsDownToTheNextForcedEpic) {
    for (auto [count, text] : {std::pair{0, "10"}, {7, "3"}, {9, "1"}, {10, "10"}}) {
        profile().GACHA_PREMIUM_OPEN_COUNT(count);
        shop().Init();
        EXPECT_NE(shop().Primium_Epic_Count->text().find(text), std::string::npos) << count;
    }
}

TEST_F(ShopTabTest, TheTenBoxButtonSaysWhatItOpensOverItsPrice) {
    // It showed only its price ("x2600"), where the single boxes' buttons read "Open 1".
    using L = TD::LANGUAGE_TYPE;
    for (L lang : {L::ENG, L::KOR, L::GER}) {
        TD::Ins()->ResetLanguage(lang);
        // The labels take their texts from the current language table, so they are rebuilt after
        // each switch.
        shop().Init();
        qx::Object* button = shop().object()->FindChild("Button_Premium10");
        ASSERT_NE(button, nullptr);
        std::vector<std::pair<std::string, float>> labels;  // text, height on the button
        std::function<void(qx::Object*)> walk = [&](qx::Object* o) {
            // Only labels that are really visible are collected, so a hidden one with the right
            // text can't satisfy the test. Heights are relative to the button, with larger values
            // further up.
            if (auto* l = o->GetComponent<qx::UILabel>(); l && o->activeInHierarchy())
                labels.push_back({l->text(), o->position().y - button->position().y});
            for (qx::Object* c : o->children()) walk(c);
        };
        walk(button);
        auto find = [&](const std::string& t) {
            for (auto& [text, y] : labels)
                if (text == t) return y;
            // Not found. The caller checks for NaN first, so a missing label is reported as
            // missing rather than as a wrong order.
            return std::numeric_limits<float>::quiet_NaN();
        };
        const float open = find(TD::Ins()->MENU_SHOP_TREASURE_BOX_TEN_OPEN);
        const float price = find("x" + std::to_string(HXConfig::ITEM_GACHA_PRIMIUM_PRICE_10));
        ASSERT_FALSE(std::isnan(open)) << TD::LanguageTypeName(lang);
        ASSERT_FALSE(std::isnan(price));
        EXPECT_GT(open, price);
    }
    // The language belongs to the shared `TD` object and outlives this test. If an ASSERT above
    // returns early, the fixture's constructor still sets English for the next test.
    TD::Ins()->ResetLanguage(L::ENG);
}

TEST_F(ShopTabTest, PaidOffersGrantOnlyWhatTheStoreConfirms) {
    // Taken once for the whole test: the final sum also proves that neither earlier attempt added
    // anything.
    const int gems = profile().getGem();
    // Without a store on this machine the gem pack button grants nothing.
    shop().Buy_Gem(0);
    EXPECT_EQ(profile().getGem(), gems);
    EXPECT_EQ(ToastText(), TD::Ins()->FUNCTION_DEVELOPING);
    // This flag turns true with the first confirmed purchase, so false here means that none was
    // counted.
    EXPECT_FALSE(profile().isFirstCashItemBuy());
    // A store that declines: still nothing.
    PurchaseAdapter::SetStoreAnswer(scene, [](const std::string&) { return false; });
    shop().Buy_Gem(0);
    EXPECT_EQ(profile().getGem(), gems);
    // A confirmed purchase grants the pack once, counts it, and thanks the player.
    std::vector<std::string> asked;
    PurchaseAdapter::SetStoreAnswer(scene, [&asked](const std::string& id) {
        asked.push_back(id);
        return true;
    });
    shop().Buy_Gem(2);
    // Comparing the whole list checks both the id, built from the pack's index, and that the store
    // was asked exactly once.
    EXPECT_EQ(asked, std::vector<std::string>{"gem_pack_2"});
    EXPECT_EQ(profile().getGem(), gems + HXConfig::CHAPTER_SHOP_BUY_GEM_2);
    EXPECT_TRUE(profile().isFirstCashItemBuy());
    EXPECT_TRUE(items().Obj_Thankyou->activeSelf());
}

TEST_F(ShopTabTest, AnOwnedEventCostumeBecomesItsPriceInGemsOncePerRun) {
    // Tutorial and level both pass the costume card's conditions, so when it hides at the end,
    // owning the costumes is the cause.
    profile().setTutorialRewardCount(20);
    profile().setUserLevel(5);
    DB_ItemRewards::Acheive_Completed({AcheiveItem(I::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 9, 1)}, false, false, false);
    ASSERT_TRUE(profile().isCheckEventPakageSkin_Body_0());
    // Costume codes start at 1 and this price list at 0, so costume 9 has its price at index 8.
    const int price = HXConfig::GET_CHARACTER_SKIN_BODY_PURCHASE_PRICE()[8];
    // The second pass guards against converting twice: the gems must stay at 1000 + price and not
    // grow to 1000 + 2 * price when the shop is set up again.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        shop().Init();
        SCOPED_TRACE(rebuild);
        const RewardList& list = DB_ItemRewards::GET_ITEM_EVENT_PAKAGE_LIST()[0];
        ASSERT_EQ(list.size(), 3u);  // the head costume, the gems, the kits
        EXPECT_EQ(list[0].acheiveItemType, I::ITEM_TYPE_EQUIPMENT_HEAD_SKIN);
        EXPECT_EQ(list[1].value, 1000 + price);
        EXPECT_EQ(shop().shopEventPakage->Items().size(), 3u);
    }
    // Both event costumes owned: no costume package.
    DB_ItemRewards::Acheive_Completed({AcheiveItem(I::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 15, 1)}, false, false, false);
    shop().Init();
    EXPECT_FALSE(shop().shopEventPakage->object()->activeSelf());
}
