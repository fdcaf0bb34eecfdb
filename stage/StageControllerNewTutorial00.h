// The first stage of a new player's first run, a scripted scene instead of play: the hero is
// introduced on a title card, an alarm sounds, three meteors knock the hero down, the hero
// gets up in slow motion, and the controller tutorial overlay teaches the move buttons; the
// stage is cleared when the overlay closes (it has no cells of its own).
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/routine.h"
#include "stage/StageController.h"

class FieldLabel;
class SC_Player;

class StageControllerNewTutorial00 : public StageController {
public:
    enum class NEW_TUTORIAL_STATE { START, START_TITLE, WARNING, METEOR, CHARACTER_DIE, CHARACTER_IDLE, CONTROLLER_TUTORIAL, END };

    static constexpr const char* kMeteor = "Prefabs/Bullet/Special/Bullet_Enemy_Meteor_001";

    StageControllerNewTutorial00() { SetScriptedStage(); }
    void Start() override;
    void OnDisable() override;
    void StageClear() override;
    qx::Routine NewTutorial();
    qx::Routine Text(qx::Ref<FieldLabel> targetLabel, std::string text, float endDelay, bool isKeySound);
    // Where the scene is, where each meteor was placed (world) and the key sounds typed.
    NEW_TUTORIAL_STATE newTutorialState() const { return newTutorialState_; }
    const std::vector<qx::Vec2>& meteorsPlaced() const { return meteorsPlaced_; }
    int keySounds() const { return keySounds_; }

private:
    // The template reader sets the meteor's template.
    friend struct StageControllerNewTutorial00Template;
    void mark(float scale);
    void shake(float delay);
    void explosion();
    void fireSound();
    void placeMeteor();
    void shiver(float speed);
    qx::ObjRef Exclamation_Mark_, Tutorial_Warning_, Panel_Tutorial_Start_Title_, Tutorial_Explanation_;
    qx::Ref<FieldLabel> Label_Tutorial_Start_Title_, Label_Tutorial_Start_Sub_Title_;
    std::string templateMeteor_ = kMeteor;
    qx::Ref<SC_Player> scPlayer_;
    qx::Vec2 createMeteorPos_;
    NEW_TUTORIAL_STATE newTutorialState_ = NEW_TUTORIAL_STATE::START;
    qx::ObjRef meteor_;
    // Where each meteor was placed (world), and the key sounds typed, for the log and tests.
    std::vector<qx::Vec2> meteorsPlaced_;
    int keySounds_ = 0;
};
