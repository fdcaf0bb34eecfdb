/*
 * Builds the pause popup in code and runs it from opening to closing. Show opens it and starts
 * SetUp, a routine that pauses play, fills in the texts and lays out the learned skills' icons
 * over a few short waits. The buttons call the popup's own methods, and most of them end in Exit
 * or in leaving the stage. Hiding the object leads to OnDisable, which gives the controls back and
 * resumes play if it was paused, so the time scale status is what links opening and closing.
 */
#include "run/PopUpPlayingPause.h"

#include <algorithm>
#include <cmath>

#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "core/GControl.h"
#include "core/PopUpSoundController.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_Controller.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "engine/ui/sprite.h"
#include "field/SC_Ball.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "profile/SC_EquipmentItem.h"
#include "run/PlayBotMenus.h"
#include "run/SC_Skill_Upgrade.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_Skill.h"
#include "texts/TD.h"

namespace {

// A label that shrinks its text to a fixed box, so a long translation stays inside the popup.
qx::UILabel* BoxLabel(qx::Scene& scene, qx::Object* parent, const std::string& name, qx::Vec2 pos, int size, int w,
                      int h) {
    qx::UILabel* l = uibuild::Label(scene, name, parent, "", pos, size, 6, w);
    l->setOverflow(qx::TextOverflow::ShrinkContent);
    l->setSize(w, h);
    return l;
}

// Returns null when no ball is worn, which a plain int could not tell from item code 0. The result
// points into the caller's storage, so that variable must outlive its use. If several balls were
// marked as worn, the last one in the list would count.
const int* WornBallCode(int& storage) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return nullptr;
    const SC_EquipmentItem* worn = nullptr;
    for (const auto& item : p->listEquipment())
        if (item && item->iItemType == ProfileTables::ITEM_TYPE_EQUIPMENT_BALL &&
            item->iItemEquiped != ProfileTables::UNEQUIPED)
            worn = item.get();
    if (!worn) return nullptr;
    storage = worn->iItemCode;
    return &storage;
}

}  // namespace

PopUpPlayingPause* PopUpPlayingPause::Build(qx::Scene& scene, qx::Object* parent) {
    using namespace uibuild;
    if (!parent) return nullptr;
    qx::UIPanel* panel = Panel(scene, "PopUpPlayingPause", parent, 60);
    qx::Object* root = panel->object();
    auto* p = root->AddComponent<PopUpPlayingPause>();
    qx::UISprite* dim = Sprite(scene, "Dim", root, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.6f});
    // The full-screen touch area keeps touches away from what lies below the popup.
    dim->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;
    Sprite(scene, "Frame", root, "panel_frame", {0, 0}, 640, 860, 1, qx::Color::Bytes(48, 56, 88));
    Sprite(scene, "Header", root, "panel_header", {0, 380}, 640, 100, 2, qx::Color::Bytes(70, 90, 150));
    p->Label_Pause_ = BoxLabel(scene, root, "Label_Pause", {0, 380}, 48, 560, 70);
    p->Label_LearnSkill_ = BoxLabel(scene, root, "Label_LearnSkill", {0, 280}, 32, 560, 50);
    // The learned skills, in rows of six.
    qx::Object* icons = Node(scene, "Grid_learnedSkill", root, {-250, 200});
    auto* iconGrid = icons->AddComponent<qx::UIGrid>();
    iconGrid->cellWidth = 100.0f;
    iconGrid->cellHeight = 100.0f;
    iconGrid->maxPerLine = 6;
    p->Grid_learnedSkill_ = iconGrid;

    // The bottom buttons, each an icon on its button with its caption under it: resume, home,
    // sound, ball outline, controls.
    qx::Object* bot = Node(scene, "Grid_BotButton", root, {0, -290});
    auto* botGrid = bot->AddComponent<qx::UIGrid>();
    botGrid->cellWidth = 120.0f;
    // The grid lays its cells out to the right of its origin; this moves the row back so that it
    // is centred. Only active buttons count: five of them shift by (5 - 1) * 120 / 2 = 240 and
    // stand from -240 to 240, four shift by 180.
    botGrid->onReposition = [botGrid] {
        std::vector<qx::Object*> shown;
        for (qx::Object* c : botGrid->object()->children())
            if (c->activeSelf()) shown.push_back(c);
        const float shift = (static_cast<float>(shown.size()) - 1.0f) * botGrid->cellWidth * 0.5f;
        for (qx::Object* c : shown) c->setLocalPosition({c->localPosition().x - shift, c->localPosition().y});
    };
    p->Grid_BotButton_ = botGrid;
    // The order of the button calls below gives each caption its index, and SetUp fills the texts
    // by the same index. A new button therefore needs a place in Label_BotButton_ and in the
    // captions of SetUp.
    int caption = 0;
    auto button = [&](const char* name, const char* sprite, const char* icon, std::function<void()> click) {
        qx::UILabel* l = nullptr;
        qx::UIEventListener* b = Button(scene, name, bot, sprite, {0, 0}, 104, 104, 4, std::move(click), &l, 24);
        qx::Object* o = b->object();
        o->AddComponent<qx::UIHitArea>(qx::Vec2{104.0f, 104.0f});
        // The controls button passes no icon, because it carries three marks of its own, of which
        // SetUp shows the current one.
        if (icon) Sprite(scene, "Icon", o, icon, {0, 2}, 64, 64, 6);
        // The button's label is its caption, under it on the frame.
        l->object()->setName("Label_Caption");
        l->object()->setLocalPosition({0, -82});
        l->setOverflow(qx::TextOverflow::ShrinkContent);
        l->setSize(118, 52);
        l->effect = qx::LabelEffect::Shadow;
        p->Label_BotButton_[static_cast<size_t>(caption++)] = l;
        return o;
    };
    // Enter resumes, as the back key does.
    button("Button_Resume", "btn_green", "icon_pause_resume", [p] { p->Exit(); })->GetComponent<qx::UIHitArea>()->confirmKey = true;
    button("Button_Home", "btn_gray", "icon_pause_home", [p] { p->GotoMainPanel(); });
    qx::Object* music = button("Button_BGM", "btn_blue", "icon_pause_sound", [p] { p->BGMMute(); });
    // Muted: a slash across the note.
    p->Obj_BGMMute_X_ = Sprite(scene, "Obj_BGMMute_X", music, "icon_muted_slash", {0, 2}, 80, 12, 7)->object();
    p->Obj_BGMMute_X_->setLocalRotation(-45);
    qx::Object* outline = button("Button_Ball_OutLine", "btn_blue", "icon_pause_ball", [p] { p->Ball_OutLine(); });
    p->Obj_Ball_OutLine_ = Sprite(scene, "Obj_Ball_OutLine", outline, "icon_pause_ball_outline", {0, 2}, 76, 76, 7)->object();
    qx::Object* controls = button("Obj_MoveController_Setting_Button", "btn_orange", nullptr, [p] { p->MoveButtonType(); });
    p->Obj_MoveController_Setting_Button_ = controls;
    // The current move controls: two buttons, one hand, the stick.
    const char* marks[3] = {"icon_move_buttons", "icon_move_one_hand", "icon_move_stick"};
    for (int i = 0; i < 3; ++i)
        p->Obj_MoveController_Button_[i] =
            Sprite(scene, "Obj_MoveController_Button_" + std::to_string(i), controls, marks[i], {0, 2}, 64, 64, 6)->object();
    root->SetActive(false);
    return p;
}

// The mode is stored before SetUp starts, as the routine reads it after its first wait. The done
// flag is cleared here so that the bot does not press Resume on a popup that is still being
// filled.
void PopUpPlayingPause::Show(InGamePauseType type) {
    object()->SetActive(true);
    inGamePauseType_ = type;
    isSetUpDone_ = false;
    if (qx::UIGrid* g = Grid_BotButton_.get()) g->Reposition();
    StartRoutine(SetUp());
}

// Fills the popup; Show starts it, and BGMMute runs it again to bring the icons back. Its waits
// use unscaled time because the routine itself may have stopped play time, on which they would not
// end.
qx::Routine PopUpPlayingPause::SetUp() {
    PlayRunState* ui = director(scene());
    StageController* sc = ui ? ui->CurrentStage() : nullptr;
    // Play is paused only if it is running and the stage still has enemies, so a cleared stage
    // goes on behind the popup. On a second run the status is no longer PLAY and nothing is paused
    // twice.
    if (GControl::getTimeScaleStatus() == GControl::TimeScaleStatus::PLAY && sc && sc->iEnemyTotalCount > 0)
        GControl::TimeScalePause();
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    if (qx::Object* o = Obj_MoveController_Setting_Button_.get()) o->SetActive(!OS_Support::BUTTON_MOVE_CONTROLLER_LOCK);
    if (qx::Object* o = Obj_Ball_OutLine_.get()) o->SetActive(profile->getUserGameSettingBall_OutLine());
    destroyIcons();
    TD* td = TD::Ins();
    if (qx::UILabel* l = Label_Pause_.get()) l->setText(td->PAUSE);
    if (qx::UILabel* l = Label_LearnSkill_.get()) l->setText(td->GAME_LEARNED_SKILL);
    // Same order as the button calls in Build.
    const std::string* captions[5] = {&td->GAME_RESUME, &td->GAME_HOME, &td->OPTION_SOUND_TITLE, &td->BALL_OUTLINE,
                                      &td->MOVE_BUTTON_TYPE};
    for (size_t i = 0; i < Label_BotButton_.size(); ++i)
        if (qx::UILabel* l = Label_BotButton_[i].get()) l->setText(*captions[i]);
    co_await qx::WaitSecondsUnscaled(0.05f);
    qx::Object* grid = Grid_learnedSkill_.get() ? Grid_learnedSkill_->object() : nullptr;
    std::vector<qx::Object*> made;
    if (grid) {
        // The cell size depends on how many skills were learned, so the layout is worked out anew
        // on each run.
        const IconGrid layout = LearnedIconGrid(static_cast<int>(DB_Skill::LEARNED_SKILL_LIST().size()));
        iconCell_ = layout.cell;
        grid->setLocalPosition(layout.origin);
        if (qx::UIGrid* g = Grid_learnedSkill_.get()) {
            g->cellWidth = g->cellHeight = layout.cell;
            g->maxPerLine = layout.perLine;
        }
        for (DB_Skill::SKILL_CHECK skill : DB_Skill::LEARNED_SKILL_LIST()) {
            qx::Object* icon = scene().CreateObject(kIconName, grid);
            auto* sprite = icon->AddComponent<qx::UISprite>();
            sprite->setAtlas(SC_Skill_Upgrade::kIconAtlas);  // the skill icons' table, as on the skill choice
            sprite->depth = 8;
            auto* learned = icon->AddComponent<SC_LearnedSkill>();
            learned->Sprite_LearnedSkillIcon = sprite;
            learned->Init(skill);
            // In smaller cells the icon shrinks by the same ratio: at a cell of 75, an icon 90
            // wide becomes 67.5, rounded to 68. The lower bound of 1 keeps a tiny sprite from
            // getting a size of zero.
            if (layout.cell < kIconCell)
                sprite->setSize(std::max(1, static_cast<int>(std::lround(sprite->width() * layout.cell / kIconCell))),
                                std::max(1, static_cast<int>(std::lround(sprite->height() * layout.cell / kIconCell))));
            made.push_back(icon);
        }
        if (qx::UIGrid* g = Grid_learnedSkill_.get()) g->Reposition();
    }
    // Icons get their touch areas in the normal mode only; in the tutorial mode they are just
    // pictures.
    if (inGamePauseType_ == InGamePauseType::NORMAL) {
        co_await qx::WaitSecondsUnscaled(0.05f);
        for (qx::Object* icon : made)
            if (icon && !icon->pendingDestroy()) icon->AddComponent<qx::UIHitArea>(qx::Vec2{iconCell_, iconCell_});
    }
    if (qx::Object* o = Obj_BGMMute_X_.get()) o->SetActive(profile->getUserGameSettingMasterVolume() <= 0.0f);
    // The controller has no control type while the popup is open; OnDisable lets it choose one
    // again.
    if (PlayController* pc = runController(scene())) pc->SetControllerType(nullptr);
    if (!OS_Support::BUTTON_MOVE_CONTROLLER_LOCK) {
        const int type = profile->getUserMoveButtonType();
        // One mark is on for types 0 to 2; any other value leaves all three off.
        for (int i = 0; i < 3; ++i)
            if (qx::Object* o = Obj_MoveController_Button_[i].get()) o->SetActive(i == type);
    }
    isSetUpDone_ = true;
}

void PopUpPlayingPause::destroyIcons() {
    if (qx::Object* grid = Grid_learnedSkill_.get() ? Grid_learnedSkill_->object() : nullptr)
        for (qx::Object* c : grid->children()) scene().Destroy(c);
}

// A touch block still running on the director is handed to the UI controller and then zeroed, so
// it is not applied a second time. Resuming play is left to OnDisable, which the last line brings
// about.
void PopUpPlayingPause::Exit() {
    if (UIManagerPlay* ui = director(scene()); ui && ui->getTouchBlockTimer() > 0.0f) {
        if (UI_Controller* c = UI_Controller::Ins()) c->SetTouchBlock(ui->getTouchBlockTimer());
        ui->setTouchBlockTimer(0.0f);
    }
    object()->SetActive(false);
}

void PopUpPlayingPause::OnDisable() {
    if (PlayController* pc = runController(scene())) pc->ChooseControllerType();
    // Play resumes through the director's countdown; with no director on screen, at once.
    if (GControl::getTimeScaleStatus() == GControl::TimeScaleStatus::PLAY_PAUSE) {
        if (UIManagerPlay* ui = director(scene())) ui->PauseTimerStart();
        else GControl::TimeScalePlay();
    }
    destroyIcons();
}

// Asks before leaving the run. The answer may come after this popup is gone, so the callback holds
// a Ref and does nothing once that is empty. Cancelling changes nothing, and the pause stays as it
// was.
void PopUpPlayingPause::GotoMainPanel() {
    SC_PopupMessage* d = SC_PopupMessage::Ins();
    if (!d) return;
    qx::Ref<PopUpPlayingPause> self(this);
    TD* td = TD::Ins();
    d->ShowPopup(td->GAME_HOME, td->GAME_HOME_MESSAGE, SC_PopupMessage::PopupMessageType::OK_CANCLE,
                 [self] {
                     if (PopUpPlayingPause* p = self.get()) p->StageExit();
                 },
                 [] {});
}

void PopUpPlayingPause::StageExit() {
    destroyIcons();
    // Play time is set running before the way back starts, so if that hides this popup, OnDisable
    // no longer finds PLAY_PAUSE and starts no countdown for a run being left.
    GControl::TimeScalePlay();
    if (UIManagerPlay* ui = director(scene())) ui->PressButton_GotoMain(true);
}

// Opens the sound settings over the popup. The icons are taken away first and come back through
// SetUp, which also sets the slash again from the volume at that moment.
void PopUpPlayingPause::BGMMute() {
    destroyIcons();
    if (PopUpSoundController* s = scene().FindObjectOfType<PopUpSoundController>(true)) s->Show();
    if (qx::Object* o = Obj_BGMMute_X_.get())
        o->SetActive(DB_PlayerGameData::Ins()->getUserGameSettingMasterVolume() <= 0.0f);
    StartRoutine(SetUp());
}

// Finds the largest cell, from 100 down in steps of 5, at which all lines fit the height. Thirty
// icons fit at 100: five lines of six fill exactly 500. With 31 the cells of 100, 95 and 90 still
// give six lines that are too high, while 85 puts seven on a line, and five lines take 425.
PopUpPlayingPause::IconGrid PopUpPlayingPause::LearnedIconGrid(int count) {
    // The room between the "learned skills" line and the bottom buttons' top edge.
    constexpr float kWidth = 600.0f, kTop = 250.0f, kHeight = 500.0f;
    IconGrid g;
    // The last try is 40, with 15 on a line and 12 lines, which holds 180 icons.
    for (float cell = kIconCell; cell >= 40.0f; cell -= 5.0f) {
        const int perLine = std::max(6, static_cast<int>(kWidth / cell));
        // Rounds up to whole lines, and an empty list counts as one icon, so there is always a
        // line to lay out.
        const int lines = (std::max(count, 1) + perLine - 1) / perLine;
        g.cell = cell;
        g.perLine = perLine;
        if (static_cast<float>(lines) * cell <= kHeight) break;
    }
    // Centres a full line on x = 0 and puts the first line's top edge at kTop. For seven cells of
    // 85 that is (-255, 207.5).
    g.origin = {-(static_cast<float>(g.perLine) - 1.0f) * g.cell * 0.5f, kTop - g.cell * 0.5f};
    return g;
}

int PopUpPlayingPause::OutlineCircle(bool outlineOn, const int* wornBallCode) {
    // The switch is tested before the item, so with outlines off the result is -1 even when no
    // ball is worn.
    if (!outlineOn) return -1;
    if (!wornBallCode) return 0;
    return *wornBallCode >= 0 && *wornBallCode <= 3 ? *wornBallCode + 1 : -1;
}

// Flips the stored setting, then applies it at once to the balls the hero already has, so the
// change shows without waiting for a new ball.
void PopUpPlayingPause::Ball_OutLine() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    p->setUserGameSettingBall_OutLine(!p->getUserGameSettingBall_OutLine());
    const bool on = p->getUserGameSettingBall_OutLine();
    if (qx::Object* o = Obj_Ball_OutLine_.get()) o->SetActive(on);
    int code = 0;
    const int circle = OutlineCircle(on, WornBallCode(code));
    if (PlayController* pc = runController(scene()))
        if (SC_Player* hero = pc->scPlayer_01())
            for (auto& b : hero->balls())
                if (SC_Ball* ball = b.get()) ball->SetOutline(circle);
}

// Does not change the control type itself: it marks the current one, opens the tutorial and closes
// the popup. Through Exit this also starts the resume countdown if play was paused.
void PopUpPlayingPause::MoveButtonType() {
    const int type = DB_PlayerGameData::Ins()->getUserMoveButtonType();
    for (int i = 0; i < 3; ++i)
        if (qx::Object* o = Obj_MoveController_Button_[i].get()) o->SetActive(i == type);
    // The controller tutorial opens on its basic-operation page over the run.
    if (UIManagerPlay* ui = director(scene())) ui->OpenControllerTutorial(UIManagerPlay::ControllerTutorialPage::BASIC, false);
    Exit();
}

namespace {
// A player who finds the run paused resumes it (the bot never pauses on purpose; the app
// going away does).
const botmenus::Registration kBot([](qx::Scene&) {
    UIManagerPlay* ui = UIManagerPlay::Ins();
    PopUpPlayingPause* p = ui ? ui->BuiltPausePopUp() : nullptr;
    if (!p || !p->isShown()) return false;
    // Until the set-up is done nothing is pressed, yet the handler still returns true because the
    // popup is on screen.
    if (p->IsSetUpDone()) qx::UI::PressByName(p->scene(), "Button_Resume");
    return true;
});
}  // namespace
