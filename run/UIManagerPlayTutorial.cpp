// The director's side of the controller tutorial overlay: opening it from its template under
// the UI parent, and the run's way on when the start room's overlay ends.
#include "base/HXConfig.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "profile/DB_PlayerGameData.h"
#include "run/UIManagerPlay.h"

bool UIManagerPlay::OpenControllerTutorial(ControllerTutorialPage page, bool fromStartRoom) {
    if (!qx::Resources::HasPrefab(HXConfig::TUTORIAL)) {
        qx::log::Warning("[ UIManagerPlay ] no controller tutorial at " + HXConfig::TUTORIAL + "; not shown");
        return false;
    }
    qx::Object* o = qx::Resources::Instantiate(HXConfig::TUTORIAL, Trs_UIPlaying.get());
    if (!o) return false;
    ++controllerTutorialsOpened;
    chainLog.push_back(std::string("tutorial:") + (page == ControllerTutorialPage::BASIC ? "basic" : "pause") +
                       (fromStartRoom ? ":room" : ""));
    o->SetActive(true);
    return true;
}

void UIManagerPlay::ControllerTutorialEnded(bool fromStartRoom) {
    // The start room's overlay carries the run on in every chapter; elsewhere only chapter
    // index 0 does, the start room's robot, lever or blessing choice doing it in the others.
    const int c = DB_PlayerGameData::Ins() ? DB_PlayerGameData::Ins()->getSelectedChapter() : 0;
    if (!fromStartRoom && c != 0) return;
    if (!fromStartRoom && stageController.get()) return;
    if (!ISBlessingSkillUpCehck()) LeverComeIn(6);
}
