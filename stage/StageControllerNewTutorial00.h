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
    qx::ObjRef Exclamation_Mark, Tutorial_Warning, Panel_Tutorial_Start_Title, Tutorial_Explanation;
    qx::Ref<FieldLabel> Label_Tutorial_Start_Title, Label_Tutorial_Start_Sub_Title;
    std::string templateMeteor = kMeteor;
    qx::Ref<SC_Player> scPlayer;
    qx::Vec2 createMeteorPos;
    NEW_TUTORIAL_STATE newTutorialState = NEW_TUTORIAL_STATE::START;
    qx::ObjRef meteor;
    // Where each meteor was placed (world), and the key sounds typed, for the log and tests.
    std::vector<qx::Vec2> meteorsPlaced;
    int keySounds = 0;

    StageControllerNewTutorial00() { isScriptedStage = true; }
    void Start() override;
    void OnDisable() override;
    void StageClear() override;
    qx::Routine NewTutorial();
    qx::Routine Text(qx::Ref<FieldLabel> targetLabel, std::string text, float endDelay, bool isKeySound);

private:
    void mark(float scale);
    void shake(float delay);
    void explosion();
    void fireSound();
    void placeMeteor();
    void shiver(float speed);
};
