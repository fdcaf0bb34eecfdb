// The controller tutorial overlay: play paused, it explains the move controls page by page
// (the layout choice with its basic operation, the dash, and in a newbie's first run the pause
// button and the pause popup). Made from its template (HXConfig::TUTORIAL) under the director's
// UI parent by the start room, the pause popup's controls button and the ride to a newbie's
// stage 3; destroyed after the dash page.
#pragma once

#include <array>
#include <string>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

class PopUpPlayingPause;

class PopUpPlayingTutorial : public qx::Behaviour {
public:
    enum class TutorialStatus { Tutorial_BasicOperation = 0, Tutorial_Dash, Tutorial_Talent, Tutorial_Pause_Button, Tutorial_Pause };

    // Registers the template (once) and finds the open overlay.
    static void RegisterTemplate();
    static PopUpPlayingTutorial* Open(qx::Scene& scene);

    qx::ObjRef Obj_TutorialTitle, Obj_TutorialBasicOperation, Obj_Tutorial_Dash, Obj_Tutorial_Talent, Obj_Tutorial_Pause,
        Obj_Tutorial_Understand_Button;
    std::array<qx::Ref<qx::UISprite>, 3> Sprite_Tutorial_Controller;
    qx::ObjRef Obj_Arrow_Controller_Type, Button_Controller_Left, Button_Controller_Right, Button_End;
    std::array<qx::ObjRef, 3> Obj_Tutorial_Basic_Operation_Controller, Obj_Tutorial_Dash_Controller, Obj_Tutorial_Pause_Button;
    qx::Ref<qx::UILabel> Label_Popup_Playing_Title, Label_Popup_Playing_Message, Label_Next, Label_Before;
    std::array<qx::Ref<qx::UILabel>, 2> Label_Btn_UnderStand, Label_TutorialGuide;
    // The pause popup shown on the pause page, in its tutorial mode: a picture of the real one
    // whose buttons take no touches (the overlay's own button goes on).
    qx::Ref<PopUpPlayingPause> Tutorial_Pause;
    TutorialStatus tutorialStatus = TutorialStatus::Tutorial_BasicOperation;
    // Opened by the start room: its end carries the run on in every chapter.
    bool fromStartRoom = false;
    // Pages shown, for the log and tests.
    int pagesShown = 0;

    void Show(TutorialStatus status);
    void Exit();
    void NextControllerLeft();
    void NextControllerRight();
    void Controller_TwoHand_0();
    void Controller_OneHand_0();
    void Controller_OneHand_1();

    void Awake() override;
    void OnDestroy() override;

private:
    void setMoveType(int type);
};
