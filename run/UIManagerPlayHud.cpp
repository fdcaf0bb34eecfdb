// The run director's play screen: the HUD's pause button, the clear and revival effects, the
// resume countdown after a pause, the app going to the background, and the run's end (the
// result popup and the way back to the lobby). The screens themselves are classes of their
// own files; the director builds them on first use under the UI root and holds them.
#include <cstdio>
#include <type_traits>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "core/CoreLinks.h"
#include "core/EffectParticles.h"
#include "core/GControl.h"
#include "core/HXManagerBGM.h"
#include "core/HXManagerSound.h"
#include "core/SCGlobal.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "core/UI_PopUp.h"
#include "engine/input/input.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"
#include "profile/ProfileLinks.h"
#include "profile/DB_PlayerGameData.h"
#include "run/PopUpPlayingLearnSkill.h"
#include "run/PopUpPlayingRouletteRobot.h"
#include "run/PopUpPlayingPause.h"
#include "run/PopUpPlayingResult.h"
#include "run/PopUpResurrection.h"
#include "run/UIManagerPlay.h"
#include "server/HXServerAction.h"
#include "stage/PlayController.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_BGM.h"
#include "texts/TD.h"

namespace {

// The server warning at the lobby return shows once per app run, not once per run.
struct ServerWarningShown {
    bool shown = false;
};

qx::Object* ScreensParent(qx::Scene& scene) {
    if (UI_Controller* c = UI_Controller::Ins())
        if (qx::Object* root = c->GetUI_Root()) return root;
    qx::UIRoot* root = qx::UIRoot::Of(scene);
    if (!root) root = qx::UIRoot::Create(scene);
    return root->object();
}

// Lives on the director's object: runs the countdown each frame after the director's own
// frame work, takes the back key and the app's going away, and takes the screens it built
// down with the play screen.
class PlayScreenHudHost : public qx::Behaviour {
public:
    std::vector<qx::ObjRef> built;
    qx::Ref<UIManagerPlay> director_;  // the director on this object, found once

    void Update() override {
        if (!director_) director_ = object()->GetComponent<UIManagerPlay>();
        if (UIManagerPlay* ui = director_.get()) ui->UpdatePlayScreenHud();
    }
    void OnApplicationPause(bool paused) override {
        if (UIManagerPlay* ui = object()->GetComponent<UIManagerPlay>()) ui->OnAppPause(paused);
    }
    void OnDestroy() override {
        for (qx::ObjRef& o : built)
            if (qx::Object* x = o.get()) scene().Destroy(x);
    }
};

PlayScreenHudHost* Host(UIManagerPlay* ui) {
    PlayScreenHudHost* h = ui->object()->GetComponent<PlayScreenHudHost>();
    return h ? h : ui->object()->AddComponent<PlayScreenHudHost>();
}

template <class T>
T* Lazy(UIManagerPlay* ui, qx::Ref<T>& ref) {
    if (T* t = ref.get()) return t;
    T* t = T::Build(ui->scene(), ScreensParent(ui->scene()));
    if (!t) return nullptr;
    ref = t;
    if constexpr (std::is_base_of_v<DirectorBound, T>) t->bindDirector(ui);
    Host(ui)->built.emplace_back(t->object());
    return t;
}

}  // namespace

void UIManagerPlay::BuildPlayScreenHud() {
    using namespace uibuild;
    qx::Scene& s = scene();
    PlayScreenHudHost* host = Host(this);
    qx::Object* parent = ScreensParent(s);
    // The pause button sits under the HUD's top strip, at the right.
    qx::UIPanel* hud = Panel(s, "PlayScreenHud", parent, 30);
    host->built.emplace_back(hud->object());
    qx::UILabel* mark = nullptr;
    qx::UIEventListener* pause = Button(s, "Trs_Button_Pause", hud->object(), "btn_gray", {318, 540}, 68, 68, 2,
                                        [self = qx::Ref<UIManagerPlay>(this)] {
                                            if (UIManagerPlay* ui = self.get()) ui->ShowPopUp_PlayingPauge();
                                        },
                                        &mark, 30);
    mark->setText("II");
    pause->object()->AddComponent<qx::UIHitArea>(qx::Vec2{72.0f, 72.0f});
    // The move-button layouts' anchors over the controls strip (the field draws the controls of
    // the one shown; touches there are the controller's, so they take none themselves).
    std::array<qx::Object*, 3> layouts{};
    for (int i = 0; i < 3; ++i)
        layouts[i] = Node(s, "Obj_UserMoveButtonType_" + std::to_string(i), hud->object(), {0, -564});
    qx::Object* tutorialLayout = Node(s, "Obj_Tutorial_ButtonType", hud->object(), {0, -564});
    tutorialLayout->SetActive(false);
    BindHudAnchors(nullptr, pause->object(), layouts, tutorialLayout);
    const int type = DB_PlayerGameData::isInited() ? DB_PlayerGameData::Ins()->getUserMoveButtonType() : 0;
    LayoutMoveButtons(type, false);
    // The resume countdown over the field.
    qx::UIPanel* countdown = Panel(s, "Obj_PauseStart", parent, 65);
    host->built.emplace_back(countdown->object());
    Sprite(s, "Ring", countdown->object(), "circle", {0, 80}, 240, 240, 1, qx::Color::Bytes(10, 12, 30, 190));
    qx::UILabel* digits = Label(s, "Label_PauseStartTimer", countdown->object(), "3", {0, 80}, 140, 2);
    digits->color = qx::Color::Bytes(255, 220, 90);
    Label_PauseStartTimer_ = digits;
    BindHudAnchors(countdown->object(), pause->object(), layouts, tutorialLayout);
    countdown->object()->SetActive(false);
}

void UIManagerPlay::LayoutMoveButtons(int type, bool firstRead) {
    const int shown = firstRead ? 0 : type;
    for (int i = 0; i < 3; ++i)
        if (qx::Object* o = MoveButtonLayouts()[i].get()) o->SetActive(i == shown);
    if (firstRead)
        if (qx::Object* t = TutorialButtonLayout().get()) t->SetActive(false);
}

PopUpPlayingPause* UIManagerPlay::PausePopUp() { return Lazy(this, PopUp_PlayingPauge_); }
PopUpResurrection* UIManagerPlay::ResurrectionPopUp() { return Lazy(this, popUpResurrection_); }
PopUpPlayingResult* UIManagerPlay::ResultPopUp() { return Lazy(this, popUPPlayingResult_); }
PopUpPlayingLearnSkill* UIManagerPlay::LearnSkillPopUp() { return Lazy(this, popUpPlayingLearnSkill_); }

void UIManagerPlay::UpdatePlayScreenHud() {
    UpdatePauseStartTimer(GControl::deltaTime_UI());
    if (dashGaugeReadyFlash_ > 0.0f) dashGaugeReadyFlash_ -= GControl::deltaTime_UI();
    // The hero signals each return of its dash (and plays the dash's sound itself).
    if (SC_Player* hero = run().hero()) {
        if (hero->dashReadySignals() != lastDashSignals_) SetDashGaugeReady();
        lastDashSignals_ = hero->dashReadySignals();
    }
    // The back key pauses a run in play and resumes it from the pause popup.
    if (qx::Input::Of(scene()).backPressed() && !IsRunOver() && UI_PopUp::iPopUpCnt() == 0 &&
        !UI_TouchBlock::isTouchBlocking() && UI_Controller::OpenBackKeyTargets(scene()).empty()) {
        PopUpPlayingPause* pause = PopUp_PlayingPauge_.get();
        if (pause && pause->isShown()) pause->Exit();
        else if (!IsResurrectionOfferOpen()) ShowPopUp_PlayingPauge();
    }
}

// ---- HUD and effects --------------------------------------------------------------------------

void UIManagerPlay::ShowClearStarFalling() {
    qx::Object* panel = PlayPanel();
    if (!panel) return;
    ParticleBurst* stars = clearStars_.get();
    if (!stars) {
        // Stars shower down from above the blocks and fade before they reach the hero.
        qx::Object* o = scene().CreateObject("ClearStarFalling", panel);
        o->setLocalPosition({0.0f, 560.0f});
        stars = o->AddComponent<ParticleBurst>();
        ParticleLook& l = stars->look;
        l.count = 36;
        l.life = 1.6f;
        l.lifeJitter = 0.35f;
        l.speedMin = 120.0f;
        l.speedMax = 420.0f;
        l.angle = -90.0f;
        l.spread = 150.0f;
        l.gravity = {0.0f, -260.0f};
        l.sizeStart = 22.0f;
        l.sizeEnd = 8.0f;
        l.colorStart = qx::Color::Bytes(255, 236, 120);
        l.colorEnd = qx::Color::Bytes(255, 170, 60, 0);
        l.shape = qx::Shape::Star;
        l.seed = 7;
        clearStars_ = stars;
    }
    stars->Play();
}

void UIManagerPlay::ShowRessurrectionLight() {
    if (auto* pc = run().controller()) pc->Controller_Available();
    SC_Player* hero = run().hero();
    qx::Object* panel = PlayPanel();
    if (!hero || !panel) return;
    ParticleBurst* light = resurrectionLight_.get();
    if (!light) {
        // A column of light rising from where the hero stands.
        qx::Object* o = scene().CreateObject("PS_ResurrectionLight", panel);
        o->setLocalPosition({0.0f, hero->object()->localPosition().y});
        light = o->AddComponent<ParticleBurst>();
        ParticleLook& l = light->look;
        l.count = 28;
        l.life = 1.0f;
        l.lifeJitter = 0.3f;
        l.speedMin = 160.0f;
        l.speedMax = 420.0f;
        l.angle = 90.0f;
        l.spread = 30.0f;
        l.sizeStart = 26.0f;
        l.sizeEnd = 6.0f;
        l.colorStart = qx::Color::Bytes(200, 255, 230);
        l.colorEnd = qx::Color::Bytes(120, 220, 255, 0);
        l.seed = 11;
        resurrectionLight_ = light;
    }
    qx::Object* o = light->object();
    o->setLocalPosition({hero->object()->localPosition().x, o->localPosition().y});
    light->Play();
}

void UIManagerPlay::SetDashGaugeReady() {
    // The gauges flash; the dash's sound ("Game_Playing/Dash_iTem2C") is the hero's, played as
    // it signals the dash back, so it is not played twice.
    dashGaugeReadyFlash_ = 0.4f;
}

// ---- the resume countdown and the pause -------------------------------------------------------

void UIManagerPlay::PauseTimerStart() {
    puaseStartTerm_ = 3.0f;
    if (qx::Object* o = PauseStartCountdown().get()) o->SetActive(true);
    if (qx::UILabel* l = Label_PauseStartTimer_.get()) l->setText("3");
}

void UIManagerPlay::UpdatePauseStartTimer(float unscaledDelta) {
    if (puaseStartTerm_ <= 0.0f) return;
    puaseStartTerm_ -= unscaledDelta * 1.25f;
    if (qx::UILabel* l = Label_PauseStartTimer_.get()) l->setText(std::to_string(static_cast<int>(puaseStartTerm_) + 1));
    if (puaseStartTerm_ <= 0.0f) {
        if (qx::Object* o = PauseStartCountdown().get()) o->SetActive(false);
        GControl::TimeScalePlay();
    }
}

void UIManagerPlay::ShowPopUp_PlayingPauge() {
    PopUpPlayingPause* p = PausePopUp();
    if (!p || p->isShown()) return;
    p->Show(PopUpPlayingPause::InGamePauseType::NORMAL);
}

void UIManagerPlay::OnAppPause(bool paused) {
    if (!paused) {
        if (TuTorialNewBie(100)) DB_PlayerGameData::SetPrefInt(HXConfig::TUTORIAL_NEWBIE_SHOW_CNT, 1);
        return;
    }
    if (TuTorialNewBie(1)) DB_PlayerGameData::SetPrefInt(HXConfig::TUTORIAL_NEWBIE_SHOW_CNT, 100);
    // Only a run on screen pauses, and not under the roulette (its wheel runs on play time).
    if (!object()->activeInHierarchy() || IsRunOver()) return;
    if (PopUpPlayingRouletteRobot* wheel = scene().service<PopUpPlayingRouletteRobot>();
        wheel && wheel->object()->activeInHierarchy())
        return;
    if (UI_Controller* c = UI_Controller::Ins())
        if (UI_TouchBlock* block = c->uiTouchBlock().get(); block && block->getDelay() > 0.0f) {
            touchBlockTimer_ = block->getDelay();
            block->Dismiss();
        }
    ShowPopUp_PlayingPauge();
}

// ---- the revive offer and the run's end -------------------------------------------------------

void UIManagerPlay::ShowResurrectionOffer() {
    if (PopUpResurrection* p = ResurrectionPopUp()) {
        p->Show();
        return;
    }
    qx::log::Error("[ UIManagerPlay ] the revive popup could not be built; the run ends");
    if (SC_Player* hero = run().hero()) hero->GameOver();
}

void UIManagerPlay::ShowButton_GotoMain(bool isAllClearStage) {
    endRun(isAllClearStage);
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    // The lobby's tutorial reward and its newbie chest come with the way back, over the lobby
    // rather than over this result.
    tutorialRewardDue_ = p->getTutorialRewardCount() <= 18 && p->getUserLevel() <= 10;
    std::vector<AcheiveItem> loot;
    if (SC_PlayData* pd = run().stats()) loot = pd->playingAcheiveItemList;
    if (PopUpPlayingResult* r = ResultPopUp()) {
        r->ShowPopUp(loot, getClearChapterStage(), isAllClearStage);
        return;
    }
    qx::log::Error("[ UIManagerPlay ] the result popup could not be built");
    if (onGotoMain_) onGotoMain_();
}

void UIManagerPlay::PressButton_GotoMain(bool isContinue) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (TuTorialNewBie(100)) {
        DB_PlayerGameData::SetPrefInt(HXConfig::TUTORIAL_NEWBIE_SHOW_CNT, 10);
        if (HXServerAction* s = HXServerAction::Ins()) s->quellix_tutorial_do_counter_doing(10);
    }
    // The rating prompt after a third run that reached stage 15, else the chapter map.
    if (p->PlayCnt() >= HXConfig::SHOW_RATE_PANEL_TARGET_PLAY_CNT &&
        getClearChapterStage() >= HXConfig::SHOW_RATE_PANEL_TARGET_STAGE &&
        DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_RATE_STATUS, 0) <= 9) {
        lastLobbyReturn_ = LobbyReturn::RatingPanel;
    } else {
        if (p->getUserLevel() >= 5 && p->getTutorialRewardCount() <= 18) p->setTutorialRewardCount(19);
        lastLobbyReturn_ = LobbyReturn::ChapterMap;
    }
    isReturnKeepingRun_ = isContinue;
    if (!isContinue) p->ClearPlayingData(false);
    if (SCGlobal* g = SCGlobal::Ins())
        for (qx::Object* o : {g->heroBulletPanel(), g->enemyBulletPanel()})
            if (o)
                for (qx::Object* c : o->children()) scene().Destroy(c);
    if (StageController* sc = CurrentStage()) scene().Destroy(sc->object());
    setCurrentStage(nullptr);
    if (HXManagerBGM* bgm = HXManagerBGM::Ins()) bgm->PlayBGM(DB_BGM::BGM_HOME);
    if (SC_ElevatorLever* lever = SC_ElevatorLever::Ins()) lever->object()->SetActive(false);
    for (qx::Ref<PopUpPlayingResult>* r : {&popUPPlayingResult_})
        if (PopUpPlayingResult* x = r->get(); x && x->isShown()) x->object()->SetActive(false);
    if (PopUpPlayingPause* x = PopUp_PlayingPauge_.get(); x && x->isShown()) x->object()->SetActive(false);
    ServerWarningShown& warned = scene().State<ServerWarningShown>();
    HXServerAction* server = HXServerAction::Ins();
    // Played offline by choice (no server address), nobody was asked: the start check's passing
    // notice said so, and no box comes on the way back. A server that did not answer is told once.
    const bool asked = server && server->HasServerAddress();
    if (asked && !server->IS_START_CHECKER_SUCCESS() && !warned.shown) {
        warned.shown = true;
        TD* td = TD::Ins();
        UI_PopUp::MakePopUp_OK(td->SERVER, td->MESSAGE_INTERNET_CONNECTION_ERROR + "\n[ffff55]" +
                                               td->UNAVAILABLE_SOME_FUNCIONOS);
    }
    if (onGotoMain_) onGotoMain_();
}

namespace {

const qx::LinkFill<CoreLinks> kCoreFill([](CoreLinks& l) {
    l.RunTakesBackKey = [] {
        UIManagerPlay* ui = UIManagerPlay::Ins();
        return ui && ui->object()->activeInHierarchy() && !ui->IsRunOver();
    };
});

}  // namespace

namespace {
// The profile lays the play screen out when its move type is read first or set.
const qx::LinkFill<ProfileLinks> kProfileFill([](ProfileLinks& l) {
    auto before = l.LayoutMoveButtons;
    l.LayoutMoveButtons = [before](int type, bool firstRead) {
        if (UIManagerPlay* ui = UIManagerPlay::Ins()) ui->LayoutMoveButtons(type, firstRead);
        else if (before) before(type, firstRead);
    };
});
}  // namespace
