// The pause popup: stops play while a stage still has cells to beat, lists the skills learned
// in the run, and offers the sound settings, the ball-outline switch, a change of the move
// controls (through the controller tutorial) and the way back to the lobby. Closing it starts
// the resume countdown when it had paused play.
#pragma once

#include <array>

#include "engine/routine.h"
#include "engine/scene.h"
#include "run/DirectorBound.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"

class PopUpPlayingPause : public qx::Behaviour, public DirectorBound {
public:
    enum class InGamePauseType { NORMAL = 0, TUTORIAL = 1 };
    static constexpr const char* kIconName = "Prefab_LearnSkill";
    static constexpr float kIconCell = 100.0f;

    static PopUpPlayingPause* Build(qx::Scene& scene, qx::Object* parent);

    // What the popup shows (read by tests): its title, the learned skills' grid, its mode.
    const qx::UILabel* PauseLabel() const { return Label_Pause_.get(); }
    qx::UIGrid* LearnedSkillGrid() const { return Grid_learnedSkill_.get(); }
    InGamePauseType PauseType() const { return inGamePauseType_; }
    // The set-up has run to its end (the icons are in).
    bool IsSetUpDone() const { return isSetUpDone_; }

    void Show(InGamePauseType _inGamePauseType);
    void Exit();
    void GotoMainPanel();
    void StageExit();
    void BGMMute();
    void Ball_OutLine();
    void MoveButtonType();

    bool isShown() const { return object()->activeSelf(); }
    // The outline circle a ball shows: 0 without a ball item, 1 to 4 for a worn ball of item
    // code 0 to 3, none (-1) for other codes or when outlines are off.
    static int OutlineCircle(bool outlineOn, const int* wornBallCode);

    // The learned skills' grid: rows of six 100-unit cells under the title, packed closer for
    // a long run's list so that every icon stays inside the popup, clear of the buttons.
    struct IconGrid {
        float cell = 100.0f;  // cell side; an icon and its touch area scale with it
        int perLine = 6;
        qx::Vec2 origin{-250.0f, 200.0f};  // centre of the first cell, in the popup
    };
    static IconGrid LearnedIconGrid(int count);

    void OnDisable() override;

private:
    qx::Ref<qx::UILabel> Label_Pause_, Label_LearnSkill_;
    // The captions under the bottom buttons: resume, home, sound, ball outline, controls.
    std::array<qx::Ref<qx::UILabel>, 5> Label_BotButton_;
    qx::Ref<qx::UIGrid> Grid_learnedSkill_, Grid_BotButton_;
    qx::ObjRef Obj_BGMMute_X_, Obj_MoveController_Setting_Button_, Obj_Ball_OutLine_;
    std::array<qx::ObjRef, 3> Obj_MoveController_Button_;
    InGamePauseType inGamePauseType_ = InGamePauseType::NORMAL;
    // The set-up has run to its end (the icons are in).
    bool isSetUpDone_ = false;

    qx::Routine SetUp();
    void destroyIcons();
    float iconCell_ = 100.0f;
};
