// The merge popup: lists the mergeable inventory, marks items owned three times or more, takes
// three identical items (kind, grade and code) into its material slots and merges them into one
// item of the next grade, worn where the last worn material was, at the highest of their levels.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "profile/SC_EquipmentItem.h"

class SC_Equipment;

class PopUpMainCharacterEquipmentMix : public qx::Behaviour {
public:
    static PopUpMainCharacterEquipmentMix* Build(qx::Scene& scene, qx::Object* parent);

    const std::array<qx::Ref<SC_Equipment>, 3>& materialEquipments() const { return materialEquipments_; }
    const std::vector<qx::Ref<SC_Equipment>>& listEquipmentMix() const { return listEquipmentMix_; }
    const std::vector<std::vector<int>>& sameItemCount() const { return sameItemCount_; }
    const qx::ObjRef& Obj_EquipmentItemButton() const { return Obj_EquipmentItemButton_; }
    const qx::ObjRef& EqupmentMixBotUnderUI() const { return EqupmentMixBotUnderUI_; }
    const qx::Ref<qx::UILabel>& Label_BeforeMaxLevel() const { return Label_BeforeMaxLevel_; }
    const qx::Ref<qx::UILabel>& Label_NowMaxLevel() const { return Label_NowMaxLevel_; }

    void Show() { object()->SetActive(true); }
    void Hide() { object()->SetActive(false); }
    void OnEnable() override { Open(); }
    void OnDisable() override { Clear(); }
    // The back key closes the popup when it is on top.

    void SelectEquipemntItem(SC_Equipment* view);
    void EquipmentItemMix();
    void EquipmentItemMixExit();
    void EquipmentReset();
    void PopUpMainCharacterEquipmentMix_LC();
    // The merged item being shown, until the sequence adds it to the inventory.
    const SC_EquipmentItem* pendingResult() const { return result_.get(); }
    bool sequenceRunning() const { return running_; }

private:
    void Open();
    void Clear();
    void EquipmentItemMixStart();
    qx::Routine TouchCheck(std::shared_ptr<SC_EquipmentItem> result);
    qx::Object* resultRoot_ = nullptr;
    qx::UILabel* titleLabel_ = nullptr;
    std::shared_ptr<SC_EquipmentItem> result_;
    bool running_ = false;
private:
    std::array<qx::Ref<SC_Equipment>, 3> materialEquipments_;
    std::vector<qx::Ref<SC_Equipment>> listEquipmentMix_;
    std::vector<std::vector<int>> sameItemCount_;
    qx::Ref<qx::UIGrid> Grid_EquipmentMixInventory_;
    qx::ObjRef Obj_EquipmentItemButton_;
    qx::ObjRef EqupmentMixBotUnderUI_;
    qx::ObjRef targetEquipmentsResultObject_;
    std::vector<qx::ObjRef> EquipmentMixObjs_;
    std::array<qx::Ref<SC_Equipment>, 4> targetEquipments_;
    std::vector<qx::Ref<SC_Equipment>> targetEquipmentsResult_;
    qx::Ref<qx::UILabel> Label_Item_Mix_;
    qx::Ref<qx::UILabel> Label_Button_Item_Mix_;
    qx::Ref<qx::UILabel> Label_EquipmentItemMix_Success_;
    qx::Ref<qx::UILabel> Label_EquipmentItem_Name_;
    qx::Ref<qx::UILabel> Label_EquipmentItem_Grade_;
    qx::Ref<qx::UILabel> Label_MaxLevel_;
    qx::Ref<qx::UILabel> Label_BeforeMaxLevel_;
    qx::Ref<qx::UILabel> Label_NowMaxLevel_;
    qx::Ref<qx::UILabel> Label_Option_;
    qx::Ref<qx::UILabel> Label_BeforeOption_;
    qx::Ref<qx::UILabel> Label_NowOption_;
    qx::Ref<qx::UILabel> Label_Tap_Exit_;
};
