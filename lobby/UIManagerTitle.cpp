/*
 * Shows the title, starts the login once from a tap or a timeout, and opens the hub when the
 * profile has loaded. Build assembles the nodes and wires the touch area to PressLoginStartGame,
 * which Update also calls when its count passes the limit. The login comes back through the
 * TitleStartGame link to StartGame, which runs StartGameDo as a routine. That routine waits for
 * the profile's loaded flag, picks the first screen and destroys the title's object. Three flags
 * keep the order: isLoginStart bars a second login, waiting_ a second routine and handedOver_ a
 * second hand-over.
 */
#include "lobby/UIManagerTitle.h"

#include <cmath>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "base/UIBuild.h"
#include "core/CoreLinks.h"
#include "core/GControl.h"
#include "core/HXManagerSound.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_Controller.h"
#include "engine/links.h"
#include "engine/log.h"
#include "lobby/UIManagerMain.h"
#include "profile/DB_PlayerGameData.h"
#include "texts/TD.h"

namespace {
void Sound(const std::string& id) {
    if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound(id);
}
}  // namespace

// Its object may be switched off (a hidden panel): the lookup finds it all the same.
UIManagerTitle* UIManagerTitle::Ins() { return qx::FindService<UIManagerTitle>(); }

UIManagerTitle* UIManagerTitle::Build(qx::Scene& scene, const std::string& notice) {
    qx::UIRoot* root = qx::UIRoot::Of(scene);
    if (!root) root = qx::UIRoot::Create(scene);
    qx::Object* screen = uibuild::Node(scene, "UIManager (Title)", root->object());
    screen->AddComponent<qx::UIPanel>()->depth = 40;
    uibuild::Sprite(scene, "Sprite_Title_BG", screen, "bg_title", {0, 0}, 720, 1280, 0);
    // A ring of small planets far off, and the game's name over them.
    const qx::Vec2 planets[] = {{-250, 140}, {262, 70}, {-215, -230}, {238, -270}, {-60, -560}, {300, 520}};
    // Planet sizes grow with the index, from 56 to 116 in steps of 12, and the two sprites
    // alternate.
    for (int i = 0; i < 6; ++i)
        uibuild::Sprite(scene, "Sprite_Title_Planet", screen, i % 2 ? "planet_b" : "planet_a", planets[i], 56 + 12 * i,
                        56 + 12 * i, 1);
    for (int i = 0; i < 24; ++i) {
        // The same faint stars at every start.
        const float x = std::fmod(151.0f * static_cast<float>(i) + 30.0f, 680.0f) - 340.0f;
        // Wrapping a large multiple scatters the stars without a random source. For i = 5, 1385
        // wraps to 185 and y is -415; y stays from -600 to below 600.
        const float y = std::fmod(263.0f * static_cast<float>(i) + 70.0f, 1200.0f) - 600.0f;
        const int size = 6 + (i * 5) % 9;
        uibuild::Sprite(scene, "Sprite_Title_Star", screen, "star", {x, y}, size, size, 1, qx::Color::Bytes(255, 246, 200, 150));
    }
    qx::UILabel* name = uibuild::Label(scene, "Label_Title_Name", screen, "[ffd84a][b]QUELLIX[/b][-]", {0, 360}, 112, 5);
    name->effect = qx::LabelEffect::Shadow;
    name->effectColor = qx::Color::Bytes(40, 20, 80);
    // The title character: the star ball with its racket-bearer's glow.
    qx::Object* figure = uibuild::Node(scene, "Obj_Skeleton_Character", screen, {0, -20});
    uibuild::Sprite(scene, "Sprite_Character_Glow", figure, "glow", {0, 0}, 340, 340, 2, qx::Color::Bytes(255, 226, 120, 150));
    uibuild::Sprite(scene, "Sprite_Character_Ball", figure, "star", {0, 0}, 220, 220, 3, qx::Color::Bytes(255, 214, 74));

    // The touch area is the whole screen.
    qx::Object* touch = uibuild::Node(scene, "Button_Touch_To_Start", screen, {0, 0});
    auto* hit = touch->AddComponent<qx::UIHitArea>(qx::Vec2{720, 1280});
    hit->fullScreen = true;
    auto* listener = touch->AddComponent<qx::UIEventListener>();
    qx::UILabel* label = uibuild::Label(scene, "Label_Button_Touch_To_Start", screen, "", {0, -400}, 46, 6, 640);
    label->effect = qx::LabelEffect::Outline;
    label->effectColor = qx::Color::Bytes(30, 40, 110);

    auto* self = screen->AddComponent<UIManagerTitle>();
    self->Obj_Skeleton_Character = figure;
    self->Label_Button_Touch_To_Start = label;
    // The click handler holds a checked reference instead of the bare pointer, so a click that
    // arrives when the title has gone does nothing.
    qx::Ref<UIManagerTitle> ref(self);
    listener->onClick = [ref] {
        if (UIManagerTitle* t = ref.get()) t->PressLoginStartGame();
    };
    if (!notice.empty()) {
        qx::UILabel* warn = uibuild::Label(scene, "Label_Notice", screen, notice, {0, 580}, 26, 8, 660);
        warn->effect = qx::LabelEffect::Shadow;
        warn->effectColor = qx::Color::Bytes(40, 20, 80, 160);
        // Placed only after the text is set, because the offset needs its printed height. A notice
        // 60 units high is centred at 600, so longer notices grow downwards from 630.
        warn->object()->setLocalPosition({0, 630 - warn->printedSize().y / 2});
    }
    // Awake sets the same text, but only if the label reference is already filled in, and Build
    // assigns that after adding the component.
    if (TD* td = TD::Ins()) label->setText("[B]" + td->BUTTON_TOUCH_TO_START);
    return self;
}

void UIManagerTitle::Awake() {
    scene().setService(this);
    if (TD* td = TD::Ins())
        if (qx::UILabel* l = Label_Button_Touch_To_Start.get()) l->setText("[B]" + td->BUTTON_TOUCH_TO_START);
}

void UIManagerTitle::OnDestroy() {
    // Clears the service only if it is still this title, so a newer one that has registered since
    // keeps its place.
    if (scene().service<UIManagerTitle>() == this) scene().setService<UIManagerTitle>(nullptr);
}

void UIManagerTitle::Start() {
    // The stored number is that of the coming start. A new device reads the default 1, counts as a
    // first start and stores 2; the next start reads 2 and gets the character and the long limit.
    iStartCntInDevice = PlayerPrefs::GetInt(kStartCountKey, 1);
    const bool firstStart = iStartCntInDevice < 2;
    if (qx::Object* c = Obj_Skeleton_Character.get()) c->SetActive(!firstStart);
    fDelayWaitLoginStart_Limit = firstStart ? 0.1f : 30.0f;
    ++iStartCntInDevice;
    PlayerPrefs::SetInt(kStartCountKey, iStartCntInDevice);
}

void UIManagerTitle::Update() {
    time_ += GControl::deltaTime_UI();
    // The prompt pulses between alpha 0.1 and 1.0, about once in 2.1 seconds, and goes on doing so
    // while the login runs.
    if (qx::UILabel* l = Label_Button_Touch_To_Start.get()) l->setAlpha(0.55f + 0.45f * std::cos(time_ * 3.0f));
    if (isLoginStart) return;
    fDelayWaitLoginStart += GControl::deltaTime_UI();
    if (fDelayWaitLoginStart > fDelayWaitLoginStart_Limit) PressLoginStartGame();
}

// Either sign is enough: a non-zero login state, or a stored id that is neither empty nor the
// default "null". State 0 with no stored id gives 1.
int UIManagerTitle::LoginKind() {
    const std::string gpgs = EncryptedPlayerPrefs::GetString("UID_GPGS", "null");
    return PlayerPrefs::GetInt("BEFORE_LOGIN_STATE", 0) != 0 || (gpgs != "null" && !gpgs.empty()) ? 2 : 1;
}

void UIManagerTitle::PressLoginStartGame() {
    if (isLoginStart) return;
    // Set before the login is called, so neither a second tap nor the count in Update can start
    // another.
    isLoginStart = true;
    ++loginStarts_;
    Sound("UI/FinalBattleAction");
    if (OS_Support* os = OS_Support::Ins()) os->StartLoginInit(LoginKind());
}

void UIManagerTitle::StartGame(int CALLER) {
    if (OS_Support::LOG_LOGIN) OS_Support::LogPlain("[ UIManagerTitle ] StartGame : CALLER " + std::to_string(CALLER));
    // One hand-over: a repeated call while one waits changes nothing; the profile load it
    // would start is started once anyway.
    if (handedOver_ || waiting_) return;
    waiting_ = true;
    StartRoutine(StartGameDo());
}

qx::Routine UIManagerTitle::StartGameDo() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) co_return;
    // The load reports its end only through the static flag, which is polled every half second of
    // unscaled time.
    p->Init_Start();
    while (!DB_PlayerGameData::isInited()) co_await qx::WaitSecondsUnscaled(0.5f);
    // Checked again because other code may have run during the wait.
    if (handedOver_) co_return;
    handedOver_ = true;
    UIManagerMain* hub = UIManagerMain::Ins();
    if (hub) hub->FirstShow();
    p->ReadContinueGamePlaying();
    // A run to continue goes before the newcomer's road: the tutorial opens only if NewbieCheck()
    // is true and there is no such run.
    if (!p->NewbieCheck() || p->isContinueGamePlaying()) {
        SC_PopupMessage* dialog = SC_PopupMessage::Ins();
        TD* td = TD::Ins();
        // Without the dialog or the texts the offer can't be made, and the player gets the planet
        // tab instead.
        if (p->isContinueGamePlaying() && dialog && td) {
            // The profile's load leaves the lobby's tabs to this answer; the offer stands over
            // the chapter map as it looks.
            if (hub) hub->ShowChapterMapLook();
            // Both answers look their services up again when pressed and capture nothing of the
            // title, which is destroyed below while the dialog still stands.
            dialog->ShowPopup(td->NOTICE, td->GAME_CONTINUE_GAME, SC_PopupMessage::PopupMessageType::OK_CANCLE,
                              [] { if (auto* q = DB_PlayerGameData::Ins()) q->ContinueGame(); },
                              [] { if (auto* h = UIManagerMain::Ins()) h->PressTabButton_Planet(); });
        } else if (hub) {
            hub->PressTabButton_Planet();
        }
    } else {
        if (hub) hub->FirstTutorialPlayStart();
        if (UI_Controller* ui = UI_Controller::Ins()) ui->DissmissTouchBlock();
    }
    Sound("Achievement/sound_game_start");
    // Comes last, since it takes down the object this routine belongs to; nothing after it may use
    // the title.
    scene().Destroy(object());
}

void UIManagerTitle::Digest(uint64_t& h) const {
    qx::DigestValue(h, isLoginStart);
    qx::DigestValue(h, handedOver_);
}

namespace {
// The login and the start check hand back here. A hand-back that finds no title (it has gone:
// the start check's late call after the lobby opened) is only logged.
const qx::LinkFill<CoreLinks> kCoreFill([](CoreLinks& l) {
    l.TitleStartGame = [](int caller) {
        if (UIManagerTitle* t = UIManagerTitle::Ins()) t->StartGame(caller);
        else if (OS_Support::LOG_LOGIN)
            OS_Support::LogPlain("[ UIManagerTitle ] a late hand-back (" + std::to_string(caller) + ") is ignored");
    };
});
}  // namespace
