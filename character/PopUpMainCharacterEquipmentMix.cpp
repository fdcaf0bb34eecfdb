/*
 * Runs the popup in which three equal pieces of equipment are merged into one piece of the next
 * grade. Build lays out two faces under one root: the selection with three material slots and a
 * sorted grid of owned items, and the result face. Open fills the grid with copies of the
 * inventory, and taps on cells or slots go through SelectEquipemntItem, which keeps the slots
 * filled from the left. A mix builds the result item and shows it, and the routine TouchCheck
 * changes the player's inventory only after its timed part. The next touch then clears and reopens
 * the selection, so the grid is rebuilt from the changed inventory.
 */
#include "character/PopUpMainCharacterEquipmentMix.h"

#include <algorithm>
#include <string>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "character/CharacterSpend.h"
#include "character/CharacterWidgets.h"
#include "character/SC_Equipment.h"
#include "character/UIManagerMainCharacter.h"
#include "core/HXManagerSound.h"
#include "core/SC_PopupMessage.h"
#include "engine/input/input.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace PT = ProfileTables;

namespace {
int KindIndex(const SC_EquipmentItem& item) { return item.iItemType - PT::ITEM_TYPE_EQUIPMENT_WEAPON; }
// Guards the row index into sameItemCount_. Kinds outside 0 to 5 are still listed in the grid, but
// they are not counted or marked.
bool SixKinds(const SC_EquipmentItem& item) { return KindIndex(item) >= 0 && KindIndex(item) <= 5; }
// How many item codes one grade spans for the kind. Columns stay distinct only while iItemCode is
// below this number, so a kind that gains codes needs a larger value here.
int Codes(const SC_EquipmentItem& item) { return (KindIndex(item) == 0 || KindIndex(item) == 3) ? 6 : 4; }
// Flattens grade and code into one number starting at 1. For kind index 0, grade 2 and code 3 give
// 2 * 6 + 3 + 1 = 16; for kind index 1 the same pair gives 2 * 4 + 3 + 1 = 12.
int Column(const SC_EquipmentItem& item) { return item.iItemGrade * Codes(item) + item.iItemCode + 1; }
// Decides whether two pieces can be mixed together. Level, equip state and identifier are left out
// on purpose of the comparison, so a worn level 9 piece matches a spare level 1 piece.
bool Same(const SC_EquipmentItem& a, const SC_EquipmentItem& b) {
    return a.iItemType == b.iItemType && a.iItemGrade == b.iItemGrade && a.iItemCode == b.iItemCode;
}
// Makes a label with a fixed box whose text shrinks to fit. The height allows one line (size 24
// gives 36), so callers that need two lines call setSize again afterwards.
qx::UILabel* Text(qx::Scene& scene, const char* name, qx::Object* parent, qx::Vec2 pos, int size, int w,
                  qx::Color c = qx::Color::Bytes(70, 55, 40)) {
    auto* l = uibuild::Label(scene, name, parent, "", pos, size, 12);
    l->setOverflow(qx::TextOverflow::ShrinkContent);
    l->setSize(w, size + 12);
    l->color = c;
    return l;
}
}  // namespace

// Creates the whole popup once. The callback passed to Popup hides it only while sequenceRunning()
// is false, so a mix in progress can't be closed that way.
PopUpMainCharacterEquipmentMix* PopUpMainCharacterEquipmentMix::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UILabel* title = nullptr;
    qx::Object* root = charui::Popup(scene, "PopUpMainCharacterEquipmentMix", parent, 54, 680, 1120, &title, [] {
        if (auto* tab = UIManagerMainCharacter::Ins())
            if (auto* m = tab->popupEquipmentMix().get(); m && !m->sequenceRunning()) m->Hide();
    });
    // The list and the selection are built when the popup opens, so the behaviour comes first
    // in the object's order and its OnEnable finds the widgets below.
    auto* self = root->AddComponent<PopUpMainCharacterEquipmentMix>();
    self->titleLabel_ = title;
    // The popup's text is a sentence: it gets two lines under the header.
    self->Label_Item_Mix_ = Text(scene, "Label_Item_Mix", root, {0, 475}, 24, 600);
    self->Label_Item_Mix_->setSize(600, 64);
    self->sameItemCount_.assign(10, std::vector<int>(100, 0));

    // What hangs under this node disappears together when the result face is shown. The bottom
    // button has its own node because it is switched separately.
    qx::Object* selection = uibuild::Node(scene, "Selection", root);
    self->EquipmentMixObjs_.push_back(selection);
    for (int i = 0; i < 3; ++i) {
        // The slots sit at x -180, 0 and 180. The callback looks its slot up by index when tapped,
        // as the view is stored only after ItemView returns; a tap on an empty slot does nothing.
        SC_Equipment* m = charui::ItemView(scene, "Material_" + std::to_string(i), selection, {-180.0f + 180.0f * static_cast<float>(i), 365}, 10,
                                           [self, i] {
                                               if (SC_Equipment* v = self->materialEquipments_[static_cast<size_t>(i)].get();
                                                   v && v->getEquipmentItem())
                                                   self->SelectEquipemntItem(v);
                                           });
        m->emptyIcon = "slot_empty_merge";  // a place for one of the three
        m->Reset();
        self->materialEquipments_[static_cast<size_t>(i)] = m;
    }
    uibuild::Sprite(scene, "List_Box", selection, "panel_slot", {0, -40}, 620, 640, 3);
    qx::Object* gridObj = uibuild::Node(scene, "Grid_EquipmentMixInventory", selection, {-240, 210});
    auto* grid = gridObj->AddComponent<qx::UIGrid>();
    // Cells are ordered by object name, so the names given in Open are sort keys and not just
    // labels.
    grid->sorting = qx::UIGrid::Sorting::Alphabetic;
    grid->cellWidth = 120;
    grid->cellHeight = 125;
    grid->maxPerLine = 5;
    self->Grid_EquipmentMixInventory_ = grid;

    qx::Object* bottom = uibuild::Node(scene, "EqupmentMixBotUnderUI", root, {0, -450});
    self->EqupmentMixBotUnderUI_ = bottom;
    qx::UILabel* l = nullptr;
    self->Obj_EquipmentItemButton_ = charui::Button(scene, "Button_Item_Mix", bottom, "btn_orange", {0, 0}, 260, 96, 6,
                                                   [self] { self->EquipmentItemMix(); }, &l, 32);
    self->Label_Button_Item_Mix_ = l;

    qx::Object* result = uibuild::Node(scene, "targetEquipmentsResultObject", root);
    self->targetEquipmentsResultObject_ = result;
    self->resultRoot_ = result;
    // The first three places show the materials in a row; the fourth, left of the arrow, shows the
    // first material again as the "before" picture beside the result at x 150.
    const qx::Vec2 places[4] = {{-180, 380}, {0, 380}, {180, 380}, {-150, 170}};
    for (int i = 0; i < 4; ++i)
        self->targetEquipments_[static_cast<size_t>(i)] =
            charui::ItemView(scene, "Target_" + std::to_string(i), result, places[i], 10, nullptr);
    uibuild::Sprite(scene, "Arrow", result, "triangle", {0, 170}, 60, 50, 10, qx::Color::Bytes(255, 170, 40))->object()->setLocalRotation(-90);
    self->targetEquipmentsResult_.emplace_back(charui::ItemView(scene, "Result", result, {150, 170}, 10, nullptr));
    self->Label_EquipmentItemMix_Success_ = Text(scene, "Label_EquipmentItemMix_Success", result, {0, 60}, 34, 560, qx::Color::Bytes(172, 70, 0));
    self->Label_EquipmentItem_Name_ = Text(scene, "Label_EquipmentItem_Name", result, {0, 0}, 30, 560);
    self->Label_EquipmentItem_Grade_ = Text(scene, "Label_EquipmentItem_Grade", result, {0, -45}, 24, 560);
    // The row names take two lines where a language needs them (left of the two values).
    self->Label_MaxLevel_ = Text(scene, "Label_MaxLevel", result, {-150, -120}, 26, 260);
    self->Label_MaxLevel_->setSize(260, 62);
    self->Label_BeforeMaxLevel_ = Text(scene, "Label_BeforeMaxLevel", result, {40, -120}, 26, 120);
    self->Label_NowMaxLevel_ = Text(scene, "Label_NowMaxLevel", result, {200, -120}, 26, 120);
    self->Label_Option_ = Text(scene, "Label_Option", result, {-150, -184}, 26, 260);
    self->Label_Option_->setSize(260, 62);
    self->Label_BeforeOption_ = Text(scene, "Label_BeforeOption", result, {40, -180}, 26, 120);
    self->Label_NowOption_ = Text(scene, "Label_NowOption", result, {200, -180}, 26, 120);
    uibuild::Label(scene, "Arrow_Level", result, ">", {120, -120}, 26, 12)->color = qx::Color::Bytes(70, 55, 40);
    uibuild::Label(scene, "Arrow_Option", result, ">", {120, -180}, 26, 12)->color = qx::Color::Bytes(70, 55, 40);
    self->Label_Tap_Exit_ = Text(scene, "Label_Tap_Exit", result, {0, -320}, 26, 560);
    // The result face starts hidden, and EquipmentItemMix switches it on.
    result->SetActive(false);
    return self;
}

// Sets the texts of the selection face and the title. Open calls it each time it fills the grid;
// the result face gets its texts in EquipmentItemMixStart.
void PopUpMainCharacterEquipmentMix::PopUpMainCharacterEquipmentMix_LC() {
    TD* td = TD::Ins();
    if (Label_Item_Mix_) Label_Item_Mix_->setText(td->MENU_EQUIPMENTITEM_MIX);
    if (titleLabel_) titleLabel_->setText(td->ITEM_MIX);
    if (Label_Button_Item_Mix_) Label_Button_Item_Mix_->setText(td->MENU_MIX);
}

// Shows the selection face and appends a cell for each item that can be mixed. It does not remove
// earlier cells, so Clear has to run before it is called again, or the items would be listed
// twice.
void PopUpMainCharacterEquipmentMix::Open() {
    if (!Grid_EquipmentMixInventory_) return;  // still being built
    if (EqupmentMixBotUnderUI_) EqupmentMixBotUnderUI_->SetActive(true);
    for (auto& o : EquipmentMixObjs_)
        if (o) o->SetActive(true);
    if (targetEquipmentsResultObject_) targetEquipmentsResultObject_->SetActive(false);
    if (Obj_EquipmentItemButton_) Obj_EquipmentItemButton_->SetActive(false);
    sameItemCount_.assign(10, std::vector<int>(100, 0));
    auto* p = DB_PlayerGameData::Ins();
    for (const auto& owned : p->listEquipment()) {
        const SC_EquipmentItem& it = *owned;
        // A mix raises the grade by one, so pieces whose next grade would pass the maximum are
        // left out, as are costumes.
        if (it.iItemGrade + 1 > DB_Item::ITEM_TYPE_EQUIPMENT_GRADE_MAX || PT::IsCostumeKind(it.iItemType)) continue;
        // The callback has to exist before the cell it refers to. It holds this shared reference,
        // which is filled in once ItemView has returned.
        auto ref = std::make_shared<qx::Ref<SC_Equipment>>();
        SC_Equipment* cell = charui::ItemView(scene(), "cell", Grid_EquipmentMixInventory_->object(), {0, 0}, 10, [this, ref] {
            if (SC_Equipment* v = ref->get()) SelectEquipemntItem(v);
        });
        *ref = cell;
        // The name starts with the kind, which groups the cells by kind in the alphabetic order.
        std::string name = std::to_string(it.iItemType + 5);
        if (SixKinds(it)) {
            int col = Column(it);
            if (col >= 0 && col < 100) ++sameItemCount_[static_cast<size_t>(KindIndex(it))][static_cast<size_t>(col)];
            // Subtracting the column from 1000000 puts higher grades and codes first: column 16
            // gives 999984 and column 1 gives 999999. The results have equal length, so comparing
            // them as text gives the numeric order.
            name += std::to_string(1000000 - it.iItemGrade * Codes(it) - it.iItemCode - 1);
        }
        cell->object()->setName(name);
        // The cell keeps its own copy, not a pointer into the inventory. The constructor takes
        // grade and code one higher than the fields hold, hence the + 1. The identifier is passed
        // along because selection uses it to tell equal pieces apart.
        cell->Keep(std::make_shared<SC_EquipmentItem>(it.iItemEquiped, it.iItemType, it.iItemGrade + 1, it.iItemCode + 1,
                                                      it.iItemLevel, it.getIdentifier()));
        cell->Init(cell->getEquipmentItem(), false);
        listEquipmentMix_.emplace_back(cell);
    }
    // A second pass is needed because the counts are complete only after every item has been
    // listed.
    for (auto& ref : listEquipmentMix_) {
        SC_Equipment* cell = ref.get();
        if (!cell || !cell->getEquipmentItem()) continue;
        const SC_EquipmentItem& it = *cell->getEquipmentItem();
        if (!SixKinds(it)) continue;
        int col = Column(it);
        // Three or more equal pieces are enough for a mix, so each of them gets the mark.
        if (col >= 0 && col < 100 && sameItemCount_[static_cast<size_t>(KindIndex(it))][static_cast<size_t>(col)] >= 3) {
            if (cell->Obj_Mark) cell->Obj_Mark->SetActive(true);
            // The leading "0" moves mixable cells to the front of the grid. This has to happen
            // before Reposition, which lays the cells out by name.
            cell->object()->setName("0" + cell->object()->name());
        }
    }
    Grid_EquipmentMixInventory_->Reposition();
    PopUpMainCharacterEquipmentMix_LC();
}

// Empties the material slots and removes the grid cells. The list is emptied too, so that Open
// starts from nothing.
void PopUpMainCharacterEquipmentMix::Clear() {
    EquipmentReset();
    for (auto& ref : listEquipmentMix_)
        if (SC_Equipment* v = ref.get()) {
            v->object()->SetActive(false);
            scene().Destroy(v->object());
        }
    listEquipmentMix_.clear();
}

void PopUpMainCharacterEquipmentMix::EquipmentReset() {
    for (auto& m : materialEquipments_)
        if (m) m->Reset();
}

// Handles taps on both grid cells and material slots: a new piece goes into the first free slot,
// and a piece already chosen is taken out. The slots have no gaps, so a filled third slot means
// that all three are filled.
void PopUpMainCharacterEquipmentMix::SelectEquipemntItem(SC_Equipment* view) {
    if (!view || !view->getEquipmentItem()) return;
    const SC_EquipmentItem& tapped = *view->getEquipmentItem();
    SC_Equipment* first = materialEquipments_[0].get();
    // The first slot fixes what can be mixed. A tap on a different piece returns before anything
    // on screen is changed.
    if (first && first->getEquipmentItem() && !Same(*first->getEquipmentItem(), tapped)) return;
    if (Obj_EquipmentItemButton_) Obj_EquipmentItemButton_->SetActive(false);
    auto itemOf = [this](int i) { return materialEquipments_[static_cast<size_t>(i)]->getEquipmentItem(); };
    auto put = [this](int i, const SC_EquipmentItem& item) {
        SC_Equipment* slot = materialEquipments_[static_cast<size_t>(i)].get();
        slot->Keep(std::make_shared<SC_EquipmentItem>(item));
        slot->Init(slot->getEquipmentItem(), false);
    };
    // With three pieces chosen, a fourth equal one matches no identifier and finds no free slot,
    // so the loop ends without a change and the button is switched on again below.
    for (int i = 0; i < 3; ++i) {
        SC_EquipmentItem* held = itemOf(i);
        if (!held) {
            put(i, tapped);
            break;
        }
        // Compared by identifier, since equal pieces would all pass Same. Taking out the first
        // piece empties all three slots; taking out the second moves the third down, so A, B, C
        // becomes A, C and an empty slot.
        if (held->getIdentifier() == tapped.getIdentifier()) {
            if (i == 0) {
                EquipmentReset();
            } else if (i == 1) {
                SC_EquipmentItem* third = itemOf(2);
                std::shared_ptr<SC_EquipmentItem> keep = third ? std::make_shared<SC_EquipmentItem>(*third) : nullptr;
                materialEquipments_[1]->Reset();
                if (keep) {
                    put(1, *keep);
                    materialEquipments_[2]->Reset();
                }
            } else {
                materialEquipments_[2]->Reset();
            }
            break;
        }
    }
    // From here on only the slots are read: tapped may belong to a slot that was reset above.
    if (Obj_EquipmentItemButton_) Obj_EquipmentItemButton_->SetActive(itemOf(2) != nullptr);
    // Checks and locks are cleared first and then rebuilt from the slots. With no material left,
    // nothing is locked and each piece can be chosen again.
    for (auto& ref : listEquipmentMix_) {
        SC_Equipment* cell = ref.get();
        if (!cell) continue;
        if (cell->Obj_Check) cell->Obj_Check->SetActive(false);
        if (cell->Obj_Lock) cell->Obj_Lock->SetActive(false);
    }
    for (int i = 0; i < 3; ++i) {
        SC_EquipmentItem* m = itemOf(i);
        if (!m) continue;
        for (auto& ref : listEquipmentMix_) {
            SC_Equipment* cell = ref.get();
            if (!cell || !cell->getEquipmentItem()) continue;
            const SC_EquipmentItem& it = *cell->getEquipmentItem();
            if (it.getIdentifier() == m->getIdentifier() && cell->Obj_Check) cell->Obj_Check->SetActive(true);
            if (!Same(it, *m) && cell->Obj_Lock) cell->Obj_Lock->SetActive(true);
        }
    }
}

// The bottom node's active state also works as a latch: it is switched off on the first press, so
// a second press returns early and can't start another mix.
void PopUpMainCharacterEquipmentMix::EquipmentItemMix() {
    if (charspend::RefusedOffline()) return;
    if (!EqupmentMixBotUnderUI_ || !EqupmentMixBotUnderUI_->activeSelf()) return;
    EqupmentMixBotUnderUI_->SetActive(false);
    if (!materialEquipments_[2]->getEquipmentItem()) return;
    for (auto& o : EquipmentMixObjs_)
        if (o) o->SetActive(false);
    if (targetEquipmentsResultObject_) targetEquipmentsResultObject_->SetActive(true);
    EquipmentItemMixStart();
}

// Builds the result item and fills the result face, then starts the routine that changes the
// inventory. Nothing is added or removed in this method.
void PopUpMainCharacterEquipmentMix::EquipmentItemMixStart() {
    SC_EquipmentItem* m[3] = {materialEquipments_[0]->getEquipmentItem(), materialEquipments_[1]->getEquipmentItem(),
                              materialEquipments_[2]->getEquipmentItem()};
    if (!m[0] || !m[1] || !m[2]) {
        if (auto* box = SC_PopupMessage::Ins())
            box->ShowPopup("Error", "Error Code : 1004\n\nPlease contact the cafe", SC_PopupMessage::PopupMessageType::OK, nullptr);
        return;
    }
    // The result takes over the equip state of a worn material. If several are worn, the last one
    // in slot order decides; if none is, the first material's state stays.
    int state = m[0]->iItemEquiped;
    for (SC_EquipmentItem* x : m)
        if (x->iItemEquiped == PT::EQUIPED || x->iItemEquiped == PT::EQUIPED_LEFT || x->iItemEquiped == PT::EQUIPED_RIGHT)
            state = x->iItemEquiped;
    // The highest level is carried over, not the sum: levels 3, 7 and 5 give 7.
    int level = std::max({m[0]->iItemLevel, m[1]->iItemLevel, m[2]->iItemLevel});
    // The result view keeps copies: it is shown again later, after the materials are gone.
    for (int i = 0; i < 4; ++i) {
        SC_Equipment* v = targetEquipments_[static_cast<size_t>(i)].get();
        v->Keep(std::make_shared<SC_EquipmentItem>(*m[i == 3 ? 0 : i]));
        v->Init(v->getEquipmentItem(), false);
    }
    int g = m[0]->iItemGrade;
    // The constructor takes grade and code plus one, so g + 2 is one grade above the materials and
    // the code stays the same. Materials with grade field 1 pass 3 here and give grade field 2.
    auto result = std::make_shared<SC_EquipmentItem>(state, m[0]->iItemType, g + 2, m[0]->iItemCode + 1, level);
    TD* td = TD::Ins();
    if (Label_EquipmentItemMix_Success_) Label_EquipmentItemMix_Success_->setText(td->MENU_MIX_SUCCESS);
    if (Label_EquipmentItem_Name_) Label_EquipmentItem_Name_->setText(result->GetItemName());
    if (Label_EquipmentItem_Grade_) Label_EquipmentItem_Grade_->setText(result->GetItemGrade());
    if (Label_MaxLevel_) Label_MaxLevel_->setText(td->MAXIUM_LEVEL);
    // These two numbers follow 10 x (grade + 1) and 10 x (grade + 2), not the level caps.
    if (Label_BeforeMaxLevel_) Label_BeforeMaxLevel_->setText(std::to_string(10 * (g + 1)));
    // For g = 1 the two labels read 20 and 30.
    if (Label_NowMaxLevel_) Label_NowMaxLevel_->setText("[55ff55]" + std::to_string(10 * (g + 2)));
    if (Label_Option_) Label_Option_->setText(result->GetMainOptionType());
    if (Label_BeforeOption_) Label_BeforeOption_->setText(m[0]->GetMainOptionValue());
    if (Label_NowOption_) Label_NowOption_->setText("[55ff55]" + result->GetMainOptionValue());
    if (Label_Tap_Exit_) Label_Tap_Exit_->setText(td->TAP_EXIT);
    for (auto& v : targetEquipmentsResult_)
        if (v) {
            v->Keep(result);
            v->Init(result.get(), false);
        }
    // Held from here until the routine has updated the inventory, which then resets it.
    result_ = result;
    StartRoutine(TouchCheck(result));
}

// Plays the timed part, updates the inventory and waits for a touch. The result is passed by
// value, so the routine's own share keeps the item alive after result_ is reset.
qx::Routine PopUpMainCharacterEquipmentMix::TouchCheck(std::shared_ptr<SC_EquipmentItem> result) {
    running_ = true;
    co_await qx::WaitSeconds(0.2f);
    if (auto* s = HXManagerSound::Ins()) s->PlaySound("Stage/Harp_Increase_1");
    co_await qx::WaitSeconds(2.3f);
    if (auto* s = HXManagerSound::Ins()) s->PlaySound("UI_New/sound_monster_fusion_complete");
    co_await qx::WaitSeconds(2.0f);

    // Copies taken from the slots, so the pointers used below do not depend on the slot views
    // across the next wait.
    std::vector<SC_EquipmentItem> materials;
    for (auto& m : materialEquipments_)
        if (m && m->getEquipmentItem()) materials.push_back(*m->getEquipmentItem());
    auto* tab = UIManagerMainCharacter::Ins();
    // Worn materials are taken off before they are removed. The result, added after the wait,
    // already carries the equip state chosen in EquipmentItemMixStart.
    for (SC_EquipmentItem& m : materials)
        if (m.iItemEquiped != PT::UNEQUIPED && tab) tab->EquipmentItemUnEquip(&m);
    co_await qx::WaitSeconds(0.1f);

    auto* p = DB_PlayerGameData::Ins();
    p->AddEquipmentItemFromGetting(*result);
    std::vector<const SC_EquipmentItem*> gone;
    // These pointers refer to elements of materials, which must not grow or be cleared until
    // SubEquipmentItem has returned.
    for (const SC_EquipmentItem& m : materials) gone.push_back(&m);
    p->SubEquipmentItem(gone);
    result_.reset();
    if (tab) tab->ViewInventoryEquipmentItemEuqip();

    // Polls about every 0.01 seconds. Touches that ended during the roughly 4.6 seconds before are
    // not seen, but a finger still held down counts at once.
    for (;;) {
        bool touched = qx::Input::Of(scene()).touchCount() > 0;
        if (touched) {
            if (EqupmentMixBotUnderUI_) EqupmentMixBotUnderUI_->SetActive(true);
            EquipmentItemMixExit();
        }
        // Also runs in the round that saw the touch, after the selection has been rebuilt, which
        // is why the break comes below it.
        if (tab) tab->InitLeftButton();
        if (touched) break;
        co_await qx::WaitSeconds(0.01f);
    }
    running_ = false;
}

// Clear must come first: it drops the used materials and old cells, and Open then lists the
// inventory as it is after the mix, including the new piece if it can be mixed again.
void PopUpMainCharacterEquipmentMix::EquipmentItemMixExit() {
    Clear();
    Open();
}
