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

    std::array<qx::Ref<SC_Equipment>, 3> materialEquipments;
    std::vector<qx::Ref<SC_Equipment>> listEquipmentMix;
    std::vector<std::vector<int>> sameItemCount;
    qx::Ref<qx::UIGrid> Grid_EquipmentMixInventory;
    qx::ObjRef Obj_EquipmentItemButton, EqupmentMixBotUnderUI, targetEquipmentsResultObject;
    std::vector<qx::ObjRef> EquipmentMixObjs;
    std::array<qx::Ref<SC_Equipment>, 4> targetEquipments;
    std::vector<qx::Ref<SC_Equipment>> targetEquipmentsResult;
    qx::Ref<qx::UILabel> Label_Item_Mix, Label_Button_Item_Mix, Label_EquipmentItemMix_Success, Label_EquipmentItem_Name,
        Label_EquipmentItem_Grade, Label_MaxLevel, Label_BeforeMaxLevel, Label_NowMaxLevel, Label_Option,
        Label_BeforeOption, Label_NowOption, Label_Tap_Exit;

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
};
