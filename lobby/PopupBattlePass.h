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

    qx::Ref<qx::UILabel> Label_Battle_Pass_Season, Label_Battle_Pass_TimeRemaining, Label_Battle_Pass_Level,
        Label_Battle_Pass_Next_Level_Condition, Label_Battle_Pass_Free, Label_Battle_Pass_Paid, Label_Battle_Pass_Buy,
        Label_BattlePass_Exp_Percent;
    qx::Ref<qx::UIProgressBar> Slider_Battle_Pass;
    qx::Ref<qx::UIGrid> Grid_BattlePass;
    qx::ObjRef Obj_BattlePassBuy, Obj_PopupBattlePassBuy;
    std::vector<qx::Ref<SC_BattlePass>> scBattlePass;
    bool isPressBattlePass = false;

    void Show();
    void BattlePassReset();
    void BattlePassSeasonTimeRemaining();
    void PressBallePassPopup();
    void PressBallePassPopupExit();
    void PressBattlePassBuy();  // the offer's acquire control: the purchase adapter
    void Exit();
    void Update() override { BattlePassSeasonTimeRemaining(); }
};
