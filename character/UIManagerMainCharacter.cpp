// The character tab: building it, the slots, the inventory grid and its sort orders, the
// summary, the upgrade marks, the lobby figure and the costume sub-panel switch.
#include "character/UIManagerMainCharacter.h"

#include <algorithm>
#include <string>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "character/CharacterWidgets.h"
#include "character/PopUpMainCharacterEquipmentInfo.h"
#include "character/PopUpMainCharacterEquipmentMix.h"
#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character/SC_Character_Skin.h"
#include "character/SC_Equipment.h"
#include "character/SC_EtcItem.h"
#include "character/UICharacterFigure.h"
#include "core/HXManagerSound.h"
#include "core/UI_Controller.h"
#include "lobby/UIManagerMain.h"
#include "profile/SharedRandom.h"
#include "engine/links.h"
#include "engine/tween/tween.h"
#include "lobby/UIManagerMain.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace PT = ProfileTables;

// Null without a current scene or before a tab has registered in it, so callers test the result.
UIManagerMainCharacter* UIManagerMainCharacter::Ins() {
    qx::Scene* scene = qx::Scene::Current();
    return scene ? scene->service<UIManagerMainCharacter>() : nullptr;
}

// Build looks for this registration to avoid making a second tab, and the item views reach the tab
// through it.
void UIManagerMainCharacter::Awake() { scene().setService<UIManagerMainCharacter>(this); }

// The service is cleared only while it still names this tab, so a newer one that has registered
// keeps its place. The popups hang under the UI root and not under the tab, so they have to be
// destroyed here by hand.
void UIManagerMainCharacter::OnDestroy() {
    if (scene().service<UIManagerMainCharacter>() == this) scene().setService<UIManagerMainCharacter>(nullptr);
    if (qx::Object* p = Obj_Popups_.get()) scene().Destroy(p);
}

// Null for an index outside the slots and for a slot whose view is not there, so callers need one
// test for both.
SC_Equipment* UIManagerMainCharacter::slot(int i) const {
    return i >= 0 && i < SLOT_COUNT ? slots_[static_cast<size_t>(i)].get() : nullptr;
}

// ---- building ------------------------------------------------------------------------------------

UIManagerMainCharacter* UIManagerMainCharacter::Build(qx::Scene& scene, qx::Object* parent) {
    // A second call returns the tab that is already there and ignores the parent it was given.
    if (auto* existing = scene.service<UIManagerMainCharacter>()) return existing;
    qx::UIRoot* uiRoot = qx::UIRoot::Of(scene);
    if (!uiRoot) uiRoot = qx::UIRoot::Create(scene);
    if (!parent) parent = uiRoot->object();
    qx::Object* o = uibuild::Node(scene, "UIManagerMainCharacter", parent);
    auto* tab = o->AddComponent<UIManagerMainCharacter>();
    tab->BuildEquipmentPanel(scene, o);
    tab->BuildTalentPanel(scene, o);
    // The column of event buttons stands at the left of the chapter map, the lobby's home, where
    // the check-in and the offers are looked for (in the tab it would lie under its panel).
    UIManagerMain* hub = UIManagerMain::Ins();
    qx::Object* home = hub ? hub->panel(UIManagerMain::MAIN_MENU_TYPE_PLANET) : nullptr;
    // Without a hub or its chapter panel, the column falls back to the tab's own node.
    tab->BuildLeftColumn(scene, home ? home : o);
    // The popups live under the UI root: the run's black merchant opens them while the lobby
    // (and this tab with it) is hidden.
    qx::Object* popups = uibuild::Node(scene, "UIManagerMainCharacter_Popups", uiRoot->popupParent());
    tab->Obj_Popups_ = popups;
    tab->popUpMainCharacterEquipmentInfo_ = PopUpMainCharacterEquipmentInfo::Build(scene, popups);
    tab->popUpMainCharacterEtcItemInfo_ = PopUpMainCharacterEtcItemInfo::Build(scene, popups);
    tab->popupEquipmentMix_ = PopUpMainCharacterEquipmentMix::Build(scene, popups);
    return tab;
}

// Makes the equipment half, the hero figure and the hidden costume half. The figure and both
// halves are siblings under root, which lets UICharacterState slide them separately.
void UIManagerMainCharacter::BuildEquipmentPanel(qx::Scene& scene, qx::Object* root) {
    auto* panel = uibuild::Panel(scene, "Obj_Character", root, 10);
    qx::Object* eq = panel->object();
    Obj_Character_ = eq;
    uibuild::Sprite(scene, "Background", eq, "bg_sky", {0, 0}, 720, 1280, 0);

    qx::Object* top = uibuild::Node(scene, "Trs_Character_UI_Top", eq);
    Label_Character_ = uibuild::Label(scene, "Label_Character", top, "", {0, 580}, 40, 5);
    Label_Character_->setOverflow(qx::TextOverflow::ShrinkContent);
    Label_Character_->setSize(360, 60);
    Label_Character_->effect = qx::LabelEffect::Outline;
    // A scratch pointer that the button helper fills with the label it made. It is copied into a
    // member right after each call, because the next button overwrites it.
    qx::UILabel* l = nullptr;
    charui::Button(scene, "Button_Costume", top, "btn_blue", {-250, 580}, 180, 70, 6, [this] { UIManagerSkin(); }, &l, 24);
    Label_Character_Item_Collection_ = l;
    charui::Button(scene, "Button_Open_Mix", top, "btn_orange", {250, 580}, 180, 70, 6,
                   [this] {
                       if (auto* mix = popupEquipmentMix_.get()) mix->Show();
                   },
                   &l, 24);
    Label_Character_Item_Mix_ = l;
    mixAbleQuestionMark_ = charui::Mark(scene, "mixAbleQuestionMark", top, {330, 610}, 8);

    // The figure between the slot columns, its pets at its feet.
    // The figure stands above both sub-panels, so it stays in view when the costumes slide in.
    qx::Object* figure = uibuild::Panel(scene, "Trs_Character", root, 12)->object();
    Trs_Character_ = figure;
    qx::Object* stage = uibuild::Node(scene, "Figure", figure, {0, 330});
    uibuild::Sprite(scene, "Pedestal", stage, "circle", {0, -130}, 260, 60, 1, qx::Color::Bytes(40, 90, 140, 120));
    mainCharacterSkinComposer_ = HXSkeletonSkin::MakeHero(scene, stage, "MainCharacter");
    // ShowFigure finds these four portrait pieces by name and destroys them when the skeleton
    // figure takes over, so a rename has to be made in both places.
    uibuild::Sprite(scene, "Portrait_Body", stage, "", {0, -40}, 150, 150, 2);
    uibuild::Sprite(scene, "Portrait_Head", stage, "", {0, 70}, 120, 120, 3);
    uibuild::Sprite(scene, "Portrait_FaceAcc", stage, "", {0, 60}, 80, 60, 4);
    uibuild::Sprite(scene, "Portrait_Weapon", stage, "", {90, -20}, 90, 90, 5);
    trs_LeftPet_ = uibuild::Node(scene, "trs_LeftPet", stage, {-120, -110});
    trs_RightPet_ = uibuild::Node(scene, "trs_RightPet", stage, {120, -110});

    qx::Object* left = uibuild::Node(scene, "Trs_Character_UI_Left", eq);
    qx::Object* right = uibuild::Node(scene, "Trs_Character_UI_Right", eq);
    struct Place {
        SlotIndex index;
        const char* name;
        qx::Object* side;
        qx::Vec2 pos;
        const char* empty;  // what the empty slot shows it takes (the ball slot holds the basic ball)
    };
    const Place places[] = {
        {WEAPON, "Equip_Weapon", left, {-280, 480}, "slot_empty_weapon"},
        {ARMOR, "Equip_Armor", right, {280, 480}, "slot_empty_armor"},
        {PET_0, "Equip_Pet_0", left, {-280, 220}, "slot_empty_pet"},
        {PET_1, "Equip_Pet_1", right, {280, 220}, "slot_empty_pet"},
        {ACC_1, "Equip_Acc_1", left, {-280, 350}, "slot_empty_accessory"},
        {ACC_2, "Equip_Acc_2", right, {280, 350}, "slot_empty_accessory"},
        {SMARTWATCH, "Equip_SmartWatch", left, {-280, 90}, "slot_empty_smart_watch"},
        {BALL, "Equip_Ball", right, {280, 90}, ""},
    };
    const char* markNames[] = {"Obj_Euipqment_Weapon_Upgrade_Mark", "Obj_Euipqment_Armor_Upgrade_Mark",
                               "Obj_Euipqment_Pet_0_Upgrade_Mark",  "Obj_Euipqment_Pet_1_Upgrade_Mark",
                               "Obj_Euipqment_Acc_0_Upgrade_Mark",  "Obj_Euipqment_Acc_1_Upgrade_Mark",
                               "Obj_Euipqment_SmartWatch_Upgrade_Mark", "Obj_Euipqment_Ball_Upgrade_Mark"};
    for (const Place& p : places) {
        // The tap handler is made before the view exists, so it holds the address of the slot's
        // reference, which is filled a few lines down. The address stays good because slots_ is a
        // member of the tab.
        qx::Ref<SC_Equipment>* ref = &slots_[static_cast<size_t>(p.index)];
        SC_Equipment* v = charui::ItemView(scene, p.name, p.side, p.pos, 10, [ref] {
            // A tap on an empty slot does nothing.
            if (SC_Equipment* s = ref->get(); s && s->getEquipmentItem()) s->ShowPopUpItemInfo();
        });
        // The slot flag and the empty icon are set before Reset, so the first drawing of the slot
        // already has them.
        v->isSlot = true;
        v->emptyIcon = p.empty;
        v->Reset();
        *ref = v;
        // The mark's name is looked up by slot index and not by the position in places. The rows
        // of places may be reordered freely, but markNames must follow the order of SlotIndex.
        upgradeMarks_[static_cast<size_t>(p.index)] =
            charui::Mark(scene, markNames[p.index], v->object(), {-46, -46}, 20);
    }

    qx::Object* bottom = uibuild::Node(scene, "Trs_Character_UI_Bottom", eq);
    uibuild::Sprite(scene, "Stat_Box", bottom, "capsule", {-90, -20}, 420, 64, 4, qx::Color::Bytes(20, 50, 90, 150));
    uibuild::Sprite(scene, "Stat_Attack_Icon", bottom, "main_icon_weapon_power", {-260, -20}, 44, 44, 5);
    Label_User_MainCharacter_Stat_Attack_ = uibuild::Label(scene, "Label_User_MainCharacter_Stat_Attack", bottom, "", {-180, -20}, 30, 5);
    uibuild::Sprite(scene, "Stat_HP_Icon", bottom, "icon_heart", {-40, -20}, 44, 44, 5);
    Label_User_MainCharacter_Stat_HP_ = uibuild::Label(scene, "Label_User_MainCharacter_Stat_HP", bottom, "", {50, -20}, 30, 5);
    charui::Button(scene, "Button_Item_Sort", bottom, "btn_green", {250, -20}, 180, 60, 6, [this] { Press_Item_Sort_Change(); }, &l, 24);
    Label_User_Item_Sort_ = l;

    // The grid scrolls under a window of two rows and a half.
    auto* invPanel = uibuild::Panel(scene, "Inventory", bottom, 11);
    invPanel->object()->setLocalPosition({0, -250});
    invPanel->clipping = true;
    invPanel->clipCenter = {0, 20};
    invPanel->clipSize = {690, 330};
    invPanel->object()->AddComponent<qx::UIScrollView>();
    qx::Object* inventory = invPanel->object();
    qx::Object* gridObj = uibuild::Node(scene, "Grid_Character_Inventory", inventory, {-280, 120});
    auto* grid = gridObj->AddComponent<qx::UIGrid>();
    // Cells are ordered by object name, and ViewInventoryEquipmentItemEuqip writes the sort key
    // into that name.
    grid->sorting = qx::UIGrid::Sorting::Alphabetic;
    grid->cellWidth = 140;
    grid->cellHeight = 140;
    grid->maxPerLine = 5;
    // Lets the split line follow the rows whenever the grid is laid out again.
    grid->onReposition = [this] { RepositionGridUnderSplit(); };
    Grid_Character_Inventory_ = grid;
    // The split line's place counts rows from its own frame, where a row's lower edge stands
    // at the height the grid gives that row's middle: half a row down, it runs under the last
    // row instead of through its cells.
    qx::Object* splitFrame = uibuild::Node(scene, "Obj_Character_Inventory_SplitFrame", inventory, {0, -70});
    Obj_Character_Inventory_SplitLine_ =
        uibuild::Sprite(scene, "Obj_Character_Inventory_SplitLine", splitFrame, "white", {0, 120}, 640, 4, 3,
                        qx::Color::Bytes(255, 255, 255, 160))->object();

    qx::Object* scrollObj = uibuild::Node(scene, "Grid_Character_Scroll", bottom, {-290, -490});
    auto* scrollGrid = scrollObj->AddComponent<qx::UIGrid>();
    scrollGrid->cellWidth = 116;
    scrollGrid->cellHeight = 116;
    scrollGrid->maxPerLine = 6;
    Grid_Character_Scroll_ = scrollGrid;
    // The position in this list is the view index that RefreshEtc takes: its kCodes table and the
    // numbers in the EtcItem_ methods and EtcPiece use the same order. A new consumable has to be
    // added in step in these places.
    const char* etcNames[] = {"EtcItem_Scroll_Weapon", "EtcItem_Scroll_Armor",  "EtcItem_Scroll_Acc",
                              "EtcItem_Scroll_Pet",    "EtcItem_Scroll_SmartWatch", "EtcItem_Scroll_Ball",
                              "EtcItem_ResurrctionKit", "EtcItem_SilverKey",    "EtcItem_GoldKey",
                              "EtcItem_SilverKeyPiece", "EtcItem_Scroll_Piece", "EtcItem_GemPiece"};
    for (const char* n : etcNames) etcViews_.emplace_back(charui::EtcView(scene, n, scrollObj, {0, 0}, 10));

    // UICharacterState pairs these parts by position with targetMovePos_, so the order left,
    // right, top, bottom decides which way a part slides out.
    Trs_Character_UI_ = {left, right, top, bottom};

    // The costume sub-panel.
    auto* skinPanel = uibuild::Panel(scene, "Obj_Skin", root, 11);
    Obj_Skin_ = skinPanel->object();
    // The sub-panel is built in full and its sliding parts are collected before it is hidden, so
    // opening it later needs no building.
    characterSkin_ = SC_Character_Skin::Build(scene, Obj_Skin_.get());
    Trs_Skin_UI_ = characterSkin_->slidingParts();
    Obj_Skin_->SetActive(false);
}

// ---- equipping ---------------------------------------------------------------------------------

void UIManagerMainCharacter::EquipmentItemEquip(SC_EquipmentItem* item, int equipType) {
    // The item's kind picks the slot. For pets and accessories equipType picks the side as well,
    // and a value that is neither left nor right leaves the target null, so nothing changes.
    if (!item) return;
    SC_Equipment* target = nullptr;
    int state = PT::EQUIPED;
    switch (item->iItemType) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON: target = Equip_Weapon(); break;
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR: target = Equip_Armor(); break;
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH: target = Equip_SmartWatch(); break;
        case PT::ITEM_TYPE_EQUIPMENT_BALL: target = Equip_Ball(); break;
        case PT::ITEM_TYPE_EQUIPMENT_PET:
            if (equipType == EQUIP_LEFT_) target = Equip_Pet_0(), state = PT::EQUIPED_LEFT;
            if (equipType == EQUIP_RIGHT_) target = Equip_Pet_1(), state = PT::EQUIPED_RIGHT;
            break;
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY:
            if (equipType == EQUIP_LEFT_) target = Equip_Acc_1(), state = PT::EQUIPED_LEFT;
            if (equipType == EQUIP_RIGHT_) target = Equip_Acc_2(), state = PT::EQUIPED_RIGHT;
            break;
        default: break;
    }
    if (!target) return;
    // The item worn before is taken off first. When the same item is put on again this step is
    // skipped, and Equip just runs over it with the new state.
    if (target->getEquipmentItem() != item) target->UnEquip();
    target->Equip(item, state);
    // Runs after Equip, because the skin is read back from the weapon slot.
    if (item->iItemType == PT::ITEM_TYPE_EQUIPMENT_WEAPON) SetWeaponSkin();
    // Also needs Equip to have run: the pet's side is found by comparing the item with what the
    // two pet slots now hold.
    if (item->iItemType == PT::ITEM_TYPE_EQUIPMENT_PET) EquipMainCharacterPet(target->getEquipmentItem());
}

void UIManagerMainCharacter::EquipmentItemUnEquip(SC_EquipmentItem* item) {
    if (!item) return;
    SC_Equipment* target = nullptr;
    // Compares identifiers and not addresses, so another object standing for the same owned item
    // matches too.
    auto sameId = [item](SC_Equipment* v) {
        return v && v->getEquipmentItem() && v->getEquipmentItem()->getIdentifier() == item->getIdentifier();
    };
    switch (item->iItemType) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON: target = Equip_Weapon(); break;
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR: target = Equip_Armor(); break;
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH: target = Equip_SmartWatch(); break;
        case PT::ITEM_TYPE_EQUIPMENT_BALL: target = Equip_Ball(); break;
        // An item that is not in the left slot is taken to be in the right one, so the item passed
        // in has to be a worn one. Accessories follow the same rule.
        case PT::ITEM_TYPE_EQUIPMENT_PET: target = sameId(Equip_Pet_0()) ? Equip_Pet_0() : Equip_Pet_1(); break;
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY: target = sameId(Equip_Acc_1()) ? Equip_Acc_1() : Equip_Acc_2(); break;
        default: break;
    }
    if (!target) return;
    target->UnEquip();
    // The slot is read again after UnEquip, so the figure's weapon follows what the slot now
    // holds.
    if (item->iItemType == PT::ITEM_TYPE_EQUIPMENT_WEAPON) SetWeaponSkin();
}

// Writes the bonuses of the worn accessories again, left before right, without touching the slots
// or their views. An empty side is skipped.
void UIManagerMainCharacter::ReapplyAccessories() {
    for (SC_Equipment* v : {Equip_Acc_1(), Equip_Acc_2()})
        if (v && v->getEquipmentItem()) SC_Equipment::WriteCache(*v->getEquipmentItem());
}

// Puts the pet's picture beside the hero, on the side whose slot holds this very item object. An
// item in neither slot has no side and is ignored.
void UIManagerMainCharacter::EquipMainCharacterPet(SC_EquipmentItem* item) {
    qx::Object* anchor = nullptr;
    if (Equip_Pet_0() && item == Equip_Pet_0()->getEquipmentItem()) anchor = trs_LeftPet_.get();
    else if (Equip_Pet_1() && item == Equip_Pet_1()->getEquipmentItem()) anchor = trs_RightPet_.get();
    // The code indexes the six paths below, so only 0 to 5 may pass.
    if (!anchor || !item || item->iItemCode < 0 || item->iItemCode > 5) return;
    static const std::string* const kPets[] = {&HXConfig::USER_GAME_CHARACTER_PET_01, &HXConfig::USER_GAME_CHARACTER_PET_02,
                                               &HXConfig::USER_GAME_CHARACTER_PET_03, &HXConfig::USER_GAME_CHARACTER_PET_04,
                                               &HXConfig::USER_GAME_CHARACTER_PET_05, &HXConfig::USER_GAME_CHARACTER_PET_06};
    // The node takes the last part of the path as its name: "Pets/Cat" would give "Cat". A path
    // without a slash is used whole, since npos + 1 wraps to 0.
    const std::string& path = *kPets[item->iItemCode];
    // The lobby's pet figure: the pet's own icon standing beside the hero.
    auto* figure = uibuild::Sprite(scene(), path.substr(path.rfind('/') + 1), anchor, "", {0, 0}, 90, 90, 6);
    // The item is given the new sprite to put its icon on, as the sprite is made with no picture.
    item->SetUISprite(figure);
}

// Finds the side by the slot's item, so it must be called while the slot still holds the pet. Once
// the slot is empty there is no anchor to clear.
void UIManagerMainCharacter::UnEquipMainCharacterPet(SC_EquipmentItem* item) {
    qx::Object* anchor = nullptr;
    if (Equip_Pet_0() && item == Equip_Pet_0()->getEquipmentItem()) anchor = trs_LeftPet_.get();
    else if (Equip_Pet_1() && item == Equip_Pet_1()->getEquipmentItem()) anchor = trs_RightPet_.get();
    if (!anchor) return;
    // Walks over a copy of the child list, so destroying a child cannot disturb the loop.
    for (qx::Object* c : std::vector<qx::Object*>(anchor->children())) {
        c->SetActive(false);
        scene().Destroy(c);
    }
}

// Dresses both the lobby figure and the costume panel's portrait from the saved costume types and
// the weapon slot. With no weapon worn, code and grade are -1.
void UIManagerMainCharacter::SetWeaponSkin() {
    auto* p = DB_PlayerGameData::Ins();
    SC_EquipmentItem* w = Equip_Weapon() ? Equip_Weapon()->getEquipmentItem() : nullptr;
    int code = w ? w->iItemCode : -1, grade = w ? w->iItemGrade : -1;
    if (auto* c = mainCharacterSkinComposer_.get())
        c->SetSkin(0, p->Equip_Item_Head_Skin_Type(), 0, p->Equip_Item_FaceAcc_Skin_Type(), p->Equip_Item_Body_Skin_Type(), code,
                   false, grade);
    // The portrait counts costume types from one higher than the composer does: a stored type 0
    // goes to the composer as 0 and to the portrait as 1.
    if (characterSkin_) characterSkin_->DressPortrait(p->Equip_Item_Head_Skin_Type() + 1, p->Equip_Item_Body_Skin_Type() + 1,
                                                    p->Equip_Item_FaceAcc_Skin_Type() + 1, w);
}

// ---- inventory -----------------------------------------------------------------------------------

SC_Equipment* UIManagerMainCharacter::CellOf(const SC_EquipmentItem* item) const {
    // Null for an item that has no entry, and also when the entry remains but its object is gone;
    // InventoryItemShown can then make a fresh cell.
    auto it = cells_.find(item);
    if (it == cells_.end() || !it->second) return nullptr;
    return it->second->GetComponent<SC_Equipment>();
}

// Makes at most one live cell per item, so showing an item again is harmless. Without the grid
// nothing is made.
void UIManagerMainCharacter::InventoryItemShown(SC_EquipmentItem* item, bool isNewEffect) {
    if (!item || !Grid_Character_Inventory_ || CellOf(item)) return;
    // The tap handler is created before its cell, so both share this reference, which is filled as
    // soon as the cell exists.
    auto ref = std::make_shared<qx::Ref<SC_Equipment>>();
    SC_Equipment* cell = charui::ItemView(scene(), "cell", Grid_Character_Inventory_->object(), {0, 0}, 10, [ref] {
        if (SC_Equipment* v = ref->get()) v->ShowPopUpItemInfo();
    });
    *ref = cell;
    cell->Init(item, isNewEffect);
    // The item's address is the key. An item therefore has to leave through InventoryItemRemoved
    // or InventoryCleared when it goes, or its cell stays behind.
    cells_[item] = cell->object();
}

// The slots are emptied before the cell is looked up, so a worn item without a cell is still taken
// off.
void UIManagerMainCharacter::InventoryItemRemoved(const SC_EquipmentItem* item) {
    // A worn item leaving the inventory takes its bonuses with it (the item is still alive here).
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (SC_Equipment* v = slot(i); v && v->getEquipmentItem() == item) v->UnEquip();
    auto it = cells_.find(item);
    if (it == cells_.end()) return;
    if (qx::Object* o = it->second.get()) {
        // Switched off before it is destroyed, so VisibleInventory, which goes by the active flag,
        // stops listing the cell at once.
        o->SetActive(false);
        scene().Destroy(o);
    }
    cells_.erase(it);
}

void UIManagerMainCharacter::InventoryCleared() {
    // The items are gone already: the slots forget them without reading them, and their kinds'
    // fields go back to nothing worn until the inventory is built again.
    static const int kKinds[SLOT_COUNT] = {PT::ITEM_TYPE_EQUIPMENT_WEAPON, PT::ITEM_TYPE_EQUIPMENT_ARMOR,
                                           PT::ITEM_TYPE_EQUIPMENT_PET,    PT::ITEM_TYPE_EQUIPMENT_PET,
                                           PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, PT::ITEM_TYPE_EQUIPMENT_ACCESSORY,
                                           PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH, PT::ITEM_TYPE_EQUIPMENT_BALL};
    // kKinds is read by slot index and has to follow the slot order, with pets and accessories
    // filling two places apiece.
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (SC_Equipment* v = slot(i); v && v->getEquipmentItem()) {
            if (auto* p = DB_PlayerGameData::Ins()) p->ResetEquippedItemStats(kKinds[i]);
            // The pointer is dropped before Reset, so the view has no vanished item left to look
            // at.
            v->setEquipmentItem(nullptr);
            v->Reset();
        }
    for (qx::Object* anchor : {trs_LeftPet_.get(), trs_RightPet_.get()})
        if (anchor)
            for (qx::Object* c : std::vector<qx::Object*>(anchor->children())) scene().Destroy(c);
    // The keys are addresses of items that no longer exist. Only the cell objects are used here;
    // the item must not be dereferenced.
    for (auto& [item, obj] : cells_)
        if (qx::Object* o = obj.get()) {
            o->SetActive(false);
            scene().Destroy(o);
        }
    cells_.clear();
}

// The key becomes the cell's object name and is compared as text, smaller first. A sort type other
// than the two below gives empty keys, which VisibleInventory leaves in child order.
std::string UIManagerMainCharacter::SortKey(const SC_EquipmentItem& item, int sortType) {
    // Groups by kind, then puts higher grades first, because a larger grade makes the number
    // smaller. Kind 3, grade 2, code 1, level 10 gives 999999 - 200 - 1 - 10 = 999788 and the key
    // "3999788"; grade 3 gives "3999688" and comes earlier. The second part must keep six digits
    // for the text order to match the number order.
    if (sortType == PT::ITEM_SORT_SLOT)
        return std::to_string(item.iItemType) +
               std::to_string(999999 - 100 * item.iItemGrade - item.iItemCode - item.iItemLevel);
    if (sortType == DB_Item::ITEM_SORT_RARE)
        return std::to_string(10000000 + 100 * item.iItemType - 10000 * item.iItemGrade - item.iItemLevel);
    return "";
}

// Renames the cells for the current sort order, looks for mixable items, decides which cells show
// and lays out the grid. The names, the active flags and the total must be settled before the
// layout at the end, which depends on them.
void UIManagerMainCharacter::ViewInventoryEquipmentItemEuqip() {
    auto* p = DB_PlayerGameData::Ins();
    // One count per kind (row) and grade-and-code (column).
    std::array<std::array<int, 100>, 10> count{};
    int sortType = p->getEquipemntItemSortType();
    std::vector<std::pair<SC_EquipmentItem*, SC_Equipment*>> views;
    for (const auto& owned : p->listEquipment()) {
        SC_Equipment* cell = CellOf(owned.get());
        // An owned item without a cell is left out of the mix count and the total as well.
        if (!cell) continue;
        views.emplace_back(owned.get(), cell);
        cell->object()->SetActive(false);
        // Turns the kind into a row from 0 to 5; kinds outside that range take no part in the mix
        // count.
        int t = owned->iItemType - PT::ITEM_TYPE_EQUIPMENT_WEAPON;
        if (t >= 0 && t <= 5) {
            // Grade and code are folded into one column, with six codes to a grade for rows 0 and
            // 3 and four for the rest. In row 1, grade 2 with code 3 lands in 4 * 2 + 3 + 1 = 12
            // and grade 3 with code 0 in 13. Two grades stay apart only while the codes are below
            // that stride.
            int e = (t == 0 || t == 3) ? 6 : 4;
            int column = e * owned->iItemGrade + owned->iItemCode + 1;
            if (column >= 0 && column < 100) ++count[static_cast<size_t>(t)][static_cast<size_t>(column)];
        }
        // Hidden cells are renamed too, so their key is ready when they come back into view.
        cell->object()->setName(SortKey(*owned, sortType));
    }
    if (mixAbleQuestionMark_) mixAbleQuestionMark_->SetActive(false);
    isMix_ = false;
    // Three items of the same kind, grade and code are enough to light the mark. Worn items count
    // too, since the tally is made before they are hidden.
    for (auto& row : count)
        for (int c : row)
            if (c >= 3) isMix_ = true;
    if (isMix_ && mixAbleQuestionMark_) mixAbleQuestionMark_->SetActive(true);
    // Starts from the full number of cells and loses one for each that is hidden below, so it ends
    // as the number the grid shows.
    iTotalCntInInventory_ = static_cast<int>(views.size());
    for (auto& [item, cell] : views) {
        cell->object()->SetActive(true);
        // Worn items stand in their slots and costumes belong to the other sub-panel, so neither
        // takes a cell in the grid.
        if (item->iItemEquiped != PT::UNEQUIPED || PT::IsCostumeKind(item->iItemType)) {
            cell->object()->SetActive(false);
            --iTotalCntInInventory_;
        }
    }
    // Laying out the grid calls RepositionGridUnderSplit, which reads iTotalCntInInventory_; the
    // total must be final by now.
    if (Grid_Character_Inventory_) Grid_Character_Inventory_->Reposition();
}

// Returns the shown cells in name order, the order the grid is set to use. The stable sort keeps
// cells with equal keys in child order.
std::vector<SC_Equipment*> UIManagerMainCharacter::VisibleInventory() const {
    std::vector<SC_Equipment*> out;
    if (!Grid_Character_Inventory_) return out;
    std::vector<qx::Object*> shown;
    // Asks for the cell's own flag and not for its parents', so the list is the same while the tab
    // itself is hidden.
    for (qx::Object* c : Grid_Character_Inventory_->object()->children())
        if (c->activeSelf()) shown.push_back(c);
    std::stable_sort(shown.begin(), shown.end(), [](qx::Object* a, qx::Object* b) { return a->name() < b->name(); });
    for (qx::Object* c : shown)
        if (auto* v = c->GetComponent<SC_Equipment>()) out.push_back(v);
    return out;
}

void UIManagerMainCharacter::RepositionGridUnderSplit() {
    if (!Obj_Character_Inventory_SplitLine_) return;
    int n = iTotalCntInInventory_;
    // The line drops by 140 for each further row of five. Five items give 4 / 5 = 0 and a height
    // of 120, six give 1 and -20. With no items -1 / 5 is cut to 0, so the line stays where one
    // row would put it.
    Obj_Character_Inventory_SplitLine_->setLocalPosition({0, static_cast<float>(260 - 140 - 140 * ((n - 1) / 5))});
}

void UIManagerMainCharacter::Press_Item_Sort_Change() {
    auto* p = DB_PlayerGameData::Ins();
    int t = p->getEquipemntItemSortType();
    // Switches between the two orders; a stored value that is neither is kept as it is.
    if (t == PT::ITEM_SORT_SLOT) t = DB_Item::ITEM_SORT_RARE;
    else if (t == DB_Item::ITEM_SORT_RARE) t = PT::ITEM_SORT_SLOT;
    p->setEquipemntItemSortType(t);
    // The order has to be saved first, because both calls below read it back from the player's
    // data.
    ViewInventoryEquipmentItemEuqip();
    UIManagerMainCharacterItem_LC();
}

// Refreshes the sort button's text and the two summary numbers. A sort type that is neither of the
// two empties the button's label.
void UIManagerMainCharacter::UIManagerMainCharacterItem_LC() {
    TD* td = TD::Ins();
    int t = DB_PlayerGameData::Ins()->getEquipemntItemSortType();
    if (Label_User_Item_Sort_)
        Label_User_Item_Sort_->setText(t == PT::ITEM_SORT_SLOT ? td->ITEM_SORT_SLOT
                                      : t == DB_Item::ITEM_SORT_RARE ? td->ITEM_SORT_RARE
                                                                     : std::string());
    CharacterMainStats();
}

// Takes both numbers fresh from the player's data, so call it after a change of equipment has been
// written there.
void UIManagerMainCharacter::CharacterMainStats() {
    auto* p = DB_PlayerGameData::Ins();
    if (Label_User_MainCharacter_Stat_Attack_)
        Label_User_MainCharacter_Stat_Attack_->setText(" " + std::to_string(p->FinalAttackDamage(true)));
    if (Label_User_MainCharacter_Stat_HP_) Label_User_MainCharacter_Stat_HP_->setText(" " + std::to_string(p->FinalMaxHP()));
}

// Lights the mark of each worn item that can gain a level now and returns whether there is one. It
// also dresses the empty ball slot, so it is needed after changes to that slot even when the
// result is not used.
bool UIManagerMainCharacter::IsEquipmentItemUpgrade() {
    auto* p = DB_PlayerGameData::Ins();
    // The marks are cleared first, since the loop below skips empty slots and would leave an old
    // mark lit on them.
    for (auto& m : upgradeMarks_)
        if (m) m->SetActive(false);
    bool any = false;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        SC_Equipment* v = slot(i);
        SC_EquipmentItem* item = v ? v->getEquipmentItem() : nullptr;
        if (!item) continue;
        int scrolls = 0;
        // The two pets draw on one stock of scrolls, and so do the two accessories. If a level
        // costs 5 and there are 5, both marks of the pair light although only one level can be
        // paid for.
        switch (i) {
            case WEAPON: scrolls = p->getUser_Scroll_Weapon(); break;
            case ARMOR: scrolls = p->getUser_Scroll_Armor(); break;
            case PET_0:
            case PET_1: scrolls = p->getUser_Scroll_Pet(); break;
            case ACC_1:
            case ACC_2: scrolls = p->getUser_Scroll_Accessory(); break;
            case SMARTWATCH: scrolls = p->getUser_Scroll_SmartWatch(); break;
            default: scrolls = p->getUser_Scroll_Ball(); break;
        }
        // The grade picks the level cap from a table, and clamping keeps the index within 0 to 5.
        int g = std::clamp(item->iItemGrade, 0, 5);
        // An item at its grade's cap gets no mark, however many scrolls there are.
        if (item->iItemLevel < DB_Item::GRADE_MAX_LEVEL[static_cast<size_t>(g)] &&
            scrolls >= DB_Item::NEED_UPGRADE_RESOUCES_SCROLL(item->iItemLevel)) {
            if (upgradeMarks_[static_cast<size_t>(i)]) upgradeMarks_[static_cast<size_t>(i)]->SetActive(true);
            any = true;
        }
    }
    // With no ball item worn the slot shows the basic ball's icon and name instead of an empty
    // frame.
    if (SC_Equipment* ball = Equip_Ball(); ball && !ball->getEquipmentItem()) {
        if (auto* icon = ball->Sprite_Icon.get()) {
            icon->setAtlas(DB_Item::ITEM_ICON_BASIC_BALL_ATLAS);
            icon->setSpriteName(DB_Item::ITEM_ICON_BASIC_BALL);
        }
        if (auto* l = ball->Label_Upgrade.get()) l->setText(TD::Ins()->ITEM_BASIC_BALL);
    }
    return any;
}

// ---- the hub's showing and the costume sub-panel ----------------------------------------------------

void UIManagerMainCharacter::Show() {
    // Puts the tab back on its equipment half at once, without the slide of UICharacterState. The
    // figure is set in place before SetWeaponSkin dresses it.
    ShowFigure();
    if (Obj_Character_) Obj_Character_->SetActive(true);
    if (Obj_Skin_) Obj_Skin_->SetActive(false);
    SetWeaponSkin();
    IsEquipmentItemUpgrade();
}

void UIManagerMainCharacter::ShowFigure() {
    HXSkeletonSkin* composer = mainCharacterSkinComposer_.get();
    // The figure component doubles as the sign that the swap was made, so later calls return here.
    if (!composer || composer->object()->GetComponent<UICharacterFigure>()) return;
    // The figure takes the portrait's place the first time the tab shows. Until then the tab
    // stands as the lobby built it at start-up, portrait and all, so a lobby that never opens
    // the tab (the bot's) is the same scene it always was.
    UICharacterFigure::Attach(composer->skeletonAnimation(), 2);
    // The figure's origin is at its feet, so this height is where it stands on the pedestal.
    composer->object()->setLocalPosition({0, kFigureFeetY});
    if (qx::Object* figure = Trs_Character_.get())
        for (const char* name : {"Portrait_Body", "Portrait_Head", "Portrait_FaceAcc", "Portrait_Weapon"})
            if (qx::Object* o = figure->FindChild(name)) scene().Destroy(o);
}

namespace {
void PlayServo() {
    static const char* kServos[] = {"Robot/mechanical_servo_005", "Robot/mechanical_servo_006", "Robot/mechanical_servo_007"};
    // Picks one of the three sounds; the index must stay below 3. The draw comes before the sound
    // manager is looked up, so the shared random sequence moves on equally with or without sound.
    int i = SharedRandom().Range(0, 3);
    if (auto* s = HXManagerSound::Ins()) s->PlaySound_Volume(kServos[i], 2.0f);
}
}  // namespace

// Opens the costume half. Both state fields must be set before UICharacterState runs, as they are
// all it goes by.
void UIManagerMainCharacter::UIManagerSkin() {
    if (UIManagerMain* hub = UIManagerMain::Ins()) hub->ShowSkinBars(true);
    panelState_ = Panel_Character_State::PANEL_CHARACTER_SKIN;
    beforePanelState_ = Panel_Character_State::NON;
    PlayServo();
    UICharacterState();
}

void UIManagerMainCharacter::UIManagerSkinBack() {
    if (UIManagerMain* hub = UIManagerMain::Ins()) hub->ShowSkinBars(false);
    panelState_ = Panel_Character_State::PANEL_CHARACTER_EQUIPMENT;
    // Naming the costume half as the one just left makes UICharacterState slide the figure back
    // and close the costume panel.
    beforePanelState_ = Panel_Character_State::PANEL_CHARACTER_SKIN;
    PlayServo();
    UICharacterState();
}

// Plays the change to the half named in panelState_: one set of parts slides out while the other
// slides in, with touch blocked meanwhile. Both halves are active during the slide, and the
// outgoing one is switched off when its parts arrive.
void UIManagerMainCharacter::UICharacterState() {
    touchBlocked_ = true;
    if (auto* ui = UI_Controller::Ins()) ui->SetTouchBlock();
    std::vector<qx::ObjRef>* outgoing = nullptr;
    std::vector<qx::ObjRef>* incoming = nullptr;
    qx::ObjRef show, hide;
    qx::Object* figure = Trs_Character_.get();
    if (panelState_ == Panel_Character_State::PANEL_CHARACTER_SKIN) {
        if (figure) {
            // The figure is put at its starting point first, so a slide cut short earlier does not
            // shift this one.
            figure->setLocalPosition({0, 0});
            qx::Tween::MoveLocalX(figure, characterSkinPos_.x, 0.3f).SetEase(qx::Ease::InOutSine).SetUpdate(true);
        }
        outgoing = &Trs_Character_UI_, incoming = &Trs_Skin_UI_, show = Obj_Skin_, hide = Obj_Character_;
    } else {
        // With no earlier panel to come from, the figure stays where it is and only the parts
        // move.
        if (figure && beforePanelState_ != Panel_Character_State::NON) {
            figure->setLocalPosition(characterSkinPos_);
            qx::Tween::MoveLocalX(figure, 0, 0.3f).SetEase(qx::Ease::OutBack).SetUpdate(true);
        }
        outgoing = &Trs_Skin_UI_, incoming = &Trs_Character_UI_, show = Obj_Character_, hide = Obj_Skin_;
        // Only a return from the costume half closes it, so the panel is not closed without having
        // been opened.
        if (characterSkin_ && beforePanelState_ == Panel_Character_State::PANEL_CHARACTER_SKIN) characterSkin_->Close();
    }
    if (Obj_Skin_) Obj_Skin_->SetActive(true);
    if (Obj_Character_) Obj_Character_->SetActive(true);
    // The panel opens once it is shown, so the worn costumes' icons are live to centre their lists.
    if (characterSkin_ && panelState_ == Panel_Character_State::PANEL_CHARACTER_SKIN) characterSkin_->Open();
    // Part and target are matched by position, and the loop ends at the shorter list, so a part
    // without a target does not move.
    for (size_t i = 0; i < outgoing->size() && i < targetMovePos_.size(); ++i) {
        qx::Object* part = (*outgoing)[i].get();
        if (!part) continue;
        part->setLocalPosition({0, 0});
        // The panel to hide is a local and is captured by value, as the slide ends long after this
        // method has returned. Several parts may finish and hide the same panel, which changes
        // nothing after the first.
        qx::Tween::MoveLocal(part, targetMovePos_[i], 0.3f).SetEase(qx::Ease::InOutSine).SetUpdate(true).OnComplete([hide] {
            if (qx::Object* h = hide.get()) h->SetActive(false);
        });
    }
    for (size_t i = 0; i < incoming->size() && i < targetMovePos_.size(); ++i) {
        qx::Object* part = (*incoming)[i].get();
        if (!part) continue;
        // The incoming parts start at the places the outgoing ones head for and travel the same
        // path backwards to zero.
        part->setLocalPosition(targetMovePos_[i]);
        // The touch block raised at the top is lifted here, by the incoming parts and not by the
        // outgoing ones. The first part to arrive lifts it and the others repeat the call.
        qx::Tween::MoveLocal(part, {0, 0}, 0.3f).SetEase(qx::Ease::InOutSine).SetUpdate(true).OnComplete([this] {
            touchBlocked_ = false;
            if (auto* ui = UI_Controller::Ins()) ui->DissmissTouchBlock();
        });
    }
}

// ---- consumables -------------------------------------------------------------------------------

void UIManagerMainCharacter::RefreshEtc(const std::vector<std::pair<int, int>>& viewsAndCounts) {
    // One code per view index, in the order in which BuildEquipmentPanel makes the views.
    static const int kCodes[12] = {DB_Item::ITEM_TYPE_SCROLL_WEAPON,     DB_Item::ITEM_TYPE_SCROLL_ARMOR,
                                   DB_Item::ITEM_TYPE_SCROLL_ACCESSORY,  DB_Item::ITEM_TYPE_SCROLL_PET,
                                   DB_Item::ITEM_TYPE_SCROLL_SMARTWATCH, DB_Item::ITEM_TYPE_SCROLL_BALL,
                                   DB_Item::ITEM_TYPE_RESURRECTION_KIT,  DB_Item::ITEM_TYPE_SILVER_KEY,
                                   DB_Item::ITEM_TYPE_GOLD_KEY,          DB_Item::ITEM_TYPE_SILVER_KEY_PIECE,
                                   DB_Item::ITEM_TYPE_RANDOM_SCROLL_PIECE, DB_Item::ITEM_TYPE_GEM_PIECE};
    for (auto [index, count] : viewsAndCounts) {
        // Skips an index that has no view, which also keeps it inside kCodes, as the panel makes
        // twelve views.
        if (index < 0 || index >= static_cast<int>(etcViews_.size())) continue;
        SC_EtcItem* v = etcViews_[static_cast<size_t>(index)].get();
        if (!v) continue;
        // A consumable with none left is hidden, but Init still runs so that its stored count
        // drops to zero too.
        v->object()->SetActive(count > 0);
        v->Init(DB_Item::getItemEtc(kCodes[index]), count, false);
    }
    // Laid out once, after the whole batch has been switched on or off.
    if (Grid_Character_Scroll_) Grid_Character_Scroll_->Reposition();
}

// Updates only the six scroll views; the others keep the count from their own refresh. The first
// number of each pair is the view index.
void UIManagerMainCharacter::EtcItem_Scroll() {
    auto* p = DB_PlayerGameData::Ins();
    RefreshEtc({{0, p->getUser_Scroll_Weapon()}, {1, p->getUser_Scroll_Armor()}, {2, p->getUser_Scroll_Accessory()},
                {3, p->getUser_Scroll_Pet()}, {4, p->getUser_Scroll_SmartWatch()}, {5, p->getUser_Scroll_Ball()}});
}
// The kits have a single view, number 6.
void UIManagerMainCharacter::EtcItem_ResurrectionKit() { RefreshEtc({{6, DB_PlayerGameData::Ins()->getResurectionKit()}}); }
// Silver keys are view 7 and gold keys view 8.
void UIManagerMainCharacter::EtcItem_Key() {
    auto* p = DB_PlayerGameData::Ins();
    RefreshEtc({{7, p->getSilverKey()}, {8, p->getGoldKey()}});
}
// Views 9 to 11 hold the pieces: silver key, random scroll and gem.
void UIManagerMainCharacter::EtcPiece() {
    auto* p = DB_PlayerGameData::Ins();
    RefreshEtc({{9, p->getSilverKeyPiece()}, {10, p->getUserRandomScrollPiece()}, {11, p->getGemPiece()}});
}
