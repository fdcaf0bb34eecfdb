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
#include "run/DirectorBound.h"
#include "tables/DB_Roulette.h"
#include "tables/DB_Skill.h"

namespace qx {
class UILabel;
class UISprite;
}  // namespace qx

class PopUpPlayingRouletteRobot : public qx::Behaviour, public DirectorBound {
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

    // ---- what a test reads of the wheel ----
    DB_Roulette::RouletteType ShownType() const { return rouletteType_; }
    int Status() const { return ROULETTE_STATUS_; }
    // The winning slot of the spin, and the skill a skill slot stands for.
    int SelectedSlot() const { return rewardselectedItemIdex_; }
    DB_Skill::SKILL_CHECK SelectedSkill() const { return selectSkill_; }
    float FakeAngle() const { return fakeAngle_; }
    // The head's turn since the spin began, in degrees (what the art shows).
    float HeadAngle() const { return headAngle_; }
    // The ad wheel's video was asked for and has not granted yet.
    bool AdPending() const { return adPending_; }
    const qx::UILabel* RewardValueLabel(int slot) const {
        return slot >= 0 && slot < 6 ? Label_RoulettRewardValue_[static_cast<size_t>(slot)].get() : nullptr;
    }

private:
    // ---- the widgets and the spin ----
    qx::Ref<qx::UILabel> Label_Roullet_Title_, Label_Roullet_Start_;
    qx::ObjRef Grid_Button_;
    qx::ObjRef Obj_Cancle_;
    qx::RoutineTask* corRouletteProcess_ = nullptr;
    qx::ObjRef RouletteRobotHead_;
    std::array<qx::Ref<qx::UISprite>, 6> Sprite_RoulettRewardIcon_;
    std::array<qx::Ref<qx::UILabel>, 6> Label_RoulettRewardValue_;
    qx::ObjRef Obj_StartButton_;
    qx::ObjRef Grid_Ok_Button_;
    qx::ObjRef Obj_Ads_;
    std::vector<DB_Roulette::Wheel> rouletteReward_;
    std::vector<qx::ObjRef> RoulletNormal_, RoulletAds_;
    std::array<float, 6> rewardItemAngle_{0, 30, 60, 90, 120, 150};
    DB_Skill::SKILL_CHECK selectSkill_ = DB_Skill::VITALITY, selectAngelLeftSkill_ = DB_Skill::VITALITY,
                          selectAngelRightSkill_ = DB_Skill::ANGEL_RECOVERY;
    DB_Roulette::RouletteType rouletteType_ = DB_Roulette::RouletteType::STARTING;
    qx::ObjRef Obj_Ad_Button_Free_;
    qx::Ref<qx::UILabel> Label_Ad_Free_Shortcut_;
    std::string sb_;
    int selectChapter_ = 0;
    float roulettePower_ = 0.0f;
    int ROULETTE_STATUS_ = ROULETTE_IDLE;
    int rewardselectedItemIdex_ = 0;
    float fakeAngle_ = 0.0f;
    // The head's turn since the spin began, in degrees (what the art shows).
    float headAngle_ = 0.0f;
    // The ad wheel's video was asked for and has not granted yet.
    bool adPending_ = false;


    qx::Routine InitRoulette();
    qx::Routine ShowStart();
    qx::Routine RouletteProcess();
    qx::Routine RewardCompensation();
    void SetHead(float degrees);
};
