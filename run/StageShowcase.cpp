#include "run/StageShowcase.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/resources.h"
#include "profile/DB_PlayerGameData.h"
#include "run/BotSession.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/SC_FieldBackground.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"

namespace showcase {

StageController* PlayStage(BotSession& run, int chapter, const std::string& stagePath, int stageNumber) {
    qx::Scene& scene = run.scene();
    UIManagerPlay* ui = run.play().director;
    DB_Chapter* table = DB_Chapter::Ins();
    if (!ui || !table || chapter < 0 || chapter >= static_cast<int>(table->CHAPTER.size())) return nullptr;
    DB_PlayerGameData::Ins()->setSelectedChapter(chapter);
    // The chapter's look, in place of whatever the run showed before.
    for (SC_FieldBackground* old : scene.FindObjectsOfType<SC_FieldBackground>()) scene.Destroy(old->object());
    qx::Object* parent = ui->Obj_PlayPanel.get() ? ui->Obj_PlayPanel->parent() : nullptr;
    qx::Object* look = qx::Resources::Instantiate(table->CHAPTER[static_cast<size_t>(chapter)].chapterBackgroundPath, parent);
    if (!look || !look->GetComponent<SC_FieldBackground>()) {
        qx::log::Error("[ Showcase ] chapter " + std::to_string(chapter) + " has no background template");
        return nullptr;
    }
    // A ride under way ends where it lands, and the stage panel stands at its place.
    if (ui->sequenceElevatorUp) ui->sequenceElevatorUp.Complete();
    if (qx::Object* panel = ui->Obj_PanelStage.get()) panel->setLocalPosition({panel->localPosition().x, 0.0f});
    if (StageController* live = ui->stageController.get()) scene.Destroy(live->object());
    ui->stageController.reset();
    ui->iStageNumber = stageNumber;
    ui->stageOnScreen = std::max(0, stageNumber - 1);
    if (!qx::Resources::HasPrefab(stagePath)) {
        qx::log::Error("[ Showcase ] no stage template " + stagePath);
        return nullptr;
    }
    StageController* sc = ui->LoadStage(stagePath);
    if (!sc) return nullptr;
    ui->stageController.reset(sc);
    if (SC_Player* hero = PlayController::Ins() ? PlayController::Ins()->scPlayer_01.get() : nullptr) hero->ServeReady();
    if (auto* pc = PlayController::Ins()) {
        pc->rearmServe();
        pc->Controller_Available();
    }
    return sc;
}

const LateStage* LateStages(int& count) {
    static const LateStage kStages[] = {
        {0, "Prefabs/Chapter/Chapter001/StageController_C01_009A_2", 10},
        {1, "Prefabs/Chapter/Chapter001/StageController_C01_038A_1", 29},
        {2, "Prefabs/Chapter/Chapter003/StageController_C02_027A_3", 28},
        {3, "Prefabs/Chapter/Chapter004/StageController_C03_014A", 15},
        {4, "Prefabs/Chapter/Chapter005/StageController_C04_028A", 29},
        {5, "Prefabs/Chapter/Chapter006/StageController_C05_026A", 27},
        {6, "Prefabs/Chapter/Chapter007/StageController_C06_013A", 14},
        {7, "Prefabs/Chapter/Chapter008/StageController_C07_004A", 6},
    };
    count = static_cast<int>(sizeof kStages / sizeof kStages[0]);
    return kStages;
}

}  // namespace showcase
