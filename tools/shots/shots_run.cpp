// The run's screens over a bot's run: the pause, banner, revive and result screens
// (RunScreens), the director's flow (RunFlowScreens) and a late stage of each chapter
// (StageScreens). Each session starts on a folder that holds the language, so the HUD and
// the screens are built in it.
#include <cstdio>
#include <string>

#include "base/HXConfig.h"
#include "core/PopUpSoundController.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "profile/DB_PlayerGameData.h"
#include "run/BotSession.h"
#include "run/PlayBot.h"
#include "run/PopUpPlayingLearnSkill.h"
#include "run/PopUpPlayingPause.h"
#include "run/PopUpPlayingResult.h"
#include "run/PopUpPlayingTutorial.h"
#include "run/PopUpResurrection.h"
#include "run/PopUp_PlayingSkill.h"
#include "run/StageShowcase.h"
#include "run/TutorialStagePanels.h"
#include "run/UIManagerPlay.h"
#include "server/HXServerAction.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "tables/DB_Chapter.h"
#include "tables/DB_Item.h"
#include "tables/DB_Skill.h"
#include "tools/shots/shots.h"

namespace shots {

namespace {

// The store key BotSession opens its folder with.
constexpr const char* kSessionKey = "bot-session-key";

Shot FieldShot(BotSession& s, const char* name) { return Shot{s.scene(), name, true}; }

// A returning player's run of chapter index 1 taken to the start of `stage`, the bot resting.
void RunToChapterTwoStage(BotSession& run, int stage) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    p->USER_EXP(50);
    p->setSelectedChapter(1);
    p->ClearSwapController();
    run.bot()->setEnabled(false);
    if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) lever->object()->SetActive(false);
    UIManagerPlay* ui = run.play().director;
    ui->StartRun();
    ui->EnterFirstStage();
    run.Step();
    ui->GenerateNextStage(true, stage);
    ui->FinishElevatorRide();
    for (int i = 0; i < 30; ++i) run.Step();
}

}  // namespace

int RunScreens(TD::LANGUAGE_TYPE lang, const std::string& data, const Visitor& visit) {
    SeedLanguage(data, lang, kSessionKey);
    BotSession s(data, 3, false);
    // The bot plays the first stage a while, then lets go so the screens stay as opened.
    for (int f = 0; f < 400; ++f) s.Step();
    s.bot()->setEnabled(false);
    UIManagerPlay* ui = s.play().director;
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    int failures = 0;

    DB_Skill::LEARNED_SKILL_LIST() = {DB_Skill::SKILL_CHECK::ATTACK_1, DB_Skill::SKILL_CHECK::FIRE_BALL,
                                      DB_Skill::SKILL_CHECK::SPEED_1};
    ui->ShowPopUp_PlayingPauge();
    for (int f = 0; f < 30; ++f) s.Step();
    failures += !visit(FieldShot(s, "pause"));
    // The sound settings with the music muted and the effects turned down.
    p->setUserGameSettingBGM(0.0f);
    p->setUserGameSettingEffectSound(0.6f);
    qx::UI::PressByName(s.scene(), "Button_BGM");
    for (int f = 0; f < 30; ++f) s.Step();
    failures += !visit(FieldShot(s, "sound"));
    if (auto* sound = s.scene().FindObjectOfType<PopUpSoundController>()) sound->Exit();
    ui->PausePopUp()->Exit();
    for (int f = 0; f < 200; ++f) s.Step();

    // The angel's blessing and the devil's bargain, each over the field.
    for (auto kind : {PopUp_PlayingSkill::PlayingSkillType::ANGEL, PopUp_PlayingSkill::PlayingSkillType::DEVIL}) {
        PopUp_PlayingSkill::Open(0, kind, 2);
        for (int f = 0; f < 60; ++f) s.Step();
        const bool angel = kind == PopUp_PlayingSkill::PlayingSkillType::ANGEL;
        failures += !visit(FieldShot(s, angel ? "angel" : "devil"));
        if (PopUp_PlayingSkill* p = s.scene().service<PopUp_PlayingSkill>()) p->Dismiss();
        for (int f = 0; f < 10; ++f) s.Step();
    }
    for (int f = 0; f < 200; ++f) s.Step();

    ui->LearnSkillPopUp()->Init(DB_Skill::SKILL_CHECK::FIRE_BALL, true, 3.0f);
    for (int f = 0; f < 50; ++f) s.Step();
    failures += !visit(FieldShot(s, "banner"));

    ui->LearnSkillPopUp()->object()->SetActive(false);
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    p->setResurectionKit(1);
    p->setResurrectionFreeCount(1);
    s.play().hero->isPlayerDead = true;
    ui->ShowResurrectionOffer();
    for (int f = 0; f < 80; ++f) s.Step();
    failures += !visit(FieldShot(s, "revive"));
    ui->ResurrectionPopUp()->Hide();

    HXServerAction::TIME_SERVER_STATUS() = -1;
    p->DieCnt(5);
    s.play().stats->playingAcheiveItemList = {
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_COIN, 1240},
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM, 12},
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_SCROLL_WEAPON, 2},
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_DOLPHIN_CODE, 1}};
    ui->setClearChapterStage(7);
    ui->SetUpStageOnScreen(8);  // the hero fell on the stage after the seventh cleared
    ui->ShowButton_GotoMain(false);
    for (int f = 0; f < 300; ++f) s.Step();
    failures += !visit(FieldShot(s, "result"));
    return failures;
}

int RunFlowScreens(TD::LANGUAGE_TYPE lang, const std::string& dir, const Visitor& visit) {
    int failures = 0;
    {
        // A returning player who just changed the controls to one hand: the start room's
        // overlay opens on its basic-operation page.
        SeedLanguage(dir, lang, kSessionKey);
        BotSession run(dir, 3, false, true, 0);
        DB_PlayerGameData::Ins()->USER_EXP(50);
        DB_PlayerGameData::Ins()->setUserMoveButtonType(1);
        run.bot()->setEnabled(false);  // the bot would read on at once
        run.play().director->StartRun();
        run.Step();
        failures += !(PopUpPlayingTutorial::Open(run.scene()) && visit(FieldShot(run, "tutorial_basic_operation")));
        // Its next page, the dash.
        if (PopUpPlayingTutorial* t = PopUpPlayingTutorial::Open(run.scene())) t->Exit();
        run.Step();
        failures += !(PopUpPlayingTutorial::Open(run.scene()) && visit(FieldShot(run, "tutorial_dash_page")));
    }
    {
        // The ride to stage 2, 1.7 s in: the gearboxes spin while the shaft rushes past and
        // the stage drops in from above.
        SeedLanguage(dir, lang, kSessionKey);
        BotSession run(dir, 3, false);
        for (int i = 0; i < 4000 && !run.play().director->IsElevatorMove(); ++i) run.Step();
        for (int i = 0; i < 100; ++i) run.Step();
        failures += !(run.play().director->IsElevatorMove() && visit(FieldShot(run, "elevator_ride")));
    }
    {
        // A newbie's first stage, 2 s into the intro: the tutorial's gold move buttons stand in
        // for the player's own, and there is no pause button yet.
        SeedLanguage(dir, lang, kSessionKey);
        BotSession run(dir, 3, false);
        run.bot()->setEnabled(false);
        DB_PlayerGameData::Ins()->setUserTalentTotalLevel(0);  // a new player: no talent yet
        // The session's own start room brought its lever in; this run starts on the same screen.
        if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) lever->object()->SetActive(false);
        run.play().director->StartRun();
        for (int i = 0; i < 120; ++i) run.Step();
        failures += !(run.play().director->ShownMoveButtonLayout() == -1 && visit(FieldShot(run, "intro_hud")));
    }
    {
        // The ride to a newbie's stage 3 ends on the overlay's pause pages; the second shows the
        // pause popup itself in its tutorial mode.
        SeedLanguage(dir, lang, kSessionKey);
        BotSession run(dir, 3, false);
        run.bot()->setEnabled(false);
        UIManagerPlay* ui = run.play().director;
        ui->StartRun();
        ui->EnterFirstStage();
        const bool loaded = ui->GenerateNextStage(true, 3);
        ui->FinishElevatorRide();
        run.Step();
        PopUpPlayingTutorial* t = PopUpPlayingTutorial::Open(run.scene());
        failures += !(t && visit(FieldShot(run, "tutorial_pause_button")));
        if (t) t->Exit();
        for (int i = 0; i < 20; ++i) run.Step();
        failures += !(loaded && t && t->CurrentStatus() == PopUpPlayingTutorial::TutorialStatus::Tutorial_Pause &&
                      visit(FieldShot(run, "tutorial_pause_page")));
    }
    {
        // The second chapter's stage 11 explains the reflection bomb, its end stage the dash.
        SeedLanguage(dir, lang, kSessionKey);
        BotSession run(dir, 3, false);
        RunToChapterTwoStage(run, 11);
        failures += !(!run.scene().FindObjectsOfType<TutorialStageReflectionBomb>().empty() &&
                      visit(FieldShot(run, "tutorial_reflection_bomb")));
    }
    {
        SeedLanguage(dir, lang, kSessionKey);
        BotSession run(dir, 3, false);
        DB_PlayerGameData::Ins()->setUserMoveButtonType(1);
        const DB_Chapter* chapters = DB_Chapter::Ins();
        RunToChapterTwoStage(run, chapters ? chapters->CHAPTER()[1].chpaterEndStage() : 1);
        failures += !(!run.scene().FindObjectsOfType<TutorialStageDash>().empty() &&
                      visit(FieldShot(run, "tutorial_dash_explanation")));
    }
    {
        // A smash with the light saber: its cyan ring at the hero, on the side struck.
        SeedLanguage(dir, lang, kSessionKey);
        BotSession run(dir, 3, false);
        run.bot()->setEnabled(false);
        for (int i = 0; i < 30; ++i) run.Step();
        SC_Player* hero = run.play().hero;
        run.play().stats->WEAPON_TYPE = 4;
        hero->Reset_SKELETON_CharacterSkin(false);
        hero->SetScaleEffectSmash(1.2f);
        hero->PlayAnimationShot(UNIT::SIDE::RIGHT, 90.0f, true, false);
        for (int i = 0; i < 5; ++i) run.Step();
        failures += !visit(FieldShot(run, "smash_ring"));
    }
    return failures;
}

int StageScreens(TD::LANGUAGE_TYPE lang, const std::string& dir, const Visitor& visit) {
    return StageScreensPlayed(lang, dir, visit, 420);
}

int StageScreensPlayed(TD::LANGUAGE_TYPE lang, const std::string& dir, const Visitor& visit, long frames) {
    int count = 0;
    const showcase::LateStage* stages = showcase::LateStages(count);
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const showcase::LateStage& s = stages[i];
        SeedLanguage(dir, lang, kSessionKey);
        BotSession run(dir, 3, false);
        // The start room first, so the run is live before the stage is swapped in.
        for (int f = 0; f < 120; ++f) run.Step();
        if (!showcase::PlayStage(run, s.chapter, s.path, s.stageNumber)) {
            std::fprintf(stderr, "chapter %d: %s did not load\n", s.chapter, s.path);
            ++failed;
            continue;
        }
        // A first-level hero meets a late stage here: kept alive, the picture shows play, not
        // the result box.
        if (SC_Player* hero = run.play().hero) hero->SetDontDie(true);
        for (long f = 0; f < frames && !run.runOver(); ++f) run.Step();
        const std::string name = "chapter_" + std::to_string(s.chapter);
        failed += !visit(Shot{run.scene(), name, true});
    }
    return failed;
}

}  // namespace shots
