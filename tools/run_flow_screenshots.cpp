// Pictures of the run director's screens, drawn headless on the real play screen with the bot:
// the controller tutorial's basic-operation and dash pages in the start room after the controls
// changed, the elevator ride between the start room and the first stage, the intro stage's HUD,
// the overlay's pause-button and pause pages, the second chapter's two explanation panels and a smash ring.
// Usage: qx_tool_run_flow_screenshots [output folder] [language: ENG KOR JPN CHN TWN GER]
// (default docs, ENG)
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "profile/DB_PlayerGameData.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/PlayBot.h"
#include "run/PopUpPlayingTutorial.h"
#include "run/TutorialStagePanels.h"
#include "run/UIManagerPlay.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "texts/TD.h"
#include "stage/SC_ElevatorLever.h"
#include "tables/DB_Chapter.h"

namespace {

bool Shoot(BotSession& run, const std::string& path) {
    auto r = qx::Renderer::CreateOffscreen();
    if (!r) return false;
    r->Clear(qx::Color::Bytes(12, 16, 40));
    fielddraw::Draw(run.scene(), *r);
    qx::UIRenderer::Draw(run.scene(), *r);
    const bool ok = r->SavePng(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
    return ok;
}

TD::LANGUAGE_TYPE LanguageNamed(const std::string& name) {
    using L = TD::LANGUAGE_TYPE;
    for (L l : {L::ENG, L::KOR, L::JPN, L::CHN, L::TWN, L::GER})
        if (name == TD::LanguageTypeName(l)) return l;
    return L::ENG;
}

// A returning player's run of chapter index 1 taken to the start of `stage`, the bot resting.
void RunToChapterTwoStage(BotSession& run, int stage) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    p->USER_EXP(50);
    p->setSelectedChapter(1);
    p->isSwapController = false;
    run.bot()->setEnabled(false);
    if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) lever->object()->SetActive(false);
    UIManagerPlay* ui = run.play().director;
    ui->StartRun();
    ui->EnterFirstStage();
    run.Step();
    ui->GenerateNextStage(true, stage);
    ui->sequenceElevatorUp.Complete();
    for (int i = 0; i < 30; ++i) run.Step();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "docs";
    const TD::LANGUAGE_TYPE language = LanguageNamed(argc > 2 ? argv[2] : "ENG");
    auto speak = [language] {
        if (TD* td = TD::Ins()) td->ResetLanguage(language);
    };
    const std::string dir = (std::filesystem::temp_directory_path() / "qx_run_flow_screenshots").string();
    bool ok = true;
    {
        // A returning player who just changed the controls to one hand: the start room's
        // overlay opens on its basic-operation page.
        BotSession run(dir, 3, true, true, 0);
        speak();
        DB_PlayerGameData::Ins()->USER_EXP(50);
        DB_PlayerGameData::Ins()->setUserMoveButtonType(1);
        run.bot()->setEnabled(false);  // the bot would read on at once
        run.play().director->StartRun();
        run.Step();
        ok = PopUpPlayingTutorial::Open(run.scene()) && Shoot(run, out + "/tutorial_basic_operation.png") && ok;
        // Its next page, the dash.
        if (PopUpPlayingTutorial* t = PopUpPlayingTutorial::Open(run.scene())) t->Exit();
        run.Step();
        ok = PopUpPlayingTutorial::Open(run.scene()) && Shoot(run, out + "/tutorial_dash_page.png") && ok;
    }
    {
        // The ride to stage 2, 1.7 s in: the gearboxes spin while the shaft rushes past and
        // the stage drops in from above.
        BotSession run(dir, 3);
        for (int i = 0; i < 4000 && !run.play().director->isElevatorMove; ++i) run.Step();
        for (int i = 0; i < 100; ++i) run.Step();
        ok = run.play().director->isElevatorMove && Shoot(run, out + "/elevator_ride.png") && ok;
    }
    {
        // A newbie's first stage, 2 s into the intro: the tutorial's gold move buttons stand in
        // for the player's own, and there is no pause button yet.
        BotSession run(dir, 3);
        run.bot()->setEnabled(false);
        DB_PlayerGameData::Ins()->setUserTalentTotalLevel(0);  // a new player: no talent yet
        // The session's own start room brought its lever in; this run starts on the same screen.
        if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) lever->object()->SetActive(false);
        run.play().director->StartRun();
        for (int i = 0; i < 120; ++i) run.Step();
        ok = run.play().director->ShownMoveButtonLayout() == -1 && Shoot(run, out + "/intro_hud.png") && ok;
    }
    {
        // The ride to a newbie's stage 3 ends on the overlay's pause pages; the second shows the
        // pause popup itself in its tutorial mode.
        BotSession run(dir, 3);
        speak();
        run.bot()->setEnabled(false);
        UIManagerPlay* ui = run.play().director;
        ui->StartRun();
        ui->EnterFirstStage();
        const bool loaded = ui->GenerateNextStage(true, 3);
        ui->sequenceElevatorUp.Complete();
        run.Step();
        PopUpPlayingTutorial* t = PopUpPlayingTutorial::Open(run.scene());
        ok = t && Shoot(run, out + "/tutorial_pause_button.png") && ok;
        if (t) t->Exit();
        for (int i = 0; i < 20; ++i) run.Step();
        ok = loaded && t && t->tutorialStatus == PopUpPlayingTutorial::TutorialStatus::Tutorial_Pause &&
             Shoot(run, out + "/tutorial_pause_page.png") && ok;
    }
    {
        // The second chapter's stage 11 explains the reflection bomb, its end stage the dash.
        BotSession run(dir, 3);
        speak();
        RunToChapterTwoStage(run, 11);
        ok = !run.scene().FindObjectsOfType<TutorialStageReflectionBomb>().empty() &&
             Shoot(run, out + "/tutorial_reflection_bomb.png") && ok;
    }
    {
        BotSession run(dir, 3);
        speak();
        DB_PlayerGameData::Ins()->setUserMoveButtonType(1);
        const DB_Chapter* chapters = DB_Chapter::Ins();
        RunToChapterTwoStage(run, chapters ? chapters->CHAPTER[1].chpaterEndStage : 1);
        ok = !run.scene().FindObjectsOfType<TutorialStageDash>().empty() &&
             Shoot(run, out + "/tutorial_dash_explanation.png") && ok;
    }
    {
        // A smash with the light saber: its cyan ring at the hero, on the side struck.
        BotSession run(dir, 3);
        run.bot()->setEnabled(false);
        for (int i = 0; i < 30; ++i) run.Step();
        SC_Player* hero = run.play().hero;
        run.play().stats->WEAPON_TYPE = 4;
        hero->Reset_SKELETON_CharacterSkin(false);
        hero->SetScaleEffectSmash(1.2f);
        hero->PlayAnimationShot(UNIT::SIDE::RIGHT, 90.0f, true, false);
        for (int i = 0; i < 5; ++i) run.Step();
        ok = Shoot(run, out + "/smash_ring.png") && ok;
    }
    return ok ? 0 : 1;
}
