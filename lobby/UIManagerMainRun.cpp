// The hub's start of every run and its way back: the points paid, the run's seed drawn, the
// lobby swapped for the play screen, the chapter's music, the director asked for the stage.
#include "base/HXConfig.h"
#include "core/GControl.h"
#include "core/HXAnalytics.h"
#include "core/HXManagerBGM.h"
#include "core/HXManagerSound.h"
#include "core/SCGlobal.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_PopUp.h"
#include "engine/links.h"
#include "engine/log.h"
#include "lobby/LobbyServices.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerMainPlanet.h"
#include "lobby/UIManagerMainQuest.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"
#include "run/UIManagerPlay.h"
#include "server/HXServerAction.h"
#include "texts/TD.h"

namespace {
void PlaySoundId(const std::string& id) {
    if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound(id);
}
void PlayMusic(const std::string& id) {
    if (HXManagerBGM* m = HXManagerBGM::Ins()) m->PlayBGM(id);
}
}  // namespace

void UIManagerMain::PressPlayStart() {
    iMainMenu_BeforeType_ = -1;
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return;
    p->ReadContinueGamePlaying();
    if (p->isContinueGamePlaying()) {
        TD* td = TD::Ins();
        if (SC_PopupMessage* dialog = SC_PopupMessage::Ins(); dialog && td) {
            dialog->ShowPopup(td->CONTINUE, td->GAME_CONTINUE_GAME, SC_PopupMessage::PopupMessageType::OK_CANCLE_NEWGAME,
                              [] { if (auto* q = DB_PlayerGameData::Ins()) q->NewGame(); },
                              [] { if (auto* q = DB_PlayerGameData::Ins()) q->ContinueGame(); }, [] {});
            return;
        }
    }
    PressPlayStart_Do(0, true);
}

void UIManagerMain::PressPlayStart_Do(int STAGE_ORDER, bool isConsumeActionPoint) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return;
    if (isConsumeActionPoint) {
        SCGlobal* g = SCGlobal::Ins();
        // The check opens the refill popup and its toast itself when the points are short.
        if (!g || !g->ActionPointConsome(HXConfig::PLAY_CHAPTER_CONSUMER_ACTIONPOINT)) return;
    }
    p->setPlayRandomSeed(SharedRandom().Range(kRunSeedMin, kRunSeedMax));
    p->setPlayRandomUsingCount(0);
    PlayStart(STAGE_ORDER);

    UIManagerPlay* director = UIManagerPlay::Ins();
    const bool newbieTutorial = director && director->TuTorialNewBie(0);
    if (!(newbieTutorial && p->getUserTalentTotalLevel() == 0)) {
        p->PlayCnt(p->PlayCnt() + 1);
        const int count = p->PlayCnt();
        if (!p->isContinueGamePlaying() && count >= 2 && count <= 4)
            if (TD* td = TD::Ins())
                // The first tip twice (counts 2 and 3), then the third.
                UI_PopUp::MakePopUp_OK(td->APP_NAME, "[ffff55]" + td->GAME_TIPS[count == 4 ? 2 : 0]);
    }
    if (HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_CONNECTED)
        if (HXServerAction* server = HXServerAction::Ins()) server->quellix_start_playing_counter_doing();
    if (HXAnalytics* a = HXAnalytics::Ins()) a->LogEvent("START_PLAYING_NORMAL");
}

void UIManagerMain::PlayStart(int STAGE_ORDER) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return;
    if (startChapter_ >= 0) p->setSelectedChapter(startChapter_);
    p->plusUserGamePlayCount(1);
    const int chapter = p->getSelectedChapter();
    const bool shooting = chapter == 2 || chapter == 5 || chapter == 6 || chapter == 9;
    PlayMusic(shooting ? HXManagerBGM::BGM_3 : HXManagerBGM::BGM_2);
    DismissMainScreen();

    // The play screen is built for the run and taken down when it comes back.
    if (!play_.director) {
        play_ = PlayScreen::Build(scene());
        qx::Ref<UIManagerMain> self(this);
        play_.director->SetOnGotoMain([self] {
            if (UIManagerMain* hub = self.get()) hub->ReturnFromRun();
        });
    }
    UIManagerPlay* director = play_.director;
    GControl::TimeScalePlay();
    if (STAGE_ORDER <= 0) STAGE_ORDER = 1;
    if (!startStageAt_.empty()) {
        // A run started at one named stage (--stage): the director finds its chapter and number.
        if (!director->StartRunAtStage(startStageAt_)) director->StartRun();
    } else if (STAGE_ORDER > 1 || p->isContinueGamePlaying()) {
        // The stored run, from its stage: the director resets as for a start, then restores it.
        director->ContinueRun(STAGE_ORDER);
    } else {
        // The director's own run start: its reset for a new run, the first stage, the
        // controller's reset for the chapter and the early stages' ball guides.
        director->StartRun();
    }
    director->ShowRessurrectionLight();
    PlaySoundId("Game Start/shield_down_002");
}

void UIManagerMain::DismissMainScreen() {
    if (qx::Object* o = Panel_MainScreen_.get()) o->SetActive(false);
    if (qx::Object* o = Panel_Top_UI_.get()) o->SetActive(false);
}

void UIManagerMain::PressPlayEnd() {
    PlayMusic(HXManagerBGM::BGM_1);
    if (play_.panel) play_.panel->SetActive(false);
    if (qx::Object* o = Panel_MainScreen_.get()) o->SetActive(true);
}

void UIManagerMain::ReturnFromRun() {
    if (!play_.director) return;
    // A run left through the pause's Home stays stored, for the title and the start button to
    // offer; every other way back ends it.
    const bool keepRun = play_.director->IsReturnKeepingRun();
    lastRunCleared_ = play_.director->StagesCleared();
    returnedRunsCleared_ += lastRunCleared_;
    const int stageReached = play_.director->StageNumber();
    const bool tutorialReward = play_.director->TutorialRewardDue();
    ++runsReturned_;
    if (UIManagerMainQuest* quest = UIManagerMainQuest::Ins()) quest->Init();
    // The run's objects go at the end of the frame; the next start builds a fresh screen.
    scene().Destroy(play_.director->object());
    if (play_.panel) scene().Destroy(play_.panel);
    play_ = PlayScreen{};
    if (qx::Object* o = Panel_MainScreen_.get()) o->SetActive(true);
    if (qx::Object* o = Panel_Top_UI_.get()) o->SetActive(true);
    iMainMenu_BeforeType_ = -1;
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (p && !keepRun) p->ClearPlayingData(false);
    // A new account's chest stands first, so the map's own guidance waits for it.
    if (tutorialReward) ShowGameTutorialRewardPanel();
    if (p && p->PlayCnt() >= HXConfig::SHOW_RATE_PANEL_TARGET_PLAY_CNT &&
        stageReached >= HXConfig::SHOW_RATE_PANEL_TARGET_STAGE &&
        DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_RATE_STATUS, 0) <= 9)
        ShowGameRatePanel();
    else
        PressTabButton_Planet();
    PlayMusic(HXManagerBGM::BGM_1);
}

void UIManagerMain::ShowChapterMapLook() {
    MenuLockCheck();
    if (UIManagerMainPlanet* planet = UIManagerMainPlanet::Ins()) planet->Init();
    lobby::Links(scene()).InitLeftButton(scene());
    auto show = [](qx::ObjRef& ref, bool on) {
        if (qx::Object* o = ref.get()) o->SetActive(on);
    };
    for (auto* tab : {&TabButton_Shop_, &TabButton_Character_, &TabButton_Planet_, &TabButton_Skill_, &TabButton_Setting_})
        show(*tab, tab == &TabButton_Planet_);
    for (int code = 1; code <= kPanelCount; ++code) show(panels_[code - 1], code == MAIN_MENU_TYPE_PLANET);
    show(Panel_Top_UI_, true);
    show(Panel_Bot_UI_, true);
    show(Panel_BattleBot_UI_, false);
    show(Panel_SkinBot_UI_, false);
}

int UIManagerMain::StagesClearedSoFar() const {
    if (play_.director) return returnedRunsCleared_ + play_.director->StagesCleared();
    return runsReturned_ > 0 ? returnedRunsCleared_ : -1;
}
