// The result popup that ends every run, cleared or lost: as it opens it records the chapter
// progress and a new record, opens the next chapter, asks the server for the ranking and, when
// a chapter was opened, forces a cloud save. It shows the stage reached or the chapter cleared,
// an experience bar that fills with the run's experience level by level, the rating and the
// run's loot. A touch, taken once the bar has run a moment, grants the experience and loot and
// returns to the lobby. It runs on unscaled time. While the app is away the pending experience
// and loot are kept in the stored settings and read back on return.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/progress.h"
#include "profile/AcheiveItem.h"

class SC_EquipmentItem;

class PopUpPlayingResult : public qx::Behaviour {
public:
    // The two stored settings of the pending result.
    static constexpr const char* kKeyResultPlusExp = "resultPlusExp";
    static constexpr const char* kKeyResultList = "serializedResultAcheivementList";
    static constexpr const char* kEtcSlotName = "EtcItem_Slot";
    static constexpr const char* kItemSlotName = "Inventory_Slot";
    // Seconds of real time before the authored appearance switches the bar and the rating on.
    static constexpr float kAppearSeconds = 0.5f;

    static PopUpPlayingResult* Build(qx::Scene& scene, qx::Object* parent);

    qx::Ref<qx::UILabel> Label_Result_Title[2];
    qx::Ref<qx::UILabel> Label_Result_Clear_Stage, Label_Result_Clear_Chaper, Label_Result_User_Level;
    qx::Ref<qx::UIProgressBar> Slider_User_Exp;
    qx::Ref<qx::UILabel> Label_Result_User_ChapterStageRating[2];
    qx::Ref<qx::UILabel> Label_Result_Root[2];
    qx::Ref<qx::UILabel> Label_Result_Tap_Close[2];
    qx::Ref<qx::UIGrid> Grid_Result;
    qx::ObjRef Obj_ResultItemGrid, Obj_TapCloset, Obj_NewSocre, Obj_NewSocreEff;
    int nowLevel = 0;
    int64_t finalExp = 0, resultPlusExp = 0, beforeExp = 0;
    double nowLevelExp = 0.0;
    int64_t needExp = 0;
    float resultExpTimer = 0.0f;
    float expValue = 0.0f;
    std::vector<AcheiveItem> acheiveItemList;
    std::vector<std::shared_ptr<SC_EquipmentItem>> acheiveEquipmentItemList;
    std::vector<qx::ObjRef> NormalResultPopup, AllClearResultPopup;
    // This popup wrote the pending result since it opened: only then is a focus return's read
    // of the stored keys its own result and not an earlier one's.
    bool isTempSavedSinceShow = false;
    // The opening found a new record of the chapter.
    bool isNewRecord = false;

    void ShowPopUp(const std::vector<AcheiveItem>& list, int clearStage, bool isAllClear);
    qx::Routine ResultDelayRoot(float delay);
    // The closing touch: back to the lobby, then the experience and loot are granted.
    void Close();

    // The pending result across focus loss.
    void GameDataTempSave();
    void GameDataTempLoad();

    bool isShown() const { return object()->activeSelf(); }
    // The bar and the rating labels are on (the appearance has run).
    bool isBarRunning() const;

    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

    // The codes with a consumable slot, and the 28 basic equipment codes.
    static bool HasEtcSlot(int code);
    static bool IsBasicEquipmentCode(int code);

private:
    void ShowRatingOnceRanked();
    qx::ObjRef barObject_, ratingObject_;
    qx::Routine Appear();
    void etcSlot(qx::Object* grid, int code, int value);
    void itemSlot(qx::Object* grid, const SC_EquipmentItem& item);
};
