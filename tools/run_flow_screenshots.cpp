// Pictures of the run director's screens, drawn headless on the real play screen with the bot:
// the controller tutorial's basic-operation page in the start room after the controls changed,
// the elevator ride between the start room and the first stage, the intro stage's HUD and the
// overlay's pause page.
// Usage: qx_tool_run_flow_screenshots [output folder] (default docs)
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
#include "run/UIManagerPlay.h"
#include "stage/SC_ElevatorLever.h"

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

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "docs";
    const std::string dir = (std::filesystem::temp_directory_path() / "qx_run_flow_screenshots").string();
    bool ok = true;
    {
        // A returning player who just changed the controls to one hand: the start room's
        // overlay opens on its basic-operation page.
        BotSession run(dir, 3, true, true, 0);
        DB_PlayerGameData::Ins()->USER_EXP(50);
        DB_PlayerGameData::Ins()->setUserMoveButtonType(1);
        run.bot()->setEnabled(false);  // the bot would read on at once
        run.play().director->StartRun();
        run.Step();
        ok = PopUpPlayingTutorial::Open(run.scene()) && Shoot(run, out + "/tutorial_basic_operation.png") && ok;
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
        run.bot()->setEnabled(false);
        UIManagerPlay* ui = run.play().director;
        ui->StartRun();
        ui->EnterFirstStage();
        const bool loaded = ui->GenerateNextStage(true, 3);
        ui->sequenceElevatorUp.Complete();
        run.Step();
        PopUpPlayingTutorial* t = PopUpPlayingTutorial::Open(run.scene());
        if (t) t->Exit();
        for (int i = 0; i < 20; ++i) run.Step();
        ok = loaded && t && t->tutorialStatus == PopUpPlayingTutorial::TutorialStatus::Tutorial_Pause &&
             Shoot(run, out + "/tutorial_pause_page.png") && ok;
    }
    return ok ? 0 : 1;
}
