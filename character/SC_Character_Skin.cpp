/*
 * Runs the costume screen for three kinds, head, body and face accessory, which share one set of
 * methods and are told apart by an index from 0 to 2. Build makes the widgets once; Open loads the
 * worn costumes into the selections and CreateSkinList fills the lists with icons. A purchase goes
 * from KindPurchase through a confirmation box to Purchase, which pays, adds the item and passes
 * it to Wear. Selections count costumes from 1, while the worn numbers and item codes count from
 * 0, so conversions by one run through the whole code. Close removes the icons and dresses the
 * portrait from the profile again.
 */
#include "character/SC_Character_Skin.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "character/CharacterSpend.h"
#include "character/CharacterWidgets.h"
#include "character/SC_Character_Skin_Icon.h"
#include "character/SC_Equipment.h"
#include "character/UIManagerMainCharacter.h"
#include "core/HXAnalytics.h"
#include "core/SC_PopupMessage.h"
#include "engine/log.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace PT = ProfileTables;

namespace {
// The shortest decimal form: 3, 1.5.
std::string Short(float v) {
    // %g drops trailing zeros and keeps six significant digits, which also hides float noise:
    // 4.9999998 prints as 5.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
// Replaces the first {0} only, so "+{0}%" with 1.5 gives "+1.5%". A text without the mark comes
// back unchanged.
std::string Format(std::string text, const std::string& value) {
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
// The view is exactly four cells wide (520 / 130). Its left edge lies at -260, so the first cell
// is centred at -260 + 65 = -195, the grid's start position used by Build, the arrows and
// CenterOn.
constexpr float kCellWidth = 130;
constexpr float kViewWidth = 520;
}  // namespace

// Any kind other than head and body is treated as a face accessory, here and in the other lookups
// by kind, so the caller must pass a valid index.
int SC_Character_Skin::ItemTypeOf(int kind) {
    return kind == HAED ? PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN
           : kind == BODY ? PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN
                          : PT::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN;
}

// Counts from 0. Open and Close add 1 to compare it with a skinItemID, and Wear subtracts 1 before
// it stores a new one.
int SC_Character_Skin::WornNumber(int kind) {
    auto* p = DB_PlayerGameData::Ins();
    return kind == HAED ? p->Equip_Item_Head_Skin_Type() : kind == BODY ? p->Equip_Item_Body_Skin_Type() : p->Equip_Item_FaceAcc_Skin_Type();
}

void SC_Character_Skin::SetWornNumber(int kind, int number) { DB_PlayerGameData::Ins()->setWornSkin(ItemTypeOf(kind), number); }

std::vector<DB_Item_Skin>& SC_Character_Skin::ListOf(int kind) {
    return kind == HAED ? DB_Item::GET_HEAD_SKIN_LIST() : kind == BODY ? DB_Item::GET_BODY_SKIN_LIST() : DB_Item::GET_FACE_ACC_SKIN_LIST();
}

// Returns the currency and then the price for a costume number that counts from 1, so number 3
// reads index 2. An index outside a table, including the -1 that number 0 gives, takes the
// fallback instead of reading past the end.
std::pair<int, int> SC_Character_Skin::PriceOf(int kind, int number) {
    auto at = [](const std::vector<int>& v, int i, int fallback) {
        return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : fallback;
    };
    int i = number - 1;
    switch (kind) {
        // The head table lists fewer currencies than there are heads; every listed one is
        // gems, and so are the heads past its end.
        case HAED:
            return {HXConfig::CharacterSkinHeadGoods(number),
                    at(HXConfig::GET_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE(), i, HXConfig::BASE_CHARACTER_SKIN_HEAD_PRICE)};
        case BODY:
            return {at(HXConfig::CHARACTER_SKIN_BODY_PURCHASING_GOODS(), i, DB_Item::ITEM_TYPE_GEM),
                    at(HXConfig::GET_CHARACTER_SKIN_BODY_PURCHASE_PRICE(), i, HXConfig::BASE_CHARACTER_SKIN_BODY_PRICE)};
        default:
            return {at(HXConfig::CHARACTER_SKIN_FACE_ACC_PURCHASING_GOODS(), i, DB_Item::ITEM_TYPE_GEM),
                    at(HXConfig::GET_CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE(), i, HXConfig::BASE_CHARACTER_SKIN_FACE_ACC_PRICE)};
    }
}

// Returns a reference to the member itself, so Open, UnSelectAllSkin and Purchase change the
// selection by assigning to the result.
DB_Item_Skin& SC_Character_Skin::selection(int kind) {
    return kind == HAED ? dbItemHeadSkin : kind == BODY ? dbItemBodySkin : dbItemFaceAccSkin;
}

SC_Character_Skin* SC_Character_Skin::Build(qx::Scene& scene, qx::Object* parent) {
    qx::Object* root = uibuild::Node(scene, "SC_Character_Skin", parent);
    auto* self = root->AddComponent<SC_Character_Skin>();
    qx::Object* left = uibuild::Node(scene, "Trs_Skin_UI_Left", root);
    qx::Object* right = uibuild::Node(scene, "Trs_Skin_UI_Right", root);
    qx::Object* top = uibuild::Node(scene, "Trs_Skin_UI_Top", root);
    qx::Object* bottom = uibuild::Node(scene, "Trs_Skin_UI_Bottom", root);
    self->sliding_ = {left, right, top, bottom};
    // The box is 12 taller than the font size, and longer text shrinks to fit it: size 22 gets a
    // box 34 high. Labels that need more lines are given a larger size after this call.
    auto text = [&scene](const char* name, qx::Object* p, qx::Vec2 pos, int size, int w, qx::Color c = qx::Color::Bytes(70, 55, 40)) {
        auto* l = uibuild::Label(scene, name, p, "", pos, size, 14);
        l->setOverflow(qx::TextOverflow::ShrinkContent);
        l->setSize(w, size + 12);
        l->color = c;
        return l;
    };
    uibuild::Sprite(scene, "Background", top, "bg_sky", {0, 0}, 720, 1280, 0);
    self->Label_Character_Select_Title = text("Label_Character_Select_Title", top, {0, 590}, 36, 400, qx::Color::White());
    self->Label_Character_Select_Title->effect = qx::LabelEffect::Outline;
    charui::Button(scene, "Button_Back", top, "btn_close", {300, 590}, 70, 70, 16, [] {
        if (auto* tab = UIManagerMainCharacter::Ins()) tab->UIManagerSkinBack();
    });
    // The stats card beside the figure.
    uibuild::Sprite(scene, "Stats_Box", right, "panel_frame", {180, 330}, 330, 400, 10);
    self->Label_Targeting_Character_Name = text("Label_Targeting_Character_Name", right, {180, 490}, 30, 290);
    self->Label_Character_Select_Name_001 = text("Label_Character_Select_Name_001", right, {180, 450}, 22, 290);
    // The stat rows: the name, the base value, the bonus the owned costumes give.
    const qx::Color bonus = qx::Color::Bytes(20, 120, 45);  // a green that reads on the cream card
    const qx::Color nameColor = qx::Color::Bytes(120, 100, 80);
    self->Label_Targeting_Character_Dmg_Name = text("Label_Targeting_Character_Dmg_Name", right, {92, 390}, 22, 140, nameColor);
    self->Label_Targeting_Character_Dmg = text("Label_Targeting_Character_Dmg", right, {205, 390}, 26, 84);
    self->Label_Targeting_Character_Dmg_Plus_Rate = text("Label_Targeting_Character_Dmg_Plus_Rate", right, {296, 390}, 24, 84, bonus);
    self->Label_Targeting_Character_Hp_Name = text("Label_Targeting_Character_Hp_Name", right, {92, 340}, 22, 140, nameColor);
    self->Label_Targeting_Character_Hp = text("Label_Targeting_Character_Hp", right, {205, 340}, 26, 84);
    self->Label_Targeting_Character_Hp_Plus_Rate = text("Label_Targeting_Character_Hp_Plus_Rate", right, {296, 340}, 24, 84, bonus);
    self->Label_Targeting_Character_Critical_Name = text("Label_Targeting_Character_Critical_Name", right, {92, 290}, 22, 140, nameColor);
    self->Label_Targeting_Character_Critical = text("Label_Targeting_Character_Critical", right, {205, 290}, 26, 84);
    self->Label_Targeting_Character_Critical_Plus_Rate = text("Label_Targeting_Character_Critical_Plus_Rate", right, {296, 290}, 24, 84, bonus);
    self->Label_Targeting_Character_Infomation = text("Label_Targeting_Character_Infomation", right, {180, 200}, 20, 290);
    self->Label_Targeting_Character_Infomation->setSize(300, 130);

    // Tabs and the three lists.
    uibuild::Sprite(scene, "List_Box", bottom, "panel_frame", {0, -330}, 680, 560, 10);
    // The handlers capture k by value, since they run long after the loop has ended. The label
    // pointer l is reused by each button and must be stored before the next one is made.
    for (int k = 0; k < 3; ++k) {
        Kind& kd = self->kind(k);
        qx::UILabel* l = nullptr;
        qx::Object* tab = charui::Button(scene, "Tab_" + std::to_string(k), bottom, TAP_SELECT_NON_SPRITE_NAME,
                                         {-210.0f + 210.0f * static_cast<float>(k), -20}, 200, 70, 12,
                                         [self, k] { self->Skin_Tap_Controller(k); }, &l, 24);
        kd.tabSprite = tab->GetComponent<qx::UISprite>();
        kd.tabLabel = l;
        // Everything of one kind hangs under its page, its list, arrows and buttons included, so
        // Skin_Tap_Controller switches a whole kind by switching this one object.
        qx::Object* page = uibuild::Node(scene, "Obj_Character_Skin_Tap_" + std::to_string(k), bottom, {0, -330});
        kd.tab = page;
        kd.title = text("Label_Character_Skin_Title", page, {0, 220}, 30, 560);
        kd.option = text("Label_Character_Skin_Plus_Option", page, {0, 176}, 22, 600, bonus);
        kd.option->setSize(600, 58);  // two lines where a language needs them
        auto* clip = uibuild::Panel(scene, "Panel_Character_Skin_List", page, 13);
        clip->clipping = true;
        clip->clipSize = {kViewWidth, 180};
        clip->object()->setLocalPosition({0, 4});
        kd.list = clip->object();
        qx::Object* gridObj = uibuild::Node(scene, "Trs_Chracter_Skin_Grid", clip->object(), {-195, 0});
        auto* grid = gridObj->AddComponent<qx::UIGrid>();
        // In list order: the names ("9" and the index) would sort 10 before 2.
        grid->cellWidth = kCellWidth;
        kd.grid = gridObj;
        charui::Button(scene, "Arrow_Left", page, "triangle", {-300, 4}, 60, 44, 15, [self, k] { self->Skin_Left(k); })
            ->setLocalRotation(90);
        charui::Button(scene, "Arrow_Right", page, "triangle", {300, 4}, 60, 44, 15, [self, k] { self->Skin_Right(k); })
            ->setLocalRotation(-90);
        kd.name = text("Label_Character_Skin_Name", page, {0, -130}, 28, 500);
        // Buy, equip, the mounted mark and the not-available mark share one position, so whoever
        // shows one must hide the others, as Wear does. The two marks are plain sprites without a
        // handler.
        kd.buy = charui::Button(scene, "Obj_Skin_Buy", page, "btn_blue", {0, -210}, 240, 86, 15, [self, k] { self->KindPurchase(k); }, &l);
        kd.buyLabel = l;
        kd.equip = charui::Button(scene, "Obj_Skin_Equip", page, "btn_green", {0, -210}, 240, 86, 15, [self, k] { self->Wear(k); }, &l);
        kd.equipLabel = l;
        qx::Object* mount = uibuild::Sprite(scene, "Obj_Skin_Mount", page, "btn_gray", {0, -210}, 240, 86, 15)->object();
        kd.mount = mount;
        kd.mountLabel = text("Label_Mount", mount, {0, 0}, 28, 220, qx::Color::White());
        kd.mountLabel->depth = 16;  // on the mark, not under it
        kd.mountLabel->effect = qx::LabelEffect::Outline;
        kd.mountLabel->effectColor = qx::Color::Bytes(70, 80, 96);
        qx::Object* na = uibuild::Sprite(scene, "Obj_Skin_Not_Available", page, "btn_gray", {0, -210}, 300, 86, 15)->object();
        kd.notAvailable = na;
        kd.notAvailableLabel = text("Label_Not_Available", na, {0, 0}, 24, 280, qx::Color::White());
        kd.notAvailableLabel->depth = 16;
        kd.notAvailableLabel->effect = qx::LabelEffect::Outline;
        kd.notAvailableLabel->effectColor = qx::Color::Bytes(70, 80, 96);
    }
    (void)left;
    return self;
}

void SC_Character_Skin::HideButtons() {
    for (int k = 0; k < 3; ++k) {
        Kind& kd = kind(k);
        if (k != FACE_ACC)
            for (const qx::ObjRef& o : {kd.buy, kd.equip, kd.mount})
                if (o) o->SetActive(false);
        if (kd.notAvailable) kd.notAvailable->SetActive(false);
    }
}

void SC_Character_Skin::Open() {
    // Must be set before CreateSkinList, which ends by opening the tab named here. The screen
    // therefore opens on the heads whatever tab was left open.
    selectSkinType = HAED;
    HideButtons();
    SC_Character_Skin_LC();
    // Each selection starts as the worn costume: a worn number of 0 becomes skinItemID 1. Setting
    // hasSelection also lets KindPurchase pass its first test before an icon has been picked.
    for (int k = 0; k < 3; ++k) {
        selection(k).skinItemID = WornNumber(k) + 1;
        selection(k).skinType = k;
        hasSelection[k] = true;
    }
    CreateSkinList();
    // Stores how many costumes the three lists offer, not how many the player owns.
    int total = static_cast<int>(ListOf(HAED).size() + ListOf(BODY).size() + ListOf(FACE_ACC).size());
    DB_PlayerGameData::SetPrefInt(HXConfig::CHARACTER_SKIN_COUNT, total);
}

// Dresses the portrait from the worn numbers in the profile and not from the selections, so a
// costume that was only tried on does not stay on the figure.
void SC_Character_Skin::Close() {
    DestroySkinList();
    auto* p = DB_PlayerGameData::Ins();
    auto* tab = UIManagerMainCharacter::Ins();
    SC_EquipmentItem* w = tab && tab->Equip_Weapon() ? tab->Equip_Weapon()->getEquipmentItem() : nullptr;
    DressPortrait(p->Equip_Item_Head_Skin_Type() + 1, p->Equip_Item_Body_Skin_Type() + 1, p->Equip_Item_FaceAcc_Skin_Type() + 1, w);
    if (tab) tab->InitLeftButton();
}

// Takes costume numbers that count from 1 and dresses two targets: the skin composer, which is
// given indexes from 0, and the flat portrait sprites, which are given the numbers as they are.
// Head 3 is thus 2 for the composer and 3 for the sprite. Without a weapon the composer gets -1
// for code and grade. Either target may be absent without stopping the other.
void SC_Character_Skin::DressPortrait(int headNumber, int bodyNumber, int faceNumber, const SC_EquipmentItem* weapon) {
    auto* tab = UIManagerMainCharacter::Ins();
    if (!tab) return;
    if (auto* c = tab->mainCharacterSkinComposer().get())
        c->SetSkin(0, headNumber - 1, 0, faceNumber - 1, bodyNumber - 1, weapon ? weapon->iItemCode : -1, false,
                   weapon ? weapon->iItemGrade : -1);
    qx::Object* figure = tab->Trs_Character().get();
    if (!figure) return;
    auto sprite = [figure](const char* name) {
        qx::Object* o = figure->FindChild(name);
        return o ? o->GetComponent<qx::UISprite>() : nullptr;
    };
    DB_Item::HeadSkinSpriteSet(headNumber, sprite("Portrait_Head"));
    DB_Item::BodySkinSpriteSet(bodyNumber, sprite("Portrait_Body"));
    if (auto* face = sprite("Portrait_FaceAcc")) {
        // Face number 1 means a bare face here, so the accessory sprite is shown from number 2 on.
        face->object()->SetActive(faceNumber > 1);
        DB_Item::FaceAccSkinSpriteSet(faceNumber, face);
    }
    if (auto* ws = sprite("Portrait_Weapon")) {
        ws->object()->SetActive(weapon != nullptr);
        if (weapon) weapon->SetUISprite(ws);
    }
}

// Previews the three current selections together with the worn weapon. No worn number is written,
// so Close can still return to the profile's state.
void SC_Character_Skin::DressSelections() {
    auto* tab = UIManagerMainCharacter::Ins();
    SC_EquipmentItem* w = tab && tab->Equip_Weapon() ? tab->Equip_Weapon()->getEquipmentItem() : nullptr;
    DressPortrait(dbItemHeadSkin.skinItemID, dbItemBodySkin.skinItemID, dbItemFaceAccSkin.skinItemID, w);
}

// Writes the stats as well as the fixed texts, so Purchase calls it again once the owned counts
// have changed. The bonuses cross over: owned bodies raise attack, heads raise health and face
// accessories raise the critical rate. With 0.5 per body and three bodies owned, the attack row
// shows +1.5%. The critical rate is held as a fraction, so 0.05 is shown as 5%.
void SC_Character_Skin::SC_Character_Skin_LC() {
    TD* td = TD::Ins();
    auto* p = DB_PlayerGameData::Ins();
    auto set = [](const qx::Ref<qx::UILabel>& l, const std::string& t) {
        if (l) l->setText(t);
    };
    set(Label_Targeting_Character_Name, td->CHARACTER_NAME[0]);
    set(Label_Character_Select_Name_001, td->CHARACTER_NAME[0]);
    set(Label_Character_Select_Title, td->CHARACTER);
    set(Label_Targeting_Character_Infomation, td->CHARACTER_INFOMATION[0]);
    set(Label_Targeting_Character_Dmg_Name, td->ATTACK);
    set(Label_Targeting_Character_Hp_Name, td->MAX_HP);
    set(Label_Targeting_Character_Critical_Name, td->SPECIAL_OPTION_CRITICAL);
    set(Label_Targeting_Character_Dmg, std::to_string(p->Base_User_Attack()));
    set(Label_Targeting_Character_Hp, std::to_string(p->Base_User_HP_MAX()));
    set(Label_Targeting_Character_Critical, Short(p->Base_User_Critical_Rate() * 100.0f) + "%");
    set(Label_Targeting_Character_Dmg_Plus_Rate,
        "+" + Short(HXConfig::CHARACTER_OPTION_PER_SKIN_BODY * static_cast<float>(p->getPurchasedBodySkinCount())) + "%");
    set(Label_Targeting_Character_Hp_Plus_Rate,
        "+" + Short(HXConfig::CHARACTER_OPTION_PER_SKIN_HEAD * static_cast<float>(p->getPurchasedHeadSkinCount())) + "%");
    set(Label_Targeting_Character_Critical_Plus_Rate,
        "+" + Short(HXConfig::CHARACTER_OPTION_PER_SKIN_FACE_ACC * static_cast<float>(p->getPurchasedFaceAccSkinCount())) + "%");
    // These three tables are read with the kind index, so their order must stay head, body, face
    // accessory. The option text shows the bonus of a single costume, not the total of the owned
    // ones.
    const std::string* titles[3] = {&td->CHARACTER_HEAD_SKIN, &td->CHARACTER_BODY_SKIN, &td->CHARACTER_FACE_ACC_SKIN};
    const std::string* options[3] = {&td->CHARACTER_HEAD_SKIN_OPTION, &td->CHARACTER_BODY_SKIN_OPTION, &td->CHARACTER_FACE_ACC_SKIN_OPTION};
    const float per[3] = {HXConfig::CHARACTER_OPTION_PER_SKIN_HEAD, HXConfig::CHARACTER_OPTION_PER_SKIN_BODY,
                          HXConfig::CHARACTER_OPTION_PER_SKIN_FACE_ACC};
    for (int k = 0; k < 3; ++k) {
        Kind& kd = kind(k);
        set(kd.title, *titles[k]);
        set(kd.tabLabel, *titles[k]);
        set(kd.option, Format(*options[k], Short(per[k])));
        set(kd.buyLabel, td->BUY);
        set(kd.equipLabel, td->ITEM_EQUIP);
        set(kd.mountLabel, td->MOUNTED);
        set(kd.notAvailableLabel, td->NOT_AVAILABLE_PURCHASED);
    }
}

void SC_Character_Skin::DestroySkinList() {
    for (auto& list : icons) {
        for (auto& i : list)
            if (SC_Character_Skin_Icon* icon = i.get()) {
                // Switched off first, so the old icon is out of sight even if the scene removes it
                // later. Clearing the list afterwards leaves no reference to it for
                // UnSelectAllSkin to walk over.
                icon->object()->SetActive(false);
                scene().Destroy(icon->object());
            }
        list.clear();
    }
}

// Rebuilds the icons of all three kinds, not just the open one. It starts by destroying the old
// icons, so it can be called repeatedly without doubling them.
void SC_Character_Skin::CreateSkinList() {
    DestroySkinList();
    for (int k = 0; k < 3; ++k) {
        kind(k).scroll = 0;
        if (kind(k).list) kind(k).list->setLocalPosition({0, 4});
        if (auto* panel = kind(k).list ? kind(k).list->GetComponent<qx::UIPanel>() : nullptr) panel->clipOffset = {0, 0};
    }
    for (int k = 0; k < 3; ++k) {
        auto& list = ListOf(k);
        for (size_t i = 0; i < list.size(); ++i) {
            auto* icon = SC_Character_Skin_Icon::Build(scene(), kind(k).grid.get(), "9" + std::to_string(i));
            icons[static_cast<size_t>(k)].emplace_back(icon);
        }
        // Runs only when all icons of the kind exist, so code that walks the list during Init, as
        // UnSelectAllSkin does, meets it complete. Icon i belongs to list entry i.
        for (size_t i = 0; i < list.size(); ++i) icons[static_cast<size_t>(k)][i]->Init(list[i], false);
    }
    Skin_Tap_Controller(selectSkinType);
    // The layout comes last, when every icon is a child of its grid, and covers the hidden pages
    // too, so changing tabs needs no new layout.
    for (int k = 0; k < 3; ++k)
        if (kind(k).grid)
            if (auto* g = kind(k).grid->GetComponent<qx::UIGrid>()) g->Reposition();
}

void SC_Character_Skin::Skin_Tap_Controller(int type) {
    selectSkinType = type;
    for (int k = 0; k < 3; ++k) {
        if (kind(k).tab) kind(k).tab->SetActive(k == type);
        if (kind(k).tabSprite) kind(k).tabSprite->setSpriteName(k == type ? TAP_SELECT_SPRITE_NAME : TAP_SELECT_NON_SPRITE_NAME);
    }
}

// One press moves the scroll, a share from 0 to 1, by four cells over the list length. With 10
// costumes the step is 0.4 and the hidden width is 1300 - 520 = 780, so a press at scroll 1 goes
// to 0.6 and puts the grid at -195 - 468 = -663. Up to four costumes fit the view and the grid
// stays at -195. An empty list returns before the division.
void SC_Character_Skin::Skin_Left(int k) {
    size_t n = ListOf(k).size();
    if (n == 0) return;
    kind(k).scroll = std::clamp(kind(k).scroll - (kViewWidth / kCellWidth) / static_cast<float>(n), 0.0f, 1.0f);
    float span = std::max(0.0f, kCellWidth * static_cast<float>(n) - kViewWidth);
    if (kind(k).grid) kind(k).grid->setLocalPosition({-195 - span * kind(k).scroll, 0});
}

// The mirror of Skin_Left. With 10 costumes, presses from the start give 0.4, 0.8 and then 1,
// where the clamp stops the grid at -975 with the last cell at the right edge.
void SC_Character_Skin::Skin_Right(int k) {
    size_t n = ListOf(k).size();
    if (n == 0) return;
    kind(k).scroll = std::clamp(kind(k).scroll + (kViewWidth / kCellWidth) / static_cast<float>(n), 0.0f, 1.0f);
    float span = std::max(0.0f, kCellWidth * static_cast<float>(n) - kViewWidth);
    if (kind(k).grid) kind(k).grid->setLocalPosition({-195 - span * kind(k).scroll, 0});
}

// Moves the grid by the negative of the icon's own position, which brings the icon to the middle,
// but not past either end of the list. With 10 costumes, an icon at 650 puts the grid at -650; the
// first icon stays at the left because the value is held at -195.
void SC_Character_Skin::CenterOn(int k, SC_Character_Skin_Icon* icon) {
    Kind& kd = kind(k);
    size_t n = ListOf(k).size();
    if (!icon || !kd.grid || n == 0) return;
    float span = std::max(0.0f, kCellWidth * static_cast<float>(n) - kViewWidth);
    float x = std::clamp(-icon->object()->localPosition().x, -195 - span, -195.0f);
    kd.grid->setLocalPosition({x, 0});
    // Works the scroll share back from the position, here 455 / 780 or about 0.58, so the next
    // arrow press continues from what is on screen. A list that fits the view has no span to
    // divide by and gets 0.
    kd.scroll = span > 0 ? (-195 - x) / span : 0;
}

// Makes the entry the selection of its kind and clears the mark on every icon of that kind, the
// chosen one included. Marking the new icon is left to the caller.
void SC_Character_Skin::UnSelectAllSkin(int k, const DB_Item_Skin& entry) {
    selection(k) = entry;
    hasSelection[k] = true;
    for (auto& i : icons[static_cast<size_t>(k)])
        if (auto* icon = i.get(); icon && icon->Obj_Select()) icon->Obj_Select()->SetActive(false);
}

void SC_Character_Skin::KindPurchase(int k) {
    if (!hasSelection[k]) return;
    if (charspend::RefusedOffline()) return;
    auto* server = HXServerAction::Ins();
    if (!server || server->IsCheckServerValidationFailed(true)) return;
    // The costume and its kind are copied before the box opens, so the confirmed purchase is for
    // the costume that was asked about even if the selection changes meanwhile.
    targetSkin = selection(k);
    targetKind = k;
    TD* td = TD::Ins();
    confirming = true;
    if (auto* box = SC_PopupMessage::Ins()) {
        box->ShowPopup(td->BUY, td->ITEM_TARGET_SKIN_BUY_QUESTION, SC_PopupMessage::PopupMessageType::OK_CANCLE, [this] {
            confirming = false;
            Purchase();
        });
    }
}

void SC_Character_Skin::Purchase() {
    confirming = false;
    // The connection and the server are checked again, because either may have changed while the
    // box was waiting for an answer.
    if (charspend::RefusedOffline()) return;
    auto* server = HXServerAction::Ins();
    if (!server || server->IsCheckServerValidationFailed(true)) return;
    int k = targetKind;
    if (k < HAED || k > FACE_ACC) return;
    int number = targetSkin.skinItemID;
    auto* p = DB_PlayerGameData::Ins();
    int type = ItemTypeOf(k);
    // An owned costume is not sold again: the gems would go and nothing would come.
    for (const auto& owned : p->listEquipment())
        if (owned->iItemType == type && owned->iItemCode + 1 == number) {
            qx::log::Warning("[ SC_Character_Skin ] - costume " + std::to_string(number) + " of kind " + std::to_string(k) +
                          " is owned already; nothing was bought\n");
            p->links().ShowErrorToast(TD::Ins()->PURCHASE_COMPLETED, 2.0f);
            return;
        }
    // The charge comes before anything is granted, so a refused payment returns with inventory,
    // selection and worn costume untouched.
    auto [currency, price] = PriceOf(k, number);
    if (!charspend::Currency(currency, price, true)) return;
    // Added as not worn and before Wear, which looks for the costume among the owned items and
    // marks it. For a head that is not found there, Wear would add an entry of its own.
    p->AddEquipmentItemFromGetting(PT::UNEQUIPED, type, 1, number, 1, true);
    // Wear reads the selection and not targetSkin, so the bought costume has to be put there
    // first.
    selection(k) = targetSkin;
    Wear(k);
    HideButtons();
    CreateSkinList();
    SC_Character_Skin_LC();
    server->quellix_analytics_buy_costume_doing(k + 1, number);
    static const char* kParams[3] = {"COSTUME_HEAD", "COSTUME_BODY", "COSTUME_FACE_ACC"};
    if (auto* a = HXAnalytics::Ins()) a->LogEvent("BUY_COSTUME", kParams[k], std::to_string(number));
    // The cloud save follows the purchase, the wearing and the refresh, so the new item and its
    // worn state are already in the profile when it is requested.
    server->quellix_cloud_save_doing(true, 4);
}

// Puts on the selected costume of one kind: number 3 marks the owned item with code 2 as worn and
// all others of that type as not worn, leaving other types alone.
void SC_Character_Skin::Wear(int k) {
    auto* p = DB_PlayerGameData::Ins();
    const DB_Item_Skin& S = selection(k);
    int type = ItemTypeOf(k);
    bool found = false;
    for (const auto& owned : p->listEquipment())
        if (owned->iItemType == type) {
            bool match = owned->iItemCode + 1 == S.skinItemID;
            owned->iItemEquiped = match ? PT::EQUIPED : PT::UNEQUIPED;
            found = found || match;
        }
    // A head without an inventory entry is added here already worn; for the other two kinds only
    // the worn number is set. It waits until the loop is over, since adding to the list while
    // walking it could break the iteration.
    if (k == HAED && !found) p->AddEquipmentItemFromGetting(PT::EQUIPED, type, 1, S.skinItemID, 1, true);
    // The worn costume is recorded twice, as a flag on the item and as this number. Open and Close
    // read the number, so both must change together.
    SetWornNumber(k, S.skinItemID - 1);
    Kind& kd = kind(k);
    for (const qx::ObjRef& o : {kd.buy, kd.equip, kd.notAvailable})
        if (o) o->SetActive(false);
    if (kd.mount) kd.mount->SetActive(true);
    // Saved once the flags, any added head and the worn number are all set; an earlier call would
    // store the previous costume's flags.
    p->SaveEquipmentItemFromListToDB();
    CreateSkinList();
}
