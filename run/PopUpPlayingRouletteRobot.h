// The roulette robot's wheel: six reward slots (coins, gems or skills) that the player spins
// once. The winning slot is drawn from the run's seeded play stream, and the head then turns
// with a decaying speed chosen so that it comes to rest over that slot. The reward is granted
// and the run goes on with its next offer. Built hidden under the UI root on first use.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "tables/DB_Roulette.h"
#include "tables/DB_Skill.h"

namespace qx {
class UILabel;
class UISprite;
}  // namespace qx

class PopUpPlayingRouletteRobot : public qx::Behaviour {
public:
    static constexpr int ROULETTE_IDLE = 0, ROULETTE_READY = 1, ROULETTE_START = 2, ROULETTE_STARTED = 3,
                         ROULETTE_END = 4;
    static constexpr const char* kSkillAtlas = "Atlas/Atlas_UI_02";

    static PopUpPlayingRouletteRobot* Ins();
    static PopUpPlayingRouletteRobot* Build(qx::Scene& scene);

    // ---- rules without a screen ----
    using DrawInt = std::function<int(int, int)>;
    // The winning slot of a spin. The ad wheel's first three spins of a profile (a stored count
    // of 2 or less) draw again and move an even slot to the odd one after it, where the gems
    // are; every ad spin raises the stored count.
    static int SpinSlot(DB_Roulette::RouletteType type, int& adSpinCount, const DrawInt& draw);
    // One physics step of the turning: two half-steps, each turning by the power and then
    // decaying it. Returns the degrees turned.
    static float TurnStep(float& power);
    // The wheel of the open kind for a chapter index (the last wheel past the table's end).
    static const DB_Roulette::Wheel& WheelOf(const std::vector<DB_Roulette::Wheel>& table, int chapter);

    void Show(DB_Roulette::RouletteType type);
    void RouletteStart();
    void RouletteStartGo();
    void Exit();

    void OnEnable() override;
    void FixedUpdate() override;
    // The keys in a window: Enter spins, Escape cancels while the cancel button shows.
    void Update() override;
    void Awake() override;
    void OnDestroy() override;

    // ---- the widgets ----
    qx::Ref<qx::UILabel> Label_Roullet_Title, Label_Roullet_Start;
    qx::ObjRef Grid_Button;
    qx::ObjRef Obj_Cancle;
    qx::RoutineTask* corRouletteProcess = nullptr;
    qx::ObjRef RouletteRobotHead;
    std::array<qx::Ref<qx::UISprite>, 6> Sprite_RoulettRewardIcon;
    std::array<qx::Ref<qx::UILabel>, 6> Label_RoulettRewardValue;
    qx::ObjRef Obj_StartButton;
    qx::ObjRef Grid_Ok_Button;
    qx::ObjRef Obj_Ads;
    std::vector<DB_Roulette::Wheel> rouletteReward;
    std::vector<qx::ObjRef> RoulletNormal, RoulletAds;
    std::array<float, 6> rewardItemAngle{0, 30, 60, 90, 120, 150};
    DB_Skill::SKILL_CHECK selectSkill = DB_Skill::VITALITY, selectAngelLeftSkill = DB_Skill::VITALITY,
                          selectAngelRightSkill = DB_Skill::ANGEL_RECOVERY;
    DB_Roulette::RouletteType rouletteType = DB_Roulette::RouletteType::STARTING;
    qx::ObjRef Obj_Ad_Button_Free;
    qx::Ref<qx::UILabel> Label_Ad_Free_Shortcut;
    std::string sb;
    int selectChapter = 0;
    float roulettePower = 0.0f;
    int ROULETTE_STATUS = ROULETTE_IDLE;
    int rewardselectedItemIdex = 0;
    float fakeAngle = 0.0f;
    // The head's turn since the spin began, in degrees (what the art shows).
    float headAngle = 0.0f;
    // The ad wheel's video was asked for and has not granted yet.
    bool adPending = false;

private:
    qx::Routine InitRoulette();
    qx::Routine ShowStart();
    qx::Routine RouletteProcess();
    qx::Routine RewardCompensation();
    void SetHead(float degrees);
};
