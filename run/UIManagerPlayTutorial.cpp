// The director's side of the controller tutorial overlay: opening it from its template under
// the UI parent, and the run's way on when the start room's overlay ends.
#include "base/HXConfig.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "profile/DB_PlayerGameData.h"
#include "stage/StageController.h"
#include "run/PopUpPlayingTutorial.h"
#include "run/UIManagerPlay.h"
#include "core/UI_Controller.h"

bool UIManagerPlay::OpenControllerTutorial(ControllerTutorialPage page, bool fromStartRoom) {
    if (!qx::Resources::HasPrefab(HXConfig::TUTORIAL)) {
        qx::log::Warning("[ UIManagerPlay ] no controller tutorial at " + HXConfig::TUTORIAL + "; not shown");
        return false;
    }
    // Over the play screen with the other popups, under the UI root.
    qx::Object* parent = Trs_UIPlaying_.get();
    if (UI_Controller* c = UI_Controller::Ins(); c && c->GetUI_Root()) parent = c->GetUI_Root();
    qx::Object* o = qx::Resources::Instantiate(HXConfig::TUTORIAL, parent);
    if (!o) return false;
    auto* overlay = o->GetComponent<PopUpPlayingTutorial>();
    if (!overlay) {
        scene().Destroy(o);
        return false;
    }
    ++controllerTutorialsOpened_;
    chainLog_.push_back(std::string("tutorial:") + (page == ControllerTutorialPage::BASIC ? "basic" : "pause") +
                       (fromStartRoom ? ":room" : ""));
    o->SetActive(true);
    overlay->bindDirector(this);
    overlay->SetFromStartRoom(fromStartRoom);
    overlay->Show(page == ControllerTutorialPage::BASIC ? PopUpPlayingTutorial::TutorialStatus::Tutorial_BasicOperation
                                                        : PopUpPlayingTutorial::TutorialStatus::Tutorial_Pause_Button);
    return true;
}

void UIManagerPlay::ControllerTutorialEnded(bool fromStartRoom) {
    const int c = DB_PlayerGameData::Ins() ? DB_PlayerGameData::Ins()->getSelectedChapter() : 0;
    StageController* sc = CurrentStage();
    if (!sc) {
        // No stage: the start room. Its own overlay carries the run on in every chapter; one
        // opened from the pause popup does so in chapter index 0 only (elsewhere the room's
        // robot, lever or blessing choice already does).
        if ((fromStartRoom || c == 0) && !ISBlessingSkillUpCehck()) LeverComeIn(6);
        return;
    }
    // A live stage: the lever only once it holds nothing more to clear.
    if (sc->Clear()) LeverComeIn(6);
}
