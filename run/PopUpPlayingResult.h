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
#include "run/DirectorBound.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/progress.h"
#include "profile/AcheiveItem.h"

class SC_EquipmentItem;

class PopUpPlayingResult : public qx::Behaviour, public DirectorBound {
public:
    // The two stored settings of the pending result.
    static constexpr const char* kKeyResultPlusExp = "resultPlusExp";
    static constexpr const char* kKeyResultList = "serializedResultAcheivementList";
    static constexpr const char* kEtcSlotName = "EtcItem_Slot";
    static constexpr const char* kItemSlotName = "Inventory_Slot";
    // Seconds of real time before the authored appearance switches the bar and the rating on.
    static constexpr float kAppearSeconds = 0.5f;

    static PopUpPlayingResult* Build(qx::Scene& scene, qx::Object* parent);

    // ---- what the popup shows and holds (read by tests)
    const qx::UILabel* TitleLabel(int kind) const { return kind == 0 || kind == 1 ? Label_Result_Title_[kind].get() : nullptr; }
    const qx::UILabel* ClearStageLabel() const { return Label_Result_Clear_Stage_.get(); }
    const qx::UILabel* ClearChapterLabel() const { return Label_Result_Clear_Chaper_.get(); }
    const qx::UILabel* UserLevelLabel() const { return Label_Result_User_Level_.get(); }
    const qx::UILabel* RatingLabel(int kind) const {
        return kind == 0 || kind == 1 ? Label_Result_User_ChapterStageRating_[kind].get() : nullptr;
    }
    const qx::ObjRef& ResultItemGrid() const { return Obj_ResultItemGrid_; }
    const qx::ObjRef& TapClose() const { return Obj_TapCloset_; }
    const qx::ObjRef& NewRecordMark() const { return Obj_NewSocre_; }
    int NowLevel() const { return nowLevel_; }
    int64_t ResultPlusExp() const { return resultPlusExp_; }
    int64_t NeedExp() const { return needExp_; }
    float ExpValue() const { return expValue_; }
    const std::vector<AcheiveItem>& AcheiveItems() const { return acheiveItemList_; }
    size_t EquipmentItemCount() const { return acheiveEquipmentItemList_.size(); }
    // The opening found a new record of the chapter.
    bool IsNewRecord() const { return isNewRecord_; }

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
    // A test's stand-in for the app taken down while the result was pending.
    friend struct PopUpPlayingResult_TestAccess;

    qx::Ref<qx::UILabel> Label_Result_Title_[2];
    qx::Ref<qx::UILabel> Label_Result_Clear_Stage_, Label_Result_Clear_Chaper_, Label_Result_User_Level_;
    qx::Ref<qx::UIProgressBar> Slider_User_Exp_;
    qx::Ref<qx::UILabel> Label_Result_User_ChapterStageRating_[2];
    qx::Ref<qx::UILabel> Label_Result_Root_[2];
    qx::Ref<qx::UILabel> Label_Result_Tap_Close_[2];
    qx::Ref<qx::UILabel> Label_New_;  // on the new-record mark
    qx::Ref<qx::UIGrid> Grid_Result_;
    qx::ObjRef Obj_ResultItemGrid_, Obj_TapCloset_, Obj_NewSocre_, Obj_NewSocreEff_;
    int nowLevel_ = 0;
    int64_t finalExp_ = 0, resultPlusExp_ = 0, beforeExp_ = 0;
    double nowLevelExp_ = 0.0;
    int64_t needExp_ = 0;
    float resultExpTimer_ = 0.0f;
    float expValue_ = 0.0f;
    std::vector<AcheiveItem> acheiveItemList_;
    std::vector<std::shared_ptr<SC_EquipmentItem>> acheiveEquipmentItemList_;
    std::vector<qx::ObjRef> NormalResultPopup_, AllClearResultPopup_;
    // This popup wrote the pending result since it opened: only then is a focus return's read
    // of the stored keys its own result and not an earlier one's.
    bool isTempSavedSinceShow_ = false;
    bool isNewRecord_ = false;

    void ShowRatingOnceRanked();
    qx::ObjRef barObject_, ratingObject_;
    qx::Routine Appear();
    void etcSlot(qx::Object* grid, int code, int value);
    void itemSlot(qx::Object* grid, const SC_EquipmentItem& item);
};
