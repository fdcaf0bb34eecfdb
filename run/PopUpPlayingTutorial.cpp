/*
 * Builds the overlay's widgets in code as a prefab template, then runs it as a small page machine.
 * Show clears every page and lights the one asked for; Exit moves to the page that follows or,
 * after the dash page, hands the controls back and destroys the overlay. The stored move button
 * type is the shared state: it picks the tile, texts and pictures, and choosing a layout rewrites
 * it and shows the basic operation page again. RegisterTemplate has to run before the prefab is
 * asked for, and the widgets have to be bound before Show can fill them.
 */
#include "run/PopUpPlayingTutorial.h"

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "core/GControl.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "engine/links.h"
#include "engine/resources.h"
#include "engine/render/text_layout.h"
#include "engine/ui/events.h"
#include "engine/ui/markup.h"
#include "engine/ui/widget.h"
#include "profile/DB_PlayerGameData.h"
#include "run/PlayBotMenus.h"
#include "run/PopUpPlayingPause.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/StageController.h"
#include "texts/TD.h"

namespace {

// Show first puts all three tiles on the gray sprite, then gives the yellow one to the stored
// layout's tile, so no more than one tile looks chosen.
const char* kYellow = "main_menu_tap_box_yellow";
// Where the play screen's pause button stands (the HUD's).
constexpr qx::Vec2 kPauseButtonAt{318.0f, 540.0f};
const char* kGray = "main_menu_tap_box_gray";
// The guide line (and its shadow) and the understand button's text.
constexpr int kGuideSize = 24, kGuideWidth = 600, kButtonSize = 30;

// The stored layout: 0 two hands, 1 one hand, 2 joystick. It is 0 without a profile. The value
// comes back unchecked, so Show tests the range before it indexes the three-slot arrays.
int MoveType() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    return p ? p->getUserMoveButtonType() : 0;
}

// This and SetShown skip a reference whose object is gone or was not bound, so Show can run
// through its fields without testing each one.
void SetText(const qx::Ref<qx::UILabel>& l, const std::string& text) {
    if (qx::UILabel* label = l.get()) label->setText(text);
}
void SetShown(const qx::ObjRef& o, bool shown) {
    if (qx::Object* obj = o.get()) obj->SetActive(shown);
}
// Gives the object's hit area, adding one of this size if it has none. An area already there is
// returned as it is and the size is ignored, so the calls Show repeats for each page do not pile
// up components. A null object gives null.
qx::UIHitArea* EnsureHitArea(qx::Object* o, qx::Vec2 size) {
    if (!o) return nullptr;
    if (auto* hit = o->GetComponent<qx::UIHitArea>()) return hit;
    return o->AddComponent<qx::UIHitArea>(size);
}


// The bot reads each page and moves on, as a player who knows the controls would.
bool BotOnTutorial(qx::Scene& scene) {
    // With no overlay open the bot reports false and presses nothing. Otherwise one call presses
    // the understand button, which runs Exit, so repeated calls walk the pages to the end. The
    // button is found by name: renaming it in BuildTemplate would stop the bot here.
    PopUpPlayingTutorial* t = PopUpPlayingTutorial::Open(scene);
    if (!t) return false;
    return qx::UI::PressByName(scene, "Button_End");
}
// A namespace-scope object, so its constructor receives the bot's function during static
// initialisation and no code here has to call it.
const botmenus::Registration kBot(&BotOnTutorial);

}  // namespace

// The template: the overlay and its pages, bound to the overlay's own fields.
qx::Object* PopUpPlayingTutorial::BuildTemplate(qx::Scene& scene, qx::Object* parent) {
    using namespace uibuild;
    qx::UIPanel* panel = Panel(scene, "POPUP_Playing_Manual", parent, 90);
    qx::Object* root = panel->object();
    // The component goes on the root before the widgets exist, so that each widget can be bound to
    // its field as it is made. Show and Exit work through these fields and do not search by name.
    auto* t = root->AddComponent<PopUpPlayingTutorial>();
    qx::UISprite* dim = Sprite(scene, "Dim", root, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.6f});
    dim->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;
    Sprite(scene, "Frame", root, "panel_frame", {0, 40}, 640, 860, 1, qx::Color::Bytes(44, 52, 84));

    qx::Object* title = Node(scene, "Obj_TutorialTitle", root, {0, 0});
    t->Obj_TutorialTitle_ = title;
    Sprite(scene, "Header", title, "panel_header", {0, 420}, 640, 84, 2);
    t->Label_Popup_Playing_Title_ = Label(scene, "Label_Popup_Playing_Title", title, "", {0, 420}, 30, 3, 600);
    uibuild::Stroke(t->Label_Popup_Playing_Title_.get());  // on the orange title bar
    t->Label_Popup_Playing_Message_ = Label(scene, "Label_Popup_Playing_Message", title, "", {0, 345}, 22, 3, 580);

    // The three layout tiles with the arrow over the chosen one, and the buttons either side.
    // Each tile pictures its layout: two buttons far apart, the one-hand cluster, the stick.
    static const char* const kLayoutPictures[3] = {"◀     ▶", "◀●▶", "◎"};
    qx::Object* basic = Node(scene, "Obj_TutorialBasicOperation", root, {0, 0});
    t->Obj_TutorialBasicOperation_ = basic;
    for (int i = 0; i < 3; ++i) {
        // The tiles stand at x = -166, 0 and 166 for i = 0, 1 and 2. Show places the arrow by the
        // same three numbers, so moving a tile means changing them there too.
        qx::UISprite* tile = Sprite(scene, "Tile_" + std::to_string(i), basic, kGray, {-166.0f + 166.0f * i, 180}, 140, 170, 2);
        t->Sprite_Tutorial_Controller_[i] = tile;
        qx::UILabel* picture = Label(scene, "Picture", tile->object(), kLayoutPictures[i], {0, 22}, i == 2 ? 64 : 34, 3);
        picture->color = qx::Color::Bytes(60, 48, 40);
        // The click handlers hold a checked reference and not the raw pointer: Exit destroys the
        // overlay, and a handler that outlives it then does nothing.
        qx::Ref<PopUpPlayingTutorial> self(t);
        // Picks the method that stores this tile's own index: tile 0 stores layout 0, tile 1
        // layout 1 and tile 2 layout 2.
        void (PopUpPlayingTutorial::*pick)() = i == 0   ? &PopUpPlayingTutorial::Controller_TwoHand_0
                                               : i == 1 ? &PopUpPlayingTutorial::Controller_OneHand_0
                                                        : &PopUpPlayingTutorial::Controller_OneHand_1;
        auto* listener = tile->object()->AddComponent<qx::UIEventListener>();
        listener->onClick = [self, pick] {
            if (PopUpPlayingTutorial* p = self.get()) (p->*pick)();
        };
        // The chosen layout's name, at the foot of its tile.
        qx::UILabel* name = Label(scene, "Basic_Operation_" + std::to_string(i), basic, "", {-166.0f + 166.0f * i, 126}, 20, 3, 130);
        name->color = qx::Color::Bytes(60, 48, 40);
        // Kept as an object so that Show can hide all three names and reveal one; it fetches the
        // label from it to write the text.
        t->Obj_Tutorial_Basic_Operation_Controller_[i] = name->object();
    }
    // The arrow points down at the chosen tile, between its top and the message's last line.
    qx::Object* arrow = Sprite(scene, "Obj_Arrow_Controller_Type", basic, "tutorial_controller_arrow", {-166, 288}, 40, 48, 3)->object();
    // The arrow art points up, so half a turn makes it point down at the tile. The pause picture
    // below turns the same art by -45 degrees, clockwise from up.
    arrow->setLocalRotation(180.0f);
    t->Obj_Arrow_Controller_Type_ = arrow;
    // One reference shared by the handlers of the left, right and understand buttons.
    qx::Ref<PopUpPlayingTutorial> self(t);
    auto left = Button(scene, "Button_Controller_Left", basic, "btn_gray", {-250, 40}, 120, 70, 3, [self] {
        if (PopUpPlayingTutorial* p = self.get()) p->NextControllerLeft();
    });
    t->Button_Controller_Left_ = left->object();
    auto right = Button(scene, "Button_Controller_Right", basic, "btn_gray", {250, 40}, 120, 70, 3, [self] {
        if (PopUpPlayingTutorial* p = self.get()) p->NextControllerRight();
    });
    t->Button_Controller_Right_ = right->object();
    t->Label_Before_ = Label(scene, "Label_Before", left->object(), "", {0, 0}, 22, 4);
    t->Label_Next_ = Label(scene, "Label_Next", right->object(), "", {0, 0}, 22, 4);
    uibuild::Stroke(t->Label_Before_.get());
    uibuild::Stroke(t->Label_Next_.get());

    qx::Object* dash = Node(scene, "Obj_Tutorial_Dash", root, {0, 0});
    t->Obj_Tutorial_Dash_ = dash;
    // The three dash pictures lie on the same spot; Show reveals the one for the stored layout.
    for (int i = 0; i < 3; ++i)
        t->Obj_Tutorial_Dash_Controller_[i] =
            Sprite(scene, "Dash_" + std::to_string(i), dash, "tutorial_dash_" + std::to_string(i), {0, 140}, 300, 200, 2)->object();
    // The pause-button page's picture in a card as the dash page's: the pause button as the
    // play screen shows it, an arrow up to its place, and the Esc key.
    qx::Object* pausePicture = Node(scene, "Obj_Tutorial_Pause_Button_Picture", root, {0, 0});
    Sprite(scene, "Card", pausePicture, "panel_frame", {0, 140}, 300, 200, 2, qx::Color::Bytes(30, 40, 80));
    qx::Object* bigPause = Sprite(scene, "Pause", pausePicture, "btn_gray", {-50, 140}, 110, 110, 3)->object();
    Label(scene, "Mark", bigPause, "II", {0, 0}, 48, 4)->color = qx::Color::Bytes(60, 48, 40);
    qx::Object* up = Sprite(scene, "Arrow", pausePicture, "tutorial_controller_arrow", {70, 200}, 40, 48, 3)->object();
    up->setLocalRotation(-45.0f);  // up and to the right, where the button stands
    qx::Object* esc = Sprite(scene, "Key_Esc", pausePicture, "btn_gray", {80, 100}, 90, 56, 3)->object();
    Label(scene, "Label", esc, "Esc", {0, 0}, 24, 4)->color = qx::Color::Bytes(60, 48, 40);
    t->Obj_Tutorial_Pause_Button_Picture_ = pausePicture;
    t->Obj_Tutorial_Talent_ = Node(scene, "Obj_Tutorial_Talent", root, {0, 0});
    t->Obj_Tutorial_Pause_ = Node(scene, "Obj_Tutorial_Pause", root, {0, 0});
    // The pause popup itself, smaller and above the guide line, over the overlay's frame; its
    // dim and its buttons stay out of the way of the overlay's own touches.
    if (PopUpPlayingPause* pause = PopUpPlayingPause::Build(scene, t->Obj_Tutorial_Pause_.get())) {
        qx::Object* p = pause->object();
        p->setLocalPosition({0, 130});
        p->setLocalScale({0.56f, 0.56f});
        // The overlay's panel is at depth 90, so the popup gets 91 and draws in front of the
        // frame.
        if (auto* pp = p->GetComponent<qx::UIPanel>()) pp->depth = panel->depth + 1;
        // The popup's own dim would otherwise darken the overlay behind it, which already has one.
        if (qx::Object* dimmed = p->FindChild("Dim")) dimmed->SetActive(false);
        // Disabling the hit areas and not the objects keeps the popup's buttons visible as part of
        // the picture.
        for (qx::UIHitArea* hit : p->GetComponentsInChildren<qx::UIHitArea>(true)) hit->setEnabled(false);
        t->Tutorial_Pause_ = pause;
    }
    // The pause button keeps its place at the top right in every layout: each layout's highlight
    // rings it there, and a press on it goes on like the understand button.
    for (int i = 0; i < 3; ++i) {
        // The rings hang from the root and not from a page node, so hiding the pages does not hide
        // them; Show has to switch each one off itself.
        qx::Object* ring = Sprite(scene, "Pause_Button_" + std::to_string(i), root, "tutorial_pause_highlight",
                                  {kPauseButtonAt.x, kPauseButtonAt.y}, 84, 84, 4)->object();
        qx::Ref<PopUpPlayingTutorial> page(t);
        ring->AddComponent<qx::UIEventListener>()->onClick = [page] {
            if (PopUpPlayingTutorial* p = page.get()) p->Exit();
        };
        t->Obj_Tutorial_Pause_Button_[i] = ring;
    }

    // The guide line over its shadow.
    qx::UILabel* shadow = Label(scene, "Label_TutorialGuide_Shadow", root, "", {2, -172}, kGuideSize, 3, kGuideWidth);
    shadow->color = qx::Color::Bytes(0, 0, 0, 140);
    t->Label_TutorialGuide_[1] = shadow;
    t->Label_TutorialGuide_[0] = Label(scene, "Label_TutorialGuide", root, "", {0, -170}, kGuideSize, 4, kGuideWidth);

    // Button hands back its text label through this pointer, to be bound below as the front text.
    qx::UILabel* understand = nullptr;
    auto end = Button(scene, "Button_End", root, "btn_green", {0, -320}, 300, 90, 3, [self] {
        if (PopUpPlayingTutorial* p = self.get()) p->Exit();
    }, &understand, kButtonSize);
    t->Button_End_ = end->object();
    // The same object as Button_End_. Show hides and reveals the button through this field.
    t->Obj_Tutorial_Understand_Button_ = end->object();
    t->Label_Btn_UnderStand_[0] = understand;
    qx::UILabel* understandShadow = Label(scene, "Label_Btn_UnderStand_Shadow", end->object(), "", {2, -2}, kButtonSize, 2);
    understandShadow->color = qx::Color::Bytes(0, 60, 0, 150);
    t->Label_Btn_UnderStand_[1] = understandShadow;
    // The buttons take touches on their whole column.
    EnsureHitArea(end->object(), {354.5f, 300.0f})->confirmKey = true;  // Enter reads on
    EnsureHitArea(left->object(), {150.0f, 300.0f});
    EnsureHitArea(right->object(), {150.0f, 300.0f});
    return root;
}

// The check makes repeated calls harmless, so anyone about to open the overlay may call this
// first.
void PopUpPlayingTutorial::RegisterTemplate() {
    if (!qx::Resources::HasPrefab(HXConfig::TUTORIAL)) qx::Resources::RegisterPrefab(HXConfig::TUTORIAL, BuildTemplate);
}

// Awake files the overlay as a scene service and OnDestroy takes it out again. One that exists but
// is hidden, by itself or by a parent, counts as not open and gives null.
PopUpPlayingTutorial* PopUpPlayingTutorial::Open(qx::Scene& scene) {
    auto* t = scene.service<PopUpPlayingTutorial>();
    return t && t->object()->activeInHierarchy() ? t : nullptr;
}

void PopUpPlayingTutorial::WarmFirstPage(qx::Scene& scene) {
    TD* td = TD::Ins();
    if (!td) return;
    const qx::TextFonts& fonts = qx::UIToolkit::Of(scene).fonts();
    // Lays a text out with a label's size and width and drops the result. The guide line uses the
    // constants BuildTemplate uses, so the warmed layout stays in step with the real label.
    auto warm = [&](const std::string& text, int size, int maxWidth) {
        qx::TextLayoutParams p;
        p.fontSize = size;
        p.maxWidth = static_cast<float>(maxWidth);
        (void)qx::LayoutText(qx::ParseMarkup(text), fonts, p);
    };
    // As Show sets them on the basic operation page.
    warm(MoveType() == 2 ? td->TUTORIAL_BASIC_OPERATION_CONTROLLER_TYPE_3 : td->TUTORIAL_BASIC_OPERATION, kGuideSize,
         kGuideWidth);
    // The understand button's text on that page, at the button's font size.
    warm(td->NEXT, kButtonSize, 0);
}

void PopUpPlayingTutorial::Awake() { scene().setService(this); }

void PopUpPlayingTutorial::OnDestroy() { scene().clearService(this); }

// Shows one page from any earlier state: everything a page can reveal is switched off, shared
// texts are set, then the switch turns on what this page needs. It may be called again for the
// page already shown, as setMoveType does.
void PopUpPlayingTutorial::Show(TutorialStatus status) {
    // Off before the page switches the controls off: its close hands them back.
    if (PopUpPlayingPause* pause = Tutorial_Pause_.get(); pause && pause->isShown()) pause->object()->SetActive(false);
    if (UI_Controller* c = UI_Controller::Ins())
        if (UI_TouchBlock* b = c->uiTouchBlock().get()) b->Dismiss();
    // Runs for every page, so play stays stopped from one to the next. The matching resume is in
    // Exit, after the dash page.
    GControl::TutorialTimeScalePause();
    tutorialStatus_ = status;
    // No press handler is active while a page is up; Exit installs the layout's own one at the
    // end.
    if (PlayController* pc = runController(scene())) pc->SetControllerType(nullptr);
    ++pagesShown_;

    // The two pause page nodes and the understand button are not in this list and are hidden
    // further down.
    for (const qx::ObjRef* page : {&Obj_TutorialTitle_, &Obj_TutorialBasicOperation_, &Obj_Tutorial_Dash_, &Obj_Tutorial_Talent_})
        SetShown(*page, false);
    for (auto& tile : Sprite_Tutorial_Controller_)
        if (qx::UISprite* s = tile.get()) {
            EnsureHitArea(s->object(), {140.0f, 300.0f});
            s->setSpriteName(kGray);
        }
    for (auto& highlight : Obj_Tutorial_Pause_Button_) {
        EnsureHitArea(highlight.get(), {170.0f, 170.0f});
        SetShown(highlight, false);
    }
    SetShown(Obj_Tutorial_Pause_, false);
    SetShown(Obj_Tutorial_Pause_Button_Picture_, false);
    SetShown(Obj_Tutorial_Understand_Button_, false);
    for (int i = 0; i < 3; ++i) {
        SetShown(Obj_Tutorial_Basic_Operation_Controller_[i], false);
        SetShown(Obj_Tutorial_Dash_Controller_[i], false);
    }
    TD* td = TD::Ins();
    // Without the text table the page still opens and its button still works; only the words are
    // left as they were.
    if (td) {
        SetText(Label_Popup_Playing_Message_, td->MANUAL_CONTROLLER_SELECT);
        SetText(Label_Next_, td->NEXT);
        SetText(Label_Before_, td->BEFORE);
    }
    // Read afresh on each call, so a layout stored just before by setMoveType is the one this page
    // shows.
    const int m = MoveType();
    auto guides = [&](const std::string& text) {
        for (auto& l : Label_TutorialGuide_) SetText(l, text);
    };
    auto understand = [&](const std::string& text) {
        for (auto& l : Label_Btn_UnderStand_) SetText(l, text);
    };
    auto title = [&](const std::string& kind) {
        if (td) SetText(Label_Popup_Playing_Title_, td->MOVE_BUTTON_TYPE + " : " + kind);
    };
    // Guards the indexing by m: a stored 3 would read past the three-slot arrays. With an unknown
    // layout the page still opens with its button, but no tile, name or picture is picked out.
    const bool known = m >= 0 && m <= 2;
    switch (status) {
        case TutorialStatus::Tutorial_BasicOperation:
            // The button's text is set before the early break below, so it is right even for an
            // unknown layout.
            if (td) understand(td->NEXT);
            SetShown(Obj_TutorialTitle_, true);
            SetShown(Obj_TutorialBasicOperation_, true);
            SetShown(Obj_Tutorial_Understand_Button_, true);
            if (!known || !td) break;
            // The arrow moves sideways only: m = 2 puts it at x = 166 and keeps the height set in
            // the template.
            if (qx::Object* arrow = Obj_Arrow_Controller_Type_.get())
                arrow->setLocalPosition({m == 0 ? -166.0f : (m == 1 ? 0.0f : 166.0f), arrow->localPosition().y});
            if (qx::UISprite* s = Sprite_Tutorial_Controller_[m].get()) s->setSpriteName(kYellow);
            title(m == 0 ? td->MOVE_BUTTON_TYPE_TWO_HAND : (m == 1 ? td->MOVE_BUTTON_TYPE_ONE_HAND : td->MOVE_BUTTON_TYPE_JOYSTICK));
            guides(m == 2 ? td->TUTORIAL_BASIC_OPERATION_CONTROLLER_TYPE_3 : td->TUTORIAL_BASIC_OPERATION);
            SetShown(Obj_Tutorial_Basic_Operation_Controller_[m], true);
            // The chosen layout's name under its tile.
            if (auto* l = Obj_Tutorial_Basic_Operation_Controller_[m].get() ? Obj_Tutorial_Basic_Operation_Controller_[m]->GetComponent<qx::UILabel>() : nullptr)
                l->setText(m == 0 ? td->MOVE_BUTTON_TYPE_TWO_HAND : (m == 1 ? td->MOVE_BUTTON_TYPE_ONE_HAND : td->MOVE_BUTTON_TYPE_JOYSTICK));
            break;
        case TutorialStatus::Tutorial_Dash:
            // The dash page is the last one, so its button reads as understood and not as next.
            if (td) understand(td->TUTORIAL_UNDERSTAND);
            SetShown(Obj_TutorialTitle_, true);
            SetShown(Obj_Tutorial_Dash_, true);
            SetShown(Obj_Tutorial_Understand_Button_, true);
            if (!known || !td) break;
            title(m == 0 ? td->MOVE_BUTTON_TYPE_TWO_HAND : (m == 1 ? td->MOVE_BUTTON_TYPE_ONE_HAND : td->MOVE_BUTTON_TYPE_JOYSTICK));
            guides(m == 0 ? td->TUTORIAL_DASH_OPERATION
                          : (m == 1 ? td->TUTORIAL_DASH_OPERATION_CONTROLLER_TYPE_2 : td->TUTORIAL_DASH_OPERATION_CONTROLLER_TYPE_3));
            SetShown(Obj_Tutorial_Dash_Controller_[m], true);
            break;
        case TutorialStatus::Tutorial_Pause_Button:
            if (td) guides(td->TUTORIAL_PALSE);
            // The page's title and its picture; the layout choice's line is not this page's.
            SetShown(Obj_TutorialTitle_, true);
            SetShown(Obj_Tutorial_Pause_Button_Picture_, true);
            if (td) SetText(Label_Popup_Playing_Title_, td->PAUSE);
            SetText(Label_Popup_Playing_Message_, "");
            if (known) SetShown(Obj_Tutorial_Pause_Button_[m], true);
            // The highlighted pause button is pressed to go on; the understand button stands in
            // for it where the layout has none.
            SetShown(Obj_Tutorial_Understand_Button_, true);
            if (td) understand(td->NEXT);
            break;
        case TutorialStatus::Tutorial_Pause:
            SetShown(Obj_Tutorial_Pause_, true);
            if (td) guides(td->TUTORIAL_PALSE_MOVECONTROLLER);
            // The popup is shown after its parent node is switched on. The next Show switches it
            // off again before anything else.
            if (PopUpPlayingPause* pause = Tutorial_Pause_.get()) pause->Show(PopUpPlayingPause::InGamePauseType::TUTORIAL);
            SetShown(Obj_Tutorial_Understand_Button_, true);
            if (td) understand(td->NEXT);
            break;
        case TutorialStatus::Tutorial_Talent:
            break;
    }
    object()->SetActive(true);
}

// Ends the current page, not always the overlay. Opened on the pause button page, four presses
// lead through the pause popup, basic operation and dash to the end; opened on basic operation,
// two do.
void PopUpPlayingTutorial::Exit() {
    UIManagerPlay* ui = director(scene());
    const TutorialStatus was = tutorialStatus_;
    const bool last = was == TutorialStatus::Tutorial_Dash;
    // Play resumes only when no page follows: a countdown started under the next page would run
    // out behind it and let play go on with the overlay still open.
    if (last) {
        // From stage 2 on, play comes back through the director's countdown. On stage 1, or with
        // no director, it resumes at once.
        if (ui && ui->StageNumber() > 1) ui->PauseTimerStart();
        else GControl::TimeScalePlay();
    }
    // Every case but the dash page returns here, so the closing steps below run once, at the very
    // end.
    switch (was) {
        case TutorialStatus::Tutorial_BasicOperation: Show(TutorialStatus::Tutorial_Dash); return;
        case TutorialStatus::Tutorial_Pause_Button: Show(TutorialStatus::Tutorial_Pause); return;
        case TutorialStatus::Tutorial_Pause: Show(TutorialStatus::Tutorial_BasicOperation); return;
        case TutorialStatus::Tutorial_Talent: return;
        case TutorialStatus::Tutorial_Dash: break;
    }
    const int m = MoveType();
    // Layout 1 gets PressButtonType_01 and layout 2 PressButtonType_02. Layout 0 has no handler
    // here and keeps the null that Show set.
    if (PlayController* pc = runController(scene()))
        pc->SetControllerType(m == 1 ? &PlayController::PressButtonType_01 : (m == 2 ? &PlayController::PressButtonType_02 : nullptr));
    if (DB_PlayerGameData* p = DB_PlayerGameData::Ins()) p->ClearSwapController();
    // The director is told while the overlay still exists, since the flag passed is one of its
    // fields.
    if (ui) ui->ControllerTutorialEnded(fromStartRoom_);
    // Comes last because the steps above read the overlay's fields and scene. OnDestroy then
    // clears the service, and Open finds nothing until a new overlay is made.
    scene().Destroy(object());
}

// Stores the layout first, because Show reads it back from the profile to choose tile, name and
// guide line. The controller is told as well, so play resumes with the new layout. Without a
// profile nothing is stored and the page falls back to layout 0.
void PopUpPlayingTutorial::setMoveType(int type) {
    if (DB_PlayerGameData* p = DB_PlayerGameData::Ins()) p->setUserMoveButtonType(type);
    if (PlayController* pc = runController(scene())) pc->SetMoveButtonType(type);
    Show(TutorialStatus::Tutorial_BasicOperation);
}

// Adding 2 modulo 3 steps back by one without going negative: 0 goes to 2, 2 to 1, 1 to 0. The
// right button adds 1, so 2 wraps to 0.
void PopUpPlayingTutorial::NextControllerLeft() { setMoveType((MoveType() + 2) % 3); }
void PopUpPlayingTutorial::NextControllerRight() { setMoveType((MoveType() + 1) % 3); }
void PopUpPlayingTutorial::Controller_TwoHand_0() {
    if (PlayController* pc = runController(scene())) pc->SetControllerType(nullptr);
    setMoveType(0);
}
// The number in the name is not the layout: this one stores 1, and Controller_OneHand_1 stores 2,
// the joystick.
void PopUpPlayingTutorial::Controller_OneHand_0() { setMoveType(1); }
void PopUpPlayingTutorial::Controller_OneHand_1() { setMoveType(2); }
