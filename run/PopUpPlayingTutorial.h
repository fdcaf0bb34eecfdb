// The controller tutorial overlay: play paused, it explains the move controls page by page
// (the layout choice with its basic operation, the dash, and in a newbie's first run the pause
// button and the pause popup). Made from its template (HXConfig::TUTORIAL) under the director's
// UI parent by the start room, the pause popup's controls button and the ride to a newbie's
// stage 3; destroyed after the dash page.
#pragma once

#include <array>
#include <string>

#include "engine/scene.h"
#include "run/DirectorBound.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

class PopUpPlayingPause;

class PopUpPlayingTutorial : public qx::Behaviour, public DirectorBound {
public:
    enum class TutorialStatus { Tutorial_BasicOperation = 0, Tutorial_Dash, Tutorial_Talent, Tutorial_Pause_Button, Tutorial_Pause };

    // Registers the template (once) and finds the open overlay.
    static void RegisterTemplate();
    static PopUpPlayingTutorial* Open(qx::Scene& scene);
    // Lays the first page's guide line and button text out once, at their labels' sizes, and
    // throws the layout away: the faces are opened and the words measured ahead (the font
    // library keeps each face's measured strings), so the page change that lays them out
    // mid-play loads no glyphs. For a run that will open the overlay, as it starts.
    static void WarmFirstPage(qx::Scene& scene);

    // The page shown.
    TutorialStatus CurrentStatus() const { return tutorialStatus_; }
    // Opened by the start room: its end carries the run on in every chapter.
    void SetFromStartRoom(bool fromStartRoom) { fromStartRoom_ = fromStartRoom; }
    // The layout choice's arrow and its three layout pictures.
    qx::Object* ControllerArrow() const { return Obj_Arrow_Controller_Type_.get(); }
    qx::UISprite* ControllerSprite(int layout) const {
        return layout >= 0 && layout < 3 ? Sprite_Tutorial_Controller_[static_cast<size_t>(layout)].get() : nullptr;
    }
    // The pause popup shown on the pause page, in its tutorial mode: a picture of the real one
    // whose buttons take no touches (the overlay's own button goes on).
    PopUpPlayingPause* TutorialPause() const { return Tutorial_Pause_.get(); }
    // The pause-button page's picture.
    qx::Object* PauseButtonPicture() const { return Obj_Tutorial_Pause_Button_Picture_.get(); }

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
    static qx::Object* BuildTemplate(qx::Scene& scene, qx::Object* parent);
    qx::ObjRef Obj_TutorialTitle_, Obj_TutorialBasicOperation_, Obj_Tutorial_Dash_, Obj_Tutorial_Talent_, Obj_Tutorial_Pause_,
        Obj_Tutorial_Understand_Button_;
    std::array<qx::Ref<qx::UISprite>, 3> Sprite_Tutorial_Controller_;
    qx::ObjRef Obj_Arrow_Controller_Type_, Button_Controller_Left_, Button_Controller_Right_, Button_End_;
    std::array<qx::ObjRef, 3> Obj_Tutorial_Basic_Operation_Controller_, Obj_Tutorial_Dash_Controller_, Obj_Tutorial_Pause_Button_;
    // The pause-button page's picture: the pause button, an arrow up to where it stands and
    // the Esc key that does the same.
    qx::ObjRef Obj_Tutorial_Pause_Button_Picture_;
    qx::Ref<qx::UILabel> Label_Popup_Playing_Title_, Label_Popup_Playing_Message_, Label_Next_, Label_Before_;
    std::array<qx::Ref<qx::UILabel>, 2> Label_Btn_UnderStand_, Label_TutorialGuide_;
    qx::Ref<PopUpPlayingPause> Tutorial_Pause_;
    TutorialStatus tutorialStatus_ = TutorialStatus::Tutorial_BasicOperation;
    bool fromStartRoom_ = false;
    // Pages shown, for the log and tests.
    int pagesShown_ = 0;


    void setMoveType(int type);
};
