// The lobby's character tab: the eight equipment slots, the inventory grid with its two sort
// orders, the attack and hit-point summary, the upgrade marks, the lobby figure with its pets,
// the switch to the costume sub-panel, the consumables list, the talent panel and the lobby's
// left column of event buttons; and the holder through which the lobby reaches the item,
// consumable and merge popups and the costume panel. It persists nothing: every value shown is
// read from the profile again whenever it changes.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/HXSkeletonSkin.h"
#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/SC_EquipmentItem.h"

class SC_Equipment;
class SC_EtcItem;
class SC_Talent_Slot;
class PopUpMainCharacterEquipmentInfo;
class PopUpMainCharacterEtcItemInfo;
class PopUpMainCharacterEquipmentMix;
class SC_Character_Skin;

class UIManagerMainCharacter : public qx::Behaviour {
public:
    enum class Panel_Character_State { NON = -1, PANEL_CHARACTER_EQUIPMENT = 0, PANEL_CHARACTER_SKIN = 1 };
    // Slot order of the snapshot and the upgrade marks.
    enum SlotIndex { WEAPON = 0, ARMOR, PET_0, PET_1, ACC_1, ACC_2, SMARTWATCH, BALL, SLOT_COUNT };

    static UIManagerMainCharacter* Ins();
    // Builds the tab and its popups under parent (the hub's character panel, or the UI root).
    static UIManagerMainCharacter* Build(qx::Scene& scene, qx::Object* parent);

    void Awake() override;
    // The popups go with the tab.
    void OnDestroy() override;

    // ---- equipment ------------------------------------------------------------------------
    const int EQUIP = 0, EQUIP_LEFT = 1, EQUIP_RIGHT = 2;
    std::array<qx::Ref<SC_Equipment>, SLOT_COUNT> slots;
    SC_Equipment* slot(int i) const;
    SC_Equipment* Equip_Weapon() const { return slot(WEAPON); }
    SC_Equipment* Equip_Armor() const { return slot(ARMOR); }
    SC_Equipment* Equip_Pet_0() const { return slot(PET_0); }
    SC_Equipment* Equip_Pet_1() const { return slot(PET_1); }
    SC_Equipment* Equip_Acc_1() const { return slot(ACC_1); }
    SC_Equipment* Equip_Acc_2() const { return slot(ACC_2); }
    SC_Equipment* Equip_SmartWatch() const { return slot(SMARTWATCH); }
    SC_Equipment* Equip_Ball() const { return slot(BALL); }
    std::array<qx::ObjRef, SLOT_COUNT> upgradeMarks;
    qx::ObjRef trs_LeftPet, trs_RightPet;
    qx::Ref<HXSkeletonSkin> mainCharacterSkinComposer;

    void EquipmentItemEquip(SC_EquipmentItem* item, int equipType);
    void EquipmentItemUnEquip(SC_EquipmentItem* item);
    void EquipMainCharacterPet(SC_EquipmentItem* item);
    void UnEquipMainCharacterPet(SC_EquipmentItem* item);
    // After one accessory slot cleared the shared accessory fields, the accessory still worn
    // writes its bonuses again.
    void ReapplyAccessories();
    void SetWeaponSkin();

    // ---- inventory --------------------------------------------------------------------------
    qx::Ref<qx::UIGrid> Grid_Character_Inventory;
    qx::ObjRef Obj_Character_Inventory_SplitLine;
    qx::ObjRef mixAbleQuestionMark;
    bool isMix = false;
    int iTotalCntInInventory = 0;
    qx::Ref<qx::UILabel> Label_User_Item_Sort, Label_User_MainCharacter_Stat_Attack, Label_User_MainCharacter_Stat_HP;
    qx::Ref<qx::UILabel> Label_Character, Label_Character_Item_Collection, Label_Character_Item_Mix;
    // The inventory cell showing an owned item; null when it has none.
    SC_Equipment* CellOf(const SC_EquipmentItem* item) const;
    void InventoryItemShown(SC_EquipmentItem* item, bool isNewEffect);
    void InventoryItemRemoved(const SC_EquipmentItem* item);
    void InventoryCleared();
    void ViewInventoryEquipmentItemEuqip();
    void Press_Item_Sort_Change();
    void UIManagerMainCharacterItem_LC();
    void CharacterMainStats();
    bool IsEquipmentItemUpgrade();
    void RepositionGridUnderSplit();
    // The inventory grid's name of a cell for a sort order ("" for an unknown order).
    static std::string SortKey(const SC_EquipmentItem& item, int sortType);
    // The visible inventory cells in the grid's order.
    std::vector<SC_Equipment*> VisibleInventory() const;

    // ---- costume sub-panel switch ------------------------------------------------------------
    qx::Ref<SC_Character_Skin> characterSkin;
    qx::ObjRef Obj_Character, Obj_Skin, Trs_Character;
    std::vector<qx::ObjRef> Trs_Character_UI, Trs_Skin_UI;
    Panel_Character_State panelState = Panel_Character_State::PANEL_CHARACTER_EQUIPMENT;
    Panel_Character_State beforePanelState = Panel_Character_State::NON;
    const qx::Vec2 characterSkinPos{-155, 0};
    const std::array<qx::Vec2, 4> targetMovePos{qx::Vec2{-720, 0}, qx::Vec2{720, 0}, qx::Vec2{0, 2000}, qx::Vec2{0, -2000}};
    void Show();  // the hub shows the character panel
    // The skeletal figure dressed by the composer, put in the portrait's place on the first show.
    void ShowFigure();
    static constexpr float kFigureFeetY = -128.0f;
    void UIManagerSkin();
    void UIManagerSkinBack();
    void UICharacterState();
    // Touches are blocked from the start of a slide until an incoming part arrives.
    bool touchBlocked = false;

    // ---- consumables ---------------------------------------------------------------------------
    std::vector<qx::Ref<SC_EtcItem>> etcViews;  // the twelve, in the table's order
    qx::Ref<qx::UIGrid> Grid_Character_Scroll;
    void EtcItem_Scroll();
    void EtcItem_ResurrectionKit();
    void EtcItem_Key();
    void EtcPiece();

    // ---- talent panel ------------------------------------------------------------------------
    qx::ObjRef Obj_Talent;  // the talent panel's root (a tab of its own in the hub)
    std::array<qx::Ref<SC_Talent_Slot>, 9> talentSlot;
    qx::ObjRef Button_Talent_Upgrade, Obj_Talent_Not_Enought_Upgrade_Level, Obj_Talent_All_Upgrade_Complete, Obj_Talent_Mark;
    qx::Ref<qx::UILabel> Label_Main_Talent, Label_Main_Talent_Title;
    std::array<qx::Ref<qx::UILabel>, 2> Label_Talent_Not_Enought_Upgrade_Level, Label_Main_Upgrade_Talent,
        Label_Main_Talent_Upgrade_Button, Label__Talent_All_Upgrade_Complete;
    std::vector<qx::Ref<qx::UILabel>> Label_Main_Talent_Upgrade_Button_Price;
    int needUpgradeCoin = 0;
    bool isTalentUpgrade = false;
    void Init_Talent();
    void UIMangerMainCharacterTalent_LC();
    void PressTalentUpgrade();
    void InfomationDewind();

    // ---- left column -------------------------------------------------------------------------
    qx::Ref<qx::UIGrid> Grid_LeftButton;
    qx::ObjRef Obj_Talent_Supply_Time_Reward, Obj_Talent_Supply_Time_Reward_Mark, Obj_Pakage, Obj_Pakage_Mark,
        Obj_FirstBuyReward, Obj_FirstBuyReward_Mark, Obj_Daily_Attendance_Check_Btn, Obj_Daily_Attendance_Check_Btn_Mark,
        Obj_PopUpADFree_Btn, Obj_ADFree_Mark, Obj_NewCharacterSkinMark, Obj_PakagePopup, Obj_PopupFirstBuyReward;
    // Each button's caption, in the column's order: supply, packages, first gift, check-in, no ads.
    std::array<qx::Ref<qx::UILabel>, 5> Label_LeftButton;
    void InitLeftButton();
    void LeftButton_LC();
    void Show_ADFree();
    void PressPopupSupplyTimerRewardShow();
    void PopupSupplyTimerRewardShow();
    void Show_Daily_Attendance_Check();
    void Show_Pakage();
    void Show_FirstBuyReward();

    // ---- popups held for the lobby -------------------------------------------------------------
    qx::Ref<PopUpMainCharacterEquipmentInfo> popUpMainCharacterEquipmentInfo;
    qx::Ref<PopUpMainCharacterEtcItemInfo> popUpMainCharacterEtcItemInfo;
    qx::Ref<PopUpMainCharacterEquipmentMix> popupEquipmentMix;
    qx::ObjRef Obj_Popups;  // their common root

private:
    void BuildEquipmentPanel(qx::Scene& scene, qx::Object* root);
    void BuildTalentPanel(qx::Scene& scene, qx::Object* root);
    void BuildLeftColumn(qx::Scene& scene, qx::Object* root);
    void RefreshEtc(const std::vector<std::pair<int, int>>& viewsAndCounts);
    std::map<const SC_EquipmentItem*, qx::ObjRef> cells_;
};
