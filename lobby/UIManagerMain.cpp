// The hub's panels, tabs, locks, tutorial guidance, rating prompt and tutorial-reward texts.
#include "lobby/UIManagerMain.h"

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "core/HXManagerBGM.h"
#include "core/SCGlobal.h"
#include "core/UI_Controller.h"
#include "core/UI_PopUp.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"
#include "lobby/LobbyLinks.h"
#include "lobby/PopUpTutorialBaseItem.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/UIManagerMainPlanet.h"
#include "lobby/UIManagerMainShop.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SC_EquipmentItem.h"
#include "profile/ProfileTables.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace {

// An empty reference is skipped, so callers may pass tree parts that were not built.
void SetActive(const qx::ObjRef& ref, bool on) {
    if (qx::Object* o = ref.get()) o->SetActive(on);
}
void SetText(const qx::Ref<qx::UILabel>& ref, const std::string& text) {
    if (qx::UILabel* l = ref.get()) l->setText(text);
}
// The two checks are not opposites: a status that is neither value makes both false. A guard on
// one therefore cannot be replaced by the negated other.
bool ClockConnected() { return HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_CONNECTED; }
bool ClockDisconnected() { return HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED; }
void Toast(const std::string& text, float seconds) {
    if (UI_Controller* ui = UI_Controller::Ins()) ui->ShowToast(text, seconds);
}
void InitLeftButton(qx::Scene& s) { qx::Links<LobbyLinks>(s).InitLeftButton(s); }
// Counted open while it waits its turn in the box line too, so the map's guidance waits for it.
bool NewbieChestOpen() {
    PopUpTutorialBaseItem* chest = PopUpTutorialBaseItem::Ins();
    return chest && (chest->object()->activeInHierarchy() || UI_PopUp::PanelWaits(chest->object()));
}

}  // namespace

UIManagerMain* UIManagerMain::Ins() { return qx::FindService<UIManagerMain>(); }

void UIManagerMain::Awake() { scene().setService(this); }
// The registration is cleared only while it still points at this hub, so destroying an old hub
// does not unregister a newer one that has taken its place.
void UIManagerMain::OnDestroy() {
    if (scene().service<UIManagerMain>() == this) scene().setService<UIManagerMain>(nullptr);
}

void UIManagerMain::Digest(uint64_t& h) const {
    qx::DigestValue(h, iMainMenu_BeforeType_);
    qx::DigestValue(h, isShopLock_);
    qx::DigestValue(h, runsReturned_);
}

// Codes start at 1 while the array starts at 0: code 1 reads panels_[0] and code 12 reads
// panels_[11]. The two battle codes, 100 and 101, have no panel of their own and give null.
qx::Object* UIManagerMain::panel(int code) const {
    if (code < 1 || code > kPanelCount) return nullptr;
    return panels_[code - 1].get();
}

void UIManagerMain::AddPanel(int code, std::unique_ptr<LobbyPanel> content) {
    for (auto& [c, owned] : contents_)
        if (c == code) {
            // The replacement keeps the old entry's place in the list, and with it the build
            // order. The former content is destroyed here, so pointers got earlier from content()
            // for this code are dead.
            owned = std::move(content);
            return;
        }
    contents_.emplace_back(code, std::move(content));
}

// The hub keeps ownership; callers get a borrowed pointer and must handle null.
LobbyPanel* UIManagerMain::content(int code) const {
    for (const auto& [c, owned] : contents_)
        if (c == code) return owned.get();
    return nullptr;
}

// Only contents already added are built, so every AddPanel has to come before this call.
void UIManagerMain::BuildPanels() {
    for (auto& [code, content] : contents_) content->Build(scene(), panel(code));
}

void UIManagerMain::RelabelPanels() {
    for (auto& entry : contents_) entry.second->Relabel();
}

// ---- ShowPanel ----------------------------------------------------------------------------------

void UIManagerMain::ShowPanel(int TYPE) {
    // The lock is worked out first because TutorialCheck below reads isShopLock_.
    MenuLockCheck();
    // Each showing starts from the same base: bottom bar on, the two other bars, all tab marks and
    // all panels off. The top bar is not part of it, so a case that does not set it, such as the
    // in-shop box, leaves it as the previous panel had it.
    SetActive(Panel_Bot_UI_, true);
    SetActive(Panel_BattleBot_UI_, false);
    SetActive(Panel_SkinBot_UI_, false);
    for (auto* tab : {&TabButton_Shop_, &TabButton_Character_, &TabButton_Planet_, &TabButton_Skill_, &TabButton_Setting_})
        SetActive(*tab, false);
    for (auto& p : panels_) SetActive(p, false);
    // Guidance gets the requested code, not the panel that ends up visible: 101 shows the shop
    // panel, yet matches no guidance case and only has the old hints hidden.
    TutorialCheck(TYPE);

    // This indexes without a range check, so it may be given only codes 1 to 12.
    auto show = [this](int code) { SetActive(panels_[code - 1], true); };
    switch (TYPE) {
        case MAIN_MENU_TYPE_SHOP:
            SetActive(TabButton_Shop_, true);
            // The shop's content is not refreshed here, unlike the character and skill contents.
            // PressTabButton_Shop calls its Show() beforehand, and ShowGameBattlePass does the
            // same for the season pass; a direct ShowPanel call with those codes skips that step.
            show(TYPE);
            SetActive(Panel_Top_UI_, true);
            break;
        case MAIN_TYPE_INSHOP_GACHA:
            show(TYPE);
            SetActive(Panel_Bot_UI_, false);
            break;
        case MAIN_MENU_TYPE_CHARACTER:
            SetActive(TabButton_Character_, true);
            show(TYPE);
            SetActive(Panel_Top_UI_, true);
            // Show() runs once the panel is active, and again on each showing, even when the tab
            // was already open.
            if (LobbyPanel* c = content(TYPE)) c->Show();
            break;
        case MAIN_MENU_TYPE_CHARACTER_EQUIPMENT_MIX:
            show(TYPE);
            SetActive(Panel_Top_UI_, false);
            SetActive(Panel_Bot_UI_, false);
            break;
        case MAIN_MENU_TYPE_PLANET_SELECT:
        case MAIN_MENU_TYPE_PLANET_CHAPTER_STAGE_QUEST:
        case MAIN_MENU_TYPE_SETTING:
            show(TYPE);
            SetActive(Panel_Top_UI_, true);
            SetActive(Panel_Bot_UI_, false);
            break;
        case MAIN_MENU_TYPE_PLANET:
            SetActive(TabButton_Planet_, true);
            show(TYPE);
            SetActive(Panel_Top_UI_, true);
            break;
        case MAIN_MENU_TYPE_SKILL:
            SetActive(TabButton_Skill_, true);
            show(TYPE);
            SetActive(Panel_Top_UI_, true);
            if (LobbyPanel* c = content(TYPE)) c->Show();
            break;
        case MAIN_MENU_TYPE_RATE:
        case MAIN_MENU_TYPE_BATTLE_PASS:
        case MAIN_MENU_TYPE_TUTORIAL_REWARD:
            show(TYPE);
            SetActive(Panel_Top_UI_, false);
            SetActive(Panel_Bot_UI_, false);
            break;
        case MAIN_MENU_TYPE_BATTLE_BACK:
            // The panels were all switched off above, so hiding the main screen and the battle bar
            // is all that leaving takes.
            SetActive(Panel_MainScreen_, false);
            SetActive(Panel_BattleBot_UI_, false);
            break;
        case MAIN_MENU_TYPE_BATTLE_SHOP:
            // The main screen may be hidden at this point, so it is switched on before the shop
            // panel under code 1 is shown. The battle bar then stands in for the tab bar.
            SetActive(Panel_MainScreen_, true);
            show(MAIN_MENU_TYPE_SHOP);
            SetActive(Panel_BattleBot_UI_, true);
            SetActive(Panel_Bot_UI_, false);
            break;
        default:
            break;
    }
    // Every content hears which code was open before, also when the same code is shown again; on
    // the first showing that is -1. This has to run before the next line overwrites the value.
    for (auto& entry : contents_) entry.second->Left(iMainMenu_BeforeType_);
    iMainMenu_BeforeType_ = TYPE;
}

// ---- tabs ----------------------------------------------------------------------------------------

// A locked shop says why instead of doing nothing.
bool UIManagerMain::RefuseLockedShop() {
    // The flag is as fresh as the last MenuLockCheck. It starts out true, so the shop is refused
    // until a first check has run.
    if (!isShopLock_) return false;
    if (TD* td = TD::Ins()) Toast(td->SHOP_LOCKED, 3.0f);
    return true;
}

void UIManagerMain::PressTabButton_Shop() {
    if (RefuseLockedShop()) return;
    iMainMenu_Type_ = MAIN_MENU_TYPE_SHOP;
    if (LobbyPanel* c = content(MAIN_MENU_TYPE_SHOP)) c->Show();
    qx::Object* lobby = Panel_MainScreen_.get();
    // The battle form is used when the main screen is hidden, or when the battle shop is already
    // open. The second test is needed because the battle shop itself switches the main screen on,
    // and that alone would look like the lobby.
    if (!lobby || !lobby->activeInHierarchy() || isBattleShop_) PressBattleShop();
    else ShowPanel(MAIN_MENU_TYPE_SHOP);
}

qx::Routine UIManagerMain::shopScrollAfter(int itemType) {
    // The scroll comes a tenth of a second after the shop was opened, and the shop is looked up
    // only then, since it may be gone by that time. Any type other than gem or coin goes to the
    // box section.
    co_await qx::WaitSeconds(0.1f);
    UIManagerMainShop* shop = UIManagerMainShop::Ins();
    if (!shop) co_return;
    if (itemType == DB_Item::ITEM_TYPE_GEM) shop->Main_Dia_Press();
    else if (itemType == DB_Item::ITEM_TYPE_COIN) shop->Main_Coin_Press();
    else shop->Main_Gacha10_Press();
}

void UIManagerMain::PressTapButton_Shop_Gem() {
    // The lock is tested here as well because PressTabButton_Shop does not report a refusal;
    // without the test the scroll routine would start on a shop that never opened. Returning early
    // also keeps the toast to one.
    if (RefuseLockedShop()) return;
    PressTabButton_Shop();
    StartRoutine(shopScrollAfter(DB_Item::ITEM_TYPE_GEM));
}

void UIManagerMain::PressTapButton_Shop_Coin() {
    if (RefuseLockedShop()) return;
    PressTabButton_Shop();
    StartRoutine(shopScrollAfter(DB_Item::ITEM_TYPE_COIN));
}

void UIManagerMain::PressTapButton_Shop_Gacha10() {
    // Opens the shop even while it is locked.
    iMainMenu_Type_ = MAIN_MENU_TYPE_SHOP;
    // These steps repeat PressTabButton_Shop without its refusal. ShowPanel still runs
    // MenuLockCheck, so the tab keeps its lock icon while the shop stands open.
    if (LobbyPanel* c = content(MAIN_MENU_TYPE_SHOP)) c->Show();
    qx::Object* lobby = Panel_MainScreen_.get();
    if (!lobby || !lobby->activeInHierarchy() || isBattleShop_) PressBattleShop();
    else ShowPanel(MAIN_MENU_TYPE_SHOP);
    StartRoutine(shopScrollAfter(10100));
}

void UIManagerMain::PressTabButton_Character() {
    iMainMenu_Type_ = MAIN_MENU_TYPE_CHARACTER;
    ShowPanel(MAIN_MENU_TYPE_CHARACTER);
}

void UIManagerMain::PressTabButton_Planet() {
    // A tap on the map that is already showing does nothing: no new Init and no second round of
    // guidance. The test uses the last code shown, so any other panel in between, the battle ones
    // included, lets the map open again.
    if (iMainMenu_BeforeType_ == MAIN_MENU_TYPE_PLANET) return;
    iMainMenu_Type_ = MAIN_MENU_TYPE_PLANET;
    if (UIManagerMainPlanet* planet = UIManagerMainPlanet::Ins()) planet->Init();
    InitLeftButton(scene());
    ShowPanel(MAIN_MENU_TYPE_PLANET);
}

void UIManagerMain::PressTabButton_Planet_Select() {
    iMainMenu_Type_ = MAIN_MENU_TYPE_PLANET_SELECT;
    // The planet's state and the left button are set up before the panel becomes visible. Unlike
    // the map's tab, this one does so on every press.
    if (UIManagerMainPlanet* planet = UIManagerMainPlanet::Ins()) planet->Init();
    InitLeftButton(scene());
    ShowPanel(MAIN_MENU_TYPE_PLANET_SELECT);
}

void UIManagerMain::PressTabButton_Planet_Chapter_Stage_Quest_Select() {
    iMainMenu_Type_ = MAIN_MENU_TYPE_PLANET_CHAPTER_STAGE_QUEST;
    ShowPanel(iMainMenu_Type_);
}
void UIManagerMain::PressTabButton_Skill() {
    iMainMenu_Type_ = MAIN_MENU_TYPE_SKILL;
    ShowPanel(iMainMenu_Type_);
}
void UIManagerMain::PressTabButton_Setting() {
    iMainMenu_Type_ = MAIN_MENU_TYPE_SETTING;
    ShowPanel(iMainMenu_Type_);
}
void UIManagerMain::PressButtonEquipmentMix() {
    iMainMenu_Type_ = MAIN_MENU_TYPE_CHARACTER_EQUIPMENT_MIX;
    ShowPanel(iMainMenu_Type_);
}
void UIManagerMain::PressButtoninShopGacha() {
    iMainMenu_Type_ = MAIN_TYPE_INSHOP_GACHA;
    ShowPanel(iMainMenu_Type_);
}
void UIManagerMain::ShowGameRatePanel() {
    iMainMenu_Type_ = MAIN_MENU_TYPE_RATE;
    ShowPanel(iMainMenu_Type_);
}

void UIManagerMain::ShowGameBattlePass() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    SCGlobal* g = SCGlobal::Ins();
    // The pass opens only with a connected clock, both services present and the current time
    // strictly before the stored value. That value is compared with the time of day in seconds, so
    // it acts as an end moment and not as a duration; at the exact second of the end the season
    // counts as over.
    if (!ClockConnected() || !p || !g || g->getTimeNowSec() >= p->getBattlePassTimeRemaining()) {
        if (TD* td = TD::Ins()) Toast(td->BATTLE_PASS_SEASON_END, 3.0f);
        return;
    }
    iMainMenu_Type_ = MAIN_MENU_TYPE_BATTLE_PASS;
    if (LobbyPanel* c = content(MAIN_MENU_TYPE_BATTLE_PASS)) c->Show();
    ShowPanel(iMainMenu_Type_);
}

void UIManagerMain::PressBattleShop() {
    // The flag stays set until PressBattleBack, so shop presses made meanwhile come back to the
    // battle form.
    isBattleShop_ = true;
    iMainMenu_Type_ = MAIN_MENU_TYPE_BATTLE_SHOP;
    ShowPanel(iMainMenu_Type_);
}

void UIManagerMain::PressBattleBack() {
    // Cleared before the panel changes, so the next shop press decides by the main screen's
    // visibility alone.
    isBattleShop_ = false;
    iMainMenu_Type_ = MAIN_MENU_TYPE_BATTLE_BACK;
    ShowPanel(iMainMenu_Type_);
}

// ---- locks ----------------------------------------------------------------------------------------

void UIManagerMain::MenuLockCheck() {
    // The check rebuilds the state from nothing: unlocked with the plain icons first, then the
    // lock on top. Repeated calls therefore give the same result, and an icon left as a lock is
    // restored once the condition has passed.
    isShopLock_ = false;
    if (auto* s = Sprite_Shop_.get()) s->setSpriteName(MENU_SHOP_ICON_);
    if (auto* s = Sprite_Character_.get()) s->setSpriteName(MENU_CHARACTER_ICON_);
    if (auto* s = Sprite_Talent_.get()) s->setSpriteName(MENU_TALENT_ICON_);
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return;
    if (ClockConnected()) {
        // Any box opened, normal or premium, retires the one-time start of the free timers below.
        if (p->GACHA_RANDOM_USING_COUNT_NORMAL() != 0 || p->GACHA_RANDOM_USING_COUNT_PREMIUM() != 0)
            DB_PlayerGameData::SetPrefBool(HXConfig::USER_GAME_TUTORIAL_SHOP_GACHA_TIMER, false);
        // Runs once for a profile that has opened no box: the preference reads true by default,
        // and it is set to false as the timers are set. With both counts at 0 the first connected
        // check sets both timers and asks for a save; the next check finds false and skips it.
        if (DB_PlayerGameData::GetPrefBool(HXConfig::USER_GAME_TUTORIAL_SHOP_GACHA_TIMER, true) &&
            p->GACHA_RANDOM_USING_COUNT_NORMAL() == 0) {
            DB_PlayerGameData::SetPrefBool(HXConfig::USER_GAME_TUTORIAL_SHOP_GACHA_TIMER, false);
            p->setGachaNormalFreeTimer(HXConfig::ITEM_GACHA_NORMAL_FREE_TIME);
            p->setGachaPrimiumFreeTimer(HXConfig::ITEM_GACHA_PRIMIUM_FREE_TIME);
            if (HXServerAction* server = HXServerAction::Ins()) server->quellix_cloud_save_doing(true, 7);
        }
    }
    // The shop is locked through step 12 and open from 13, the step
    // PressButton_TutorialReward_Receive sets together with the silver key.
    if (p->getTutorialRewardCount() <= 12) {
        isShopLock_ = true;
        if (auto* s = Sprite_Shop_.get()) s->setSpriteName(MENU_LOCK_);
    }
    // The icons keep their height; their width follows each sprite's own shape.
    for (auto* ref : {&Sprite_Shop_, &Sprite_Character_, &Sprite_Talent_})
        if (auto* s = ref->get()) {
            s->MakePixelPerfect();
            s->keepAspectRatio = qx::AspectRatioSource::BasedOnHeight;
            s->setHeight(72);
        }
}

// ---- tutorial guidance -------------------------------------------------------------------------

void UIManagerMain::HideTutorialArrow() {
    // Uses the stored reference directly, because Obj_TutorialArrow() would create an arrow just
    // to hide it.
    if (qx::Object* a = arrow_.get()) a->SetActive(false);
}

namespace {
// Where the arrow stands under its anchor: on a bare anchor (a point set above a tab or button)
// at the point itself; on a button or item it points down at, just above it, so that it covers
// neither the label nor the picture.
qx::Vec2 ArrowSpot(const qx::Object* anchor) {
    // The hit area wins over the widget's height when an object has both. A height of 100 puts the
    // arrow at 50 + 40 = 90 above the centre; an anchor with neither component gives 0, the point
    // itself.
    float h = 0.0f;
    if (const auto* hit = anchor->GetComponent<qx::UIHitArea>()) h = hit->size.y;
    else if (const auto* w = anchor->GetComponent<qx::UIWidget>()) h = static_cast<float>(w->height());
    return {0.0f, h > 0.0f ? h * 0.5f + 40.0f : 0.0f};
}
}  // namespace

namespace {
// The arrow over a button or an item, and the smaller one over a tab: there it stands in the
// strip between the tab bar and the map's bottom row (the quest line, the season-pass banner),
// which it must not cover.
constexpr qx::Vec2 kArrowSize{64, 72};
constexpr qx::Vec2 kTabArrowSize{40, 44};
}  // namespace

void UIManagerMain::ShowTutorialArrow(qx::Object* under, ArrowSide side) {
    // This creates the arrow if there is none yet, even when the call is only meant to hide it.
    qx::Object* arrow = Obj_TutorialArrow();
    if (!under) {
        arrow->SetActive(false);
        return;
    }
    // The parent changes first, since the position, rotation and scale set below are relative to
    // it.
    arrow->SetParent(under);
    if (side == ArrowSide::Left) {
        // Beside the button, its point a little off the button's left edge.
        float w = 0.0f;
        // A width of 120 gives x = -(60 + 44) = -104. With no hit area and no widget the arrow
        // stands 44 left of the object's centre.
        if (const auto* hit = under->GetComponent<qx::UIHitArea>()) w = hit->size.x;
        else if (const auto* widget = under->GetComponent<qx::UIWidget>()) w = static_cast<float>(widget->width());
        arrow->setLocalPosition({-(w * 0.5f + 44.0f), 0.0f});
        arrow->setLocalRotation(arrowDown_ + 90.0f);  // a quarter turn on from down points right
    } else {
        arrow->setLocalPosition(ArrowSpot(under));
        arrow->setLocalRotation(arrowDown_);
    }
    arrow->setLocalScale({1, 1});
    // Tabs are recognised by being the very objects held here, and only the shop, character and
    // talent buttons are among them. The size is set on every call because one arrow serves tabs
    // and buttons alike and would otherwise keep the size of its last place.
    const bool tab = under == Trs_Button_Shop_.get() || under == Trs_Button_Character_.get() || under == Trs_Button_Talent_.get();
    if (auto* s = arrow->GetComponent<qx::UISprite>()) {
        const qx::Vec2 size = tab ? kTabArrowSize : kArrowSize;
        s->setSize(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    // Switched on last, so it never appears at its former place.
    arrow->SetActive(true);
}

// The two bars are always set to opposite states. ShowPanel starts by restoring the tab bar and
// hiding the skin bar, so changing the panel ends this swap too.
void UIManagerMain::ShowSkinBars(bool skin) {
    if (qx::Object* bar = Panel_Bot_UI_.get()) bar->SetActive(!skin);
    if (qx::Object* bar = Panel_SkinBot_UI_.get()) bar->SetActive(skin);
}

qx::Object* UIManagerMain::Obj_TutorialArrow() {
    // An arrow that no longer exists reads as null here, and a new one is made.
    if (qx::Object* a = arrow_.get()) return a;
    qx::Object* a = nullptr;
    // The template is preferred; the sprite below stands in when the template does not exist or
    // yields no object.
    if (qx::Resources::Exists(HXConfig::TUTORIAL_ARROW)) a = qx::Resources::Instantiate(HXConfig::TUTORIAL_ARROW, object());
    if (!a) {
        // Drawn in code: a bright downward triangle that the lobby's drawing bobs.
        a = scene().CreateObject("Obj_TutorialArrow", object());
        auto* s = a->AddComponent<qx::UISprite>();
        s->setSpriteName("tutorial_arrow");
        s->setSize(static_cast<int>(kArrowSize.x), static_cast<int>(kArrowSize.y));
        s->depth = 60;
        a->setLocalRotation(180.0f);  // pointing down at what it shows
    }
    // A new arrow starts hidden, so merely asking for it shows nothing.
    a->SetActive(false);
    arrow_ = a;
    // The rotation it was made with is kept as "pointing down", so a template has to be authored
    // that way. The fallback gives 180, and the left placement then turns it to 270.
    arrowDown_ = a->localRotation();
    return a;
}

namespace {
void ArrowAt(UIManagerMain& hub, qx::Object* anchor) {
    // With no anchor the arrow simply stays hidden, as TutorialCheck left it.
    if (anchor) hub.ShowTutorialArrow(anchor);
}
}  // namespace

// Works in two passes over the inventory: the first notes what is worn in each slot, the second
// looks for a spare that beats it. On false, `identifier` is left untouched, so the caller has to
// preset it, as TutorialCheck does with -1.
bool UIManagerMain::TutorialItemEquipCheck(int* identifier) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return false;
    // What is worn now, by slot (the character tab's slots mirror the equipped states).
    const SC_EquipmentItem *weapon = nullptr, *armor = nullptr, *acc[2] = {}, *pet[2] = {};
    for (const auto& item : p->listEquipment()) {
        if (!item || item->iItemEquiped == ProfileTables::UNEQUIPED) continue;
        // Accessories and pets have two slots: the right one is index 1, and every other equipped
        // state counts as index 0.
        const bool right = item->iItemEquiped == ProfileTables::EQUIPED_RIGHT;
        switch (item->iItemType) {
            case ProfileTables::ITEM_TYPE_EQUIPMENT_WEAPON: weapon = item.get(); break;
            case ProfileTables::ITEM_TYPE_EQUIPMENT_ARMOR: armor = item.get(); break;
            case ProfileTables::ITEM_TYPE_EQUIPMENT_ACCESSORY: acc[right ? 1 : 0] = item.get(); break;
            case ProfileTables::ITEM_TYPE_EQUIPMENT_PET: pet[right ? 1 : 0] = item.get(); break;
            default: break;
        }
    }
    // Only a strictly higher grade is worth wearing: against a worn grade 3, a spare 3 is not and
    // a spare 4 is. An empty slot makes any spare worth it.
    auto lower = [](const SC_EquipmentItem* worn, int grade) { return !worn || worn->iItemGrade < grade; };
    auto pair = [&](const SC_EquipmentItem* const slots[2], int grade) {
        // For a pair, one empty slot is enough. With both filled, beating the weaker one suffices:
        // against worn grades 4 and 2 a spare 3 qualifies, while a spare 2 does not.
        if (!slots[0] || !slots[1]) return true;
        return slots[0]->iItemGrade < grade || slots[1]->iItemGrade < grade;
    };
    for (const auto& item : p->listEquipment()) {
        if (!item || item->iItemEquiped != ProfileTables::UNEQUIPED) continue;
        bool worth = false;
        switch (item->iItemType) {
            case ProfileTables::ITEM_TYPE_EQUIPMENT_WEAPON: worth = lower(weapon, item->iItemGrade); break;
            case ProfileTables::ITEM_TYPE_EQUIPMENT_ARMOR: worth = lower(armor, item->iItemGrade); break;
            case ProfileTables::ITEM_TYPE_EQUIPMENT_ACCESSORY: worth = pair(acc, item->iItemGrade); break;
            case ProfileTables::ITEM_TYPE_EQUIPMENT_PET: worth = pair(pet, item->iItemGrade); break;
            default: break;
        }
        // The first match in inventory order is returned, which need not be the highest grade.
        if (worth) {
            if (identifier) *identifier = item->getIdentifier();
            return true;
        }
    }
    return false;
}

void UIManagerMain::TutorialCheck(int TYPE) {
    // Leaves before anything is hidden or any step moves on, so the guidance for this step is
    // still due once the chest is closed.
    if (NewbieChestOpen()) return;
    // All overlays and the arrow go off first, and the cases below switch on only what the current
    // step needs. This also comes before the step limit, so hints from the last step do not linger
    // on a finished player's screen.
    for (auto* o : {&Obj_Tutorial_RewardBox_Block_, &Obj_Tutorial_RewardBox_Get_Block_, &Obj_Tutorial_Shop_Block_,
                    &Obj_Tutorial_Shop_NormalBox_Block_, &Obj_Talent_})
        SetActive(*o, false);
    Obj_TutorialArrow()->SetActive(false);
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return;
    int step = p->getTutorialRewardCount();
    // Past step 16 nothing below runs, and that includes the map's automatic check-in.
    if (step > 16) return;
    if (ClockDisconnected()) {
        // Offline the arrow and its overlays stay hidden, but the steps the map moves on still
        // move: an offline player's next chests, and the shop with them, come as they do online.
        if (TYPE == MAIN_MENU_TYPE_PLANET && (step == 11 || step == 15 || step == 16)) p->setTutorialRewardCount(step + 1);
        return;
    }

    int itemId = -1;
    // Looked up once for both the shop and the character case; itemId stays -1 when nothing is
    // worth wearing.
    const bool better = TutorialItemEquipCheck(&itemId);
    // Only keys beyond the starting supply count, so a new account's own keys do not trigger the
    // shop guidance.
    const bool keys = p->getSilverKey() > HXConfig::USER_FIRST_ACCOUNT_SILVER_KEY;
    switch (TYPE) {
        case MAIN_MENU_TYPE_SHOP:
            if (!isShopLock_ && (step == 11 || step == 13) && keys) {
                SetActive(Obj_Tutorial_Shop_NormalBox_Block_, true);
                LobbyPanel* shop = content(MAIN_MENU_TYPE_SHOP);
                if (qx::Object* anchor = shop ? shop->TutorialAnchor(-1) : nullptr) {
                    qx::Object* arrow = Obj_TutorialArrow();
                    arrow->SetParent(anchor);
                    arrow->setLocalPosition({0, 0});
                    arrow->setLocalRotation(arrowDown_);
                    arrow->setLocalScale({1, 1});
                }
                return;
            }
            // Otherwise a better spare item sends the player from the shop to the character tab.
            if (better) ArrowAt(*this, Trs_Button_Character_.get());
            break;
        case MAIN_MENU_TYPE_CHARACTER:
            // Equipment goes before talents: the talent tab is pointed at only when nothing better
            // can be worn, no talent has been bought and the coins reach the tutorial's price.
            if (better) {
                LobbyPanel* tab = content(MAIN_MENU_TYPE_CHARACTER);
                ArrowAt(*this, tab ? tab->TutorialAnchor(itemId) : nullptr);
            } else if (p->getUserTalentTotalLevel() == 0 &&
                       p->getCoin() >= HXConfig::USER_FIRST_TUTORIAL_TALENT_SKILL_LEVEL_GOLD) {
                ArrowAt(*this, Trs_Button_Talent_.get());
            }
            break;
        case MAIN_MENU_TYPE_PLANET: {
            // Called ahead of the chain because its last branch asks isContinueGamePlaying().
            p->ReadContinueGamePlaying();
            if (step == 11) SetActive(Obj_Talent_, true);
            const int talents = p->getUserTalentTotalLevel();
            // The first matching branch wins, so at step 13 extra keys lead to the shop even when
            // the talent branch further down would match as well.
            if (step == 13 && keys) {
                SetActive(Obj_Tutorial_Shop_Block_, true);
                ArrowAt(*this, Trs_Button_Shop_.get());
            } else if (step == 16) {
                // The step moves to 17 whether or not the quest hint is shown. As steps above 16
                // return early, this hint gets one chance only.
                p->setTutorialRewardCount(17);
                if (p->getChapterStageQuestClearCount() == 0) {
                    SetActive(Obj_Tutorial_RewardBox_Block_, true);
                    ArrowAt(*this, Trs_Button_Achievement_Reward_Box_.get());
                }
            } else if (step == 11 || step == 15) {
                // Opening the map is itself what moves these steps on, 11 to 12 and 15 to 16. The
                // arrow still follows the step read on entry, so the next opening is the first to
                // act on the new one.
                p->setTutorialRewardCount(step + 1);
                ArrowAt(*this, Trs_Button_Character_.get());
            } else if ((step == 12 && talents == 0) || ((step == 13 || step == 14) && talents == 1)) {
                // Reached at step 12 with no talent bought, or at steps 13 and 14 with exactly
                // one, so each stage asks for one more purchase.
                SetActive(Obj_Talent_, true);
                ArrowAt(*this, Trs_Button_Talent_.get());
            } else if (!p->isContinueGamePlaying() && p->getDailyAttendanceReward() == 0 && !checkInShownByMap_) {
                // Once an app run: closed, it stays closed until its button opens it again.
                checkInShownByMap_ = true;
                PopupDailyAttendance::Show_Daily_Attendance_Check();
            }
            break;
        }
        case MAIN_MENU_TYPE_PLANET_CHAPTER_STAGE_QUEST:
            // The hint stays until the first quest has been cleared.
            if (p->getChapterStageQuestClearCount() == 0) ArrowAt(*this, Trs_Button_Achievement_Reward_Box_Get_.get());
            break;
        case MAIN_MENU_TYPE_SKILL: {
            const int talents = p->getUserTalentTotalLevel();
            // Covers the first two talent purchases, and only while the coins reach the tutorial's
            // price, so the arrow does not lead to a button the player cannot afford.
            if ((talents == 0 || talents == 1) && p->getCoin() >= HXConfig::USER_FIRST_TUTORIAL_TALENT_SKILL_LEVEL_GOLD)
                ArrowAt(*this, Trs_Button_Upgrade_Talent_.get());
            break;
        }
        default:
            break;
    }
}

// ---- tutorial reward, rating, update --------------------------------------------------------------

void UIManagerMain::ShowGameTutorialRewardPanel() {
    TD* td = TD::Ins();
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!td || !p) return;
    // Arms the Receive button, which is locked from the start and locks itself again after one
    // press.
    isPressButton_ = false;
    SetText(Label_Totorial_Reward_TItle_, td->TUTORIAL_REWARD_TITLE);
    const int step = p->getTutorialRewardCount();
    bool chest = true;
    if (step == 10) {
        SetText(Label_Totorial_Reward_Infomation_, td->TUTORIAL_REWARD_INFOMATION_0);
    } else if (step == 11 || step == 12) {
        SetText(Label_Totorial_Reward_Get_, td->RECEIVE);
        SetText(Label_Totorial_Reward_Infomation_, td->NEWBIE_SECOND_REWARD);
    } else if (step == 14) {
        SetText(Label_Totorial_Reward_Infomation_, td->NEWBIE_THIRD_REWARD);
    } else if (step != 17 && step != 18) {
        // Steps 10, 11, 12, 14, 17 and 18 have a chest. At any other step, such as 13 or 15, the
        // method ends below without opening the map.
        chest = false;
    }
    if (!chest) return;
    // The chest first: the map's guidance waits while it stands (it would open the check-in
    // under it) and runs when the chest is closed.
    // It takes its turn behind the boxes and lists that stand (a run's loot, a server notice).
    if (PopUpTutorialBaseItem* box = PopUpTutorialBaseItem::Ins()) {
        // The box may get its turn much later, so the callback holds a reference that can be
        // checked instead of a bare pointer.
        qx::Ref<PopUpTutorialBaseItem> ref(box);
        UI_PopUp::Join(box->object(), [ref] {
            if (PopUpTutorialBaseItem* c = ref.get()) c->Show();
        });
    }
    // This has to follow Join: a chest that is open or waiting is what makes TutorialCheck hold
    // back while the map opens.
    PressTabButton_Planet();
}

void UIManagerMain::PressButton_TutorialReward_Receive() {
    // One reward per showing: a second press finds the flag set and grants nothing.
    if (isPressButton_) return;
    isPressButton_ = true;
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return;
    const int step = p->getTutorialRewardCount();
    // All three steps jump straight to 13, so step 10 skips 11 and 12. The key granted here is
    // also what the shop guidance at step 13 looks for. Steps outside both branches grant nothing
    // and just go to the map.
    if (step >= 10 && step <= 12) {
        p->plusSilverKey(1);
        p->setTutorialRewardCount(13);
    } else if (step == 14) {
        p->plusSilverKey(1);
        p->setTutorialRewardCount(15);
    }
    PressTabButton_Planet();
}

void UIManagerMain::Press_Game_Rate(int pressIndex) {
    TD* td = TD::Ins();
    // Any value other than 0 or 1 is no answer; it puts the prompt back to its first question.
    if (pressIndex != 0 && pressIndex != 1) {
        beforeRateIndex_ = pressIndex;
        return;
    }
    // With no earlier answer stored, this press answers the first question. It only picks the
    // texts of the second one and is remembered; preferences and server are not touched yet.
    if (beforeRateIndex_ != 0 && beforeRateIndex_ != 1) {
        // The first question: is the game fun?
        if (td) {
            SetText(Label_Main_Rate_Contents_, pressIndex == 1 ? td->QUELLIX_GAME_RATE_CONTENTS_1 : td->QUELLIX_GAME_RATE_CONTENTS_2);
            SetText(Label_Main_Rate_No_, td->QUELLIX_GAME_RATE_NO);
            SetText(Label_Main_Rate_Yes_, pressIndex == 1 ? td->QUELLIX_GAME_RATE_YES : td->QUELLIX_GAME_RATE_YES_OPINION);
        }
        // Hidden and shown again, so its opening replays.
        if (qx::Object* rate = panel(MAIN_MENU_TYPE_RATE)) {
            rate->SetActive(false);
            rate->SetActive(true);
        }
        beforeRateIndex_ = pressIndex;
        return;
    }
    const int first = beforeRateIndex_;
    const int stored = DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_RATE_STATUS, 0);
    HXServerAction* server = HXServerAction::Ins();
    if (first == 1 && pressIndex == 0) {
        // Yes and then no stores 1, but a status of 10 or more is kept: 0 becomes 1, while 10
        // stays 10.
        if (stored <= 9) DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_RATE_STATUS, 1);
    } else {
        // Every other pair of answers stores 10. Yes twice opens the market page, no and then yes
        // starts a mail, and no twice does nothing more.
        DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_RATE_STATUS, 10);
        if (server && first == 1 && pressIndex == 1) server->Goto_Market_Page();
        if (server && first == 0 && pressIndex == 1) server->GoTo_SendMail();
    }
    // The next showing starts with the first question again.
    beforeRateIndex_ = -1;
    if (td) {
        SetText(Label_Main_Rate_Contents_, td->QUELLIX_GAME_RATE_CONTENTS_0);
        SetText(Label_Main_Rate_No_, td->QUELLIX_GAME_RATE_NO_NOT_REALLY);
        SetText(Label_Main_Rate_Yes_, td->QUELLIX_GAME_RATE_YES_ITS_FUN);
    }
    PressTabButton_Planet();
}

void UIManagerMain::ShowNeedClientUpdate() { SetActive(Button_Need_Client_Update_, true); }

void UIManagerMain::GoToMarket() {
    if (OS_Support* os = OS_Support::Ins()) os->GoToMarket();
}

void UIManagerMain::Press_Supply_Timer_Reward() {
    if (ClockDisconnected())
        if (TD* td = TD::Ins()) Toast(td->NETWORK_ERROR_RETRY, 3.0f);
}

// Sets the hub's own texts only; those of the panel contents are renewed by RelabelPanels. Without
// a text table the labels keep what they show.
void UIManagerMain::LC() {
    TD* td = TD::Ins();
    if (!td) return;
    SetText(Label_Main_Planet_Start_, td->START_BUTTON);
    SetText(Label_Shop_, "[B]" + td->SHOP);
    SetText(Label_Character_, "[B]" + td->CHARACTER);
    SetText(Label_Planet_, "[B]" + td->PLANET);
    SetText(Label_Talent_, "[B]" + td->TALENT);
    SetText(Label_Setting_, "[B]" + td->SETTING);
    SetText(Label_Button_Need_Client_Update_, td->UPDATE_NEEDED);
    SetText(Label_Main_Rate_Contents_, td->QUELLIX_GAME_RATE_CONTENTS_0);
    SetText(Label_Main_Rate_No_, td->QUELLIX_GAME_RATE_NO_NOT_REALLY);
    SetText(Label_Main_Rate_Yes_, td->QUELLIX_GAME_RATE_YES_ITS_FUN);
    SetText(Label_Planet_Select_, "[B]" + td->SELECT);
}

void UIManagerMain::FirstShow() {
    // The main screen is switched on at every call, while the music and texts below are set only
    // on the first.
    if (qx::Object* lobby = Panel_MainScreen_.get()) lobby->SetActive(true);
    if (lobbyShownOnce_) return;
    lobbyShownOnce_ = true;
    if (HXManagerBGM* bgm = HXManagerBGM::Ins()) bgm->PlayBGM(HXManagerBGM::BGM_1);
    LC();
}
