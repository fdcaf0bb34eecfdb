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
    int EQUIP() const { return EQUIP_; }
    int EQUIP_LEFT() const { return EQUIP_LEFT_; }
    int EQUIP_RIGHT() const { return EQUIP_RIGHT_; }
    SC_Equipment* slot(int i) const;
    SC_Equipment* Equip_Weapon() const { return slot(WEAPON); }
    SC_Equipment* Equip_Armor() const { return slot(ARMOR); }
    SC_Equipment* Equip_Pet_0() const { return slot(PET_0); }
    SC_Equipment* Equip_Pet_1() const { return slot(PET_1); }
    SC_Equipment* Equip_Acc_1() const { return slot(ACC_1); }
    SC_Equipment* Equip_Acc_2() const { return slot(ACC_2); }
    SC_Equipment* Equip_SmartWatch() const { return slot(SMARTWATCH); }
    SC_Equipment* Equip_Ball() const { return slot(BALL); }
    const std::array<qx::ObjRef, SLOT_COUNT>& upgradeMarks() const { return upgradeMarks_; }
    const qx::ObjRef& trs_LeftPet() const { return trs_LeftPet_; }
    const qx::ObjRef& trs_RightPet() const { return trs_RightPet_; }
    const qx::Ref<HXSkeletonSkin>& mainCharacterSkinComposer() const { return mainCharacterSkinComposer_; }

    void EquipmentItemEquip(SC_EquipmentItem* item, int equipType);
    void EquipmentItemUnEquip(SC_EquipmentItem* item);
    void EquipMainCharacterPet(SC_EquipmentItem* item);
    void UnEquipMainCharacterPet(SC_EquipmentItem* item);
    // After one accessory slot cleared the shared accessory fields, the accessory still worn
    // writes its bonuses again.
    void ReapplyAccessories();
    void SetWeaponSkin();

    // ---- inventory --------------------------------------------------------------------------
    const qx::Ref<qx::UIGrid>& Grid_Character_Inventory() const { return Grid_Character_Inventory_; }
    const qx::ObjRef& Obj_Character_Inventory_SplitLine() const { return Obj_Character_Inventory_SplitLine_; }
    const qx::ObjRef& mixAbleQuestionMark() const { return mixAbleQuestionMark_; }
    bool isMix() const { return isMix_; }
    int iTotalCntInInventory() const { return iTotalCntInInventory_; }
    const qx::Ref<qx::UILabel>& Label_User_Item_Sort() const { return Label_User_Item_Sort_; }
    const qx::Ref<qx::UILabel>& Label_User_MainCharacter_Stat_Attack() const { return Label_User_MainCharacter_Stat_Attack_; }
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
    const qx::Ref<SC_Character_Skin>& characterSkin() const { return characterSkin_; }
    const qx::ObjRef& Obj_Character() const { return Obj_Character_; }
    const qx::ObjRef& Obj_Skin() const { return Obj_Skin_; }
    const qx::ObjRef& Trs_Character() const { return Trs_Character_; }
    const Panel_Character_State& panelState() const { return panelState_; }
    void Show();  // the hub shows the character panel
    // The skeletal figure dressed by the composer, put in the portrait's place on the first show.
    void ShowFigure();
    static constexpr float kFigureFeetY = -128.0f;
    void UIManagerSkin();
    void UIManagerSkinBack();
    void UICharacterState();
    // Touches are blocked from the start of a slide until an incoming part arrives.
    bool touchBlocked() const { return touchBlocked_; }

    // ---- consumables ---------------------------------------------------------------------------
        const std::vector<qx::Ref<SC_EtcItem>>& etcViews() const { return etcViews_; }  // the twelve, in the table's order
    void EtcItem_Scroll();
    void EtcItem_ResurrectionKit();
    void EtcItem_Key();
    void EtcPiece();

    // ---- talent panel ------------------------------------------------------------------------
        const qx::ObjRef& Obj_Talent() const { return Obj_Talent_; }  // the talent panel's root (a tab of its own in the hub)
    const std::array<qx::Ref<SC_Talent_Slot>, 9>& talentSlot() const { return talentSlot_; }
    const qx::ObjRef& Button_Talent_Upgrade() const { return Button_Talent_Upgrade_; }
    const qx::ObjRef& Obj_Talent_Not_Enought_Upgrade_Level() const { return Obj_Talent_Not_Enought_Upgrade_Level_; }
    const qx::ObjRef& Obj_Talent_All_Upgrade_Complete() const { return Obj_Talent_All_Upgrade_Complete_; }
    const std::array<qx::Ref<qx::UILabel>, 2>& Label_Talent_Not_Enought_Upgrade_Level() const { return Label_Talent_Not_Enought_Upgrade_Level_; }
    const std::array<qx::Ref<qx::UILabel>, 2>& Label_Main_Upgrade_Talent() const { return Label_Main_Upgrade_Talent_; }
    int needUpgradeCoin() const { return needUpgradeCoin_; }
    bool isTalentUpgrade() const { return isTalentUpgrade_; }
    // The talent upgrade under way has finished (or was refused): the next press may start one.
    void TalentUpgradeFinished() { isTalentUpgrade_ = false; }
    void Init_Talent();
    void UIMangerMainCharacterTalent_LC();
    void PressTalentUpgrade();
    void InfomationDewind();

    // ---- left column -------------------------------------------------------------------------
    const qx::ObjRef& Obj_Talent_Supply_Time_Reward() const { return Obj_Talent_Supply_Time_Reward_; }
    const qx::ObjRef& Obj_Talent_Supply_Time_Reward_Mark() const { return Obj_Talent_Supply_Time_Reward_Mark_; }
    const qx::ObjRef& Obj_Pakage() const { return Obj_Pakage_; }
    const qx::ObjRef& Obj_Pakage_Mark() const { return Obj_Pakage_Mark_; }
    const qx::ObjRef& Obj_FirstBuyReward() const { return Obj_FirstBuyReward_; }
    const qx::ObjRef& Obj_Daily_Attendance_Check_Btn() const { return Obj_Daily_Attendance_Check_Btn_; }
    const qx::ObjRef& Obj_Daily_Attendance_Check_Btn_Mark() const { return Obj_Daily_Attendance_Check_Btn_Mark_; }
    const qx::ObjRef& Obj_PopUpADFree_Btn() const { return Obj_PopUpADFree_Btn_; }
    const qx::ObjRef& Obj_ADFree_Mark() const { return Obj_ADFree_Mark_; }
    const qx::ObjRef& Obj_NewCharacterSkinMark() const { return Obj_NewCharacterSkinMark_; }
    // Each button's caption, in the column's order: supply, packages, first gift, check-in, no ads.
    const std::array<qx::Ref<qx::UILabel>, 5>& Label_LeftButton() const { return Label_LeftButton_; }
    void InitLeftButton();
    void LeftButton_LC();
    void Show_ADFree();
    void PressPopupSupplyTimerRewardShow();
    void PopupSupplyTimerRewardShow();
    void Show_Daily_Attendance_Check();
    void Show_Pakage();
    void Show_FirstBuyReward();

    // ---- popups held for the lobby -------------------------------------------------------------
    const qx::Ref<PopUpMainCharacterEquipmentInfo>& popUpMainCharacterEquipmentInfo() const { return popUpMainCharacterEquipmentInfo_; }
    const qx::Ref<PopUpMainCharacterEtcItemInfo>& popUpMainCharacterEtcItemInfo() const { return popUpMainCharacterEtcItemInfo_; }
    const qx::Ref<PopUpMainCharacterEquipmentMix>& popupEquipmentMix() const { return popupEquipmentMix_; }
        const qx::ObjRef& Obj_Popups() const { return Obj_Popups_; }  // their common root

private:
    void BuildEquipmentPanel(qx::Scene& scene, qx::Object* root);
    void BuildTalentPanel(qx::Scene& scene, qx::Object* root);
    void BuildLeftColumn(qx::Scene& scene, qx::Object* root);
    void RefreshEtc(const std::vector<std::pair<int, int>>& viewsAndCounts);
    std::map<const SC_EquipmentItem*, qx::ObjRef> cells_;
private:
    const int EQUIP_ = 0;
    const int EQUIP_LEFT_ = 1;
    const int EQUIP_RIGHT_ = 2;
    std::array<qx::Ref<SC_Equipment>, SLOT_COUNT> slots_;
    std::array<qx::ObjRef, SLOT_COUNT> upgradeMarks_;
    qx::ObjRef trs_LeftPet_;
    qx::ObjRef trs_RightPet_;
    qx::Ref<HXSkeletonSkin> mainCharacterSkinComposer_;
    qx::Ref<qx::UIGrid> Grid_Character_Inventory_;
    qx::ObjRef Obj_Character_Inventory_SplitLine_;
    qx::ObjRef mixAbleQuestionMark_;
    bool isMix_ = false;
    int iTotalCntInInventory_ = 0;
    qx::Ref<qx::UILabel> Label_User_Item_Sort_;
    qx::Ref<qx::UILabel> Label_User_MainCharacter_Stat_Attack_;
    qx::Ref<qx::UILabel> Label_User_MainCharacter_Stat_HP_;
    qx::Ref<qx::UILabel> Label_Character_;
    qx::Ref<qx::UILabel> Label_Character_Item_Collection_;
    qx::Ref<qx::UILabel> Label_Character_Item_Mix_;
    qx::Ref<SC_Character_Skin> characterSkin_;
    qx::ObjRef Obj_Character_;
    qx::ObjRef Obj_Skin_;
    qx::ObjRef Trs_Character_;
    std::vector<qx::ObjRef> Trs_Character_UI_;
    std::vector<qx::ObjRef> Trs_Skin_UI_;
    Panel_Character_State panelState_ = Panel_Character_State::PANEL_CHARACTER_EQUIPMENT;
    Panel_Character_State beforePanelState_ = Panel_Character_State::NON;
    const qx::Vec2 characterSkinPos_{-155, 0};
    const std::array<qx::Vec2, 4> targetMovePos_{qx::Vec2{-720, 0}, qx::Vec2{720, 0}, qx::Vec2{0, 2000}, qx::Vec2{0, -2000}};
    bool touchBlocked_ = false;
    std::vector<qx::Ref<SC_EtcItem>> etcViews_;
    qx::Ref<qx::UIGrid> Grid_Character_Scroll_;
    qx::ObjRef Obj_Talent_;
    std::array<qx::Ref<SC_Talent_Slot>, 9> talentSlot_;
    qx::ObjRef Button_Talent_Upgrade_;
    qx::ObjRef Obj_Talent_Not_Enought_Upgrade_Level_;
    qx::ObjRef Obj_Talent_All_Upgrade_Complete_;
    qx::ObjRef Obj_Talent_Mark_;
    qx::Ref<qx::UILabel> Label_Main_Talent_;
    qx::Ref<qx::UILabel> Label_Main_Talent_Title_;
    std::array<qx::Ref<qx::UILabel>, 2> Label_Talent_Not_Enought_Upgrade_Level_;
    std::array<qx::Ref<qx::UILabel>, 2> Label_Main_Upgrade_Talent_;
    std::array<qx::Ref<qx::UILabel>, 2> Label_Main_Talent_Upgrade_Button_;
    std::array<qx::Ref<qx::UILabel>, 2> Label__Talent_All_Upgrade_Complete_;
    std::vector<qx::Ref<qx::UILabel>> Label_Main_Talent_Upgrade_Button_Price_;
    int needUpgradeCoin_ = 0;
    bool isTalentUpgrade_ = false;
    qx::Ref<qx::UIGrid> Grid_LeftButton_;
    qx::ObjRef Obj_Talent_Supply_Time_Reward_;
    qx::ObjRef Obj_Talent_Supply_Time_Reward_Mark_;
    qx::ObjRef Obj_Pakage_;
    qx::ObjRef Obj_Pakage_Mark_;
    qx::ObjRef Obj_FirstBuyReward_;
    qx::ObjRef Obj_FirstBuyReward_Mark_;
    qx::ObjRef Obj_Daily_Attendance_Check_Btn_;
    qx::ObjRef Obj_Daily_Attendance_Check_Btn_Mark_;
    qx::ObjRef Obj_PopUpADFree_Btn_;
    qx::ObjRef Obj_ADFree_Mark_;
    qx::ObjRef Obj_NewCharacterSkinMark_;
    qx::ObjRef Obj_PakagePopup_;
    qx::ObjRef Obj_PopupFirstBuyReward_;
    std::array<qx::Ref<qx::UILabel>, 5> Label_LeftButton_;
    qx::Ref<PopUpMainCharacterEquipmentInfo> popUpMainCharacterEquipmentInfo_;
    qx::Ref<PopUpMainCharacterEtcItemInfo> popUpMainCharacterEtcItemInfo_;
    qx::Ref<PopUpMainCharacterEquipmentMix> popupEquipmentMix_;
    qx::ObjRef Obj_Popups_;
};
