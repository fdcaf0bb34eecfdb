// The season pass popup: the season, the time left, the pass level and the progress to the
// next, and one row per level. The paid column needs the season's pass, granted only through
// the purchase adapter (GrantPass).
#pragma once

#include <vector>

#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/progress.h"

class SC_BattlePass;

class PopupBattlePass : public qx::Behaviour {
public:
    static PopupBattlePass* Ins();
    static PopupBattlePass* Build(qx::Scene& scene, qx::Object* parent);
    // The granting step after a confirmed purchase of the pass.
    static void GrantPass(qx::Scene& scene);

    const qx::Ref<qx::UILabel>& Label_Battle_Pass_TimeRemaining() const { return Label_Battle_Pass_TimeRemaining_; }
    const qx::Ref<qx::UILabel>& Label_Battle_Pass_Level() const { return Label_Battle_Pass_Level_; }
    const qx::Ref<qx::UILabel>& Label_Battle_Pass_Next_Level_Condition() const { return Label_Battle_Pass_Next_Level_Condition_; }
    const qx::Ref<qx::UILabel>& Label_BattlePass_Exp_Percent() const { return Label_BattlePass_Exp_Percent_; }
    const qx::Ref<qx::UIProgressBar>& Slider_Battle_Pass() const { return Slider_Battle_Pass_; }
    const qx::ObjRef& Obj_BattlePassBuy() const { return Obj_BattlePassBuy_; }
    const qx::ObjRef& Obj_PopupBattlePassBuy() const { return Obj_PopupBattlePassBuy_; }
    const std::vector<qx::Ref<SC_BattlePass>>& scBattlePass() const { return scBattlePass_; }

    void Show();
    void BattlePassReset();
    void BattlePassSeasonTimeRemaining();
    void PressBallePassPopup();
    void PressBallePassPopupExit();
    void PressBattlePassBuy();  // the offer's acquire control: the purchase adapter
    void Exit();
    void Update() override { BattlePassSeasonTimeRemaining(); }
private:
    qx::Ref<qx::UILabel> Label_Battle_Pass_Season_;
    qx::Ref<qx::UILabel> Label_Battle_Pass_TimeRemaining_;
    qx::Ref<qx::UILabel> Label_Battle_Pass_Level_;
    qx::Ref<qx::UILabel> Label_Battle_Pass_Next_Level_Condition_;
    qx::Ref<qx::UILabel> Label_Battle_Pass_Free_;
    qx::Ref<qx::UILabel> Label_Battle_Pass_Paid_;
    qx::Ref<qx::UILabel> Label_Battle_Pass_Buy_;
    qx::Ref<qx::UILabel> Label_BattlePass_Exp_Percent_;
    qx::Ref<qx::UIProgressBar> Slider_Battle_Pass_;
    qx::Ref<qx::UIGrid> Grid_BattlePass_;
    qx::ObjRef Obj_BattlePassBuy_;
    qx::ObjRef Obj_PopupBattlePassBuy_;
    std::vector<qx::Ref<SC_BattlePass>> scBattlePass_;
    bool isPressBattlePass_ = false;
};
