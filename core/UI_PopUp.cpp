/*
 * Creates message boxes and makes them take turns with each other, with the confirmation dialog
 * and with panels that join the same line. MakePopUp builds a box and either lets it stand or
 * hides it in the line; showPopUp then fills it in. A button or key press ends in close(), which
 * runs the callback and calls ShowNextWaiting to reveal what comes next. The open boxes, the line,
 * the joined panels and the box count live in the scene's PopUpState, so static functions and
 * instances work on the same lists. Those lists hold weak references and are pruned of dead
 * entries as they are read.
 */
#include "core/UI_PopUp.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "core/HXManagerSound.h"
#include "core/SC_PopupMessage.h"
#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "core/UI_Controller.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/events.h"
#include "texts/TD.h"

namespace {

struct PopUpState {
    // Goes up in MakePopUp, and down in close() or when showPopUp drops a repeated notice.
    int count = 0;
    // The boxes made and not yet closed, standing or waiting (weak: a destroyed one drops out).
    std::vector<qx::Ref<UI_PopUp>> boxes;
    // One place in the line. `waits` tells whether the entry still wants its turn, and `reveal`
    // puts it on screen; the entry also lapses when `object` is destroyed.
    struct Waiting {
        qx::ObjRef object;
        std::function<bool()> waits;
        std::function<void()> reveal;
    };
    std::deque<Waiting> waiting;
    // The joined panels revealed, and the ones still waiting in the line.
    std::vector<qx::ObjRef> joined, joinedWaiting;
    // The joined panel the player is acting in (UI_PopUp::ActingIn), if any.
    qx::ObjRef actingIn;
};

PopUpState& State() { return qx::Scene::Get().State<PopUpState>(); }

// The line of waiting boxes, without the ones closed or destroyed meanwhile.
std::deque<PopUpState::Waiting>& Line() {
    std::deque<PopUpState::Waiting>& line = State().waiting;
    // The object is checked before the callback, so `waits` runs only for one that still lives. An
    // entry with an empty `waits` is dropped at the first look. The callback must not add or
    // remove entries itself, as it runs while the deque is being compacted.
    std::erase_if(line, [](const PopUpState::Waiting& w) {
        return !w.object || w.object->pendingDestroy() || !w.waits || !w.waits();
    });
    return line;
}

// The boxes still open, each visited once; the list forgets the closed and destroyed ones.
template <class F>
void ForEachOpenBox(F&& f) {
    std::vector<qx::Ref<UI_PopUp>>& boxes = State().boxes;
    // A box leaves this list by its destruction, not by closed_. While close() runs the callback,
    // the box is closed but still listed, so the visitors test closed_ themselves.
    std::erase_if(boxes, [](const qx::Ref<UI_PopUp>& r) {
        UI_PopUp* b = r.get();
        return !b || b->object()->pendingDestroy();
    });
    // Walks a copy, so a visitor may make boxes without upsetting the loop; each reference is
    // tested again for the same reason.
    for (const qx::Ref<UI_PopUp>& r : std::vector<qx::Ref<UI_PopUp>>(boxes))
        if (UI_PopUp* b = r.get()) f(*b);
}

// The player acts in the joined panel on top (the last one revealed that still stands): what
// the act opens is the panel's reply and comes over it.
bool ActingInStandingPanel() {
    const qx::Object* panel = State().actingIn.get();
    if (!panel || panel->pendingDestroy() || !panel->activeInHierarchy()) return false;
    const std::vector<qx::ObjRef>& joined = State().joined;
    // The search goes from the newest panel back and the first one standing decides. With A and
    // then B both standing, acting in A gives false, because B is found first.
    for (auto it = joined.rbegin(); it != joined.rend(); ++it)
        if (const qx::Object* o = it->get(); o && !o->pendingDestroy() && o->activeInHierarchy()) return o == panel;
    return false;
}

// A missing label reads as an empty text, so two boxes that both lack a label count as equal in
// it.
std::string TextOf(const qx::Ref<qx::UILabel>& label) { return label.get() ? label->text() : std::string(); }

std::string TemplatePath() { return std::string(UNIT::PATH_PREFABS_UI) + UI_PopUp::kTemplateName; }

void SetText(const qx::Ref<qx::UILabel>& label, const std::optional<std::string>& text) {
    if (qx::UILabel* l = label.get()) l->setText(text.value_or(""));
}

}  // namespace

// The builder behind the registered prefab. It makes the error line and all three buttons;
// showPopUp later switches off those a box does not need.
qx::Object* UI_PopUp::BuildTemplate(qx::Scene& scene, qx::Object* parent) {
    using namespace uibuild;
    qx::UIPanel* panel = Panel(scene, UI_PopUp::kTemplateName, parent, 100);
    qx::Object* root = panel->object();
    auto* box = root->AddComponent<UI_PopUp>();

    // The dim takes every touch that misses the box, so the screens below stay untouched.
    qx::UISprite* dim = Sprite(scene, "Dim", root, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.55f});
    dim->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;
    // The frame leaves the message a box of its own between the title bar and the buttons: a
    // long message (a server's error with the transport's words) shrinks to fit it.
    Sprite(scene, "Frame", root, "panel_frame", {0, 0}, 600, 560, 1, qx::Color::Bytes(58, 66, 96));
    Sprite(scene, "Header", root, "panel_header", {0, 238}, 600, 84, 2);
    box->Label_Title_ = Label(scene, "Label_Title", root, "", {0, 238}, 36, 3);
    box->Label_Title_->setOverflow(qx::TextOverflow::ShrinkContent);
    box->Label_Title_->setSize(540, 60);
    Stroke(box->Label_Title_.get());
    // Centred at 45 and 270 tall, the message spans 180 down to -90. That keeps it under the title
    // bar, whose lower edge is at 196, and above the error line, which begins at -97.
    qx::UILabel* message = Label(scene, "Label_Message", root, "", {0, 45}, 28, 3);
    message->setOverflow(qx::TextOverflow::ShrinkContent);
    message->setSize(540, 270);
    box->Label_Message_ = message;
    // A node of its own, so showPopUp can switch the whole error line on or off, and standsBeside
    // can tell from it whether an error is shown.
    qx::Object* error = Node(scene, "Error_Message", root, {0, -122});
    box->Error_Message_ = error;
    qx::UILabel* errorLabel = Label(scene, "Label_Error", error, "", {0, 0}, 22, 3);
    errorLabel->setOverflow(qx::TextOverflow::ShrinkContent);
    errorLabel->setSize(540, 50);
    errorLabel->color = qx::Color::Bytes(255, 150, 150);
    box->Label_Error_ = errorLabel;

    qx::Object* gridObject = Node(scene, "gridButtons", root, {0, -210});
    auto* grid = gridObject->AddComponent<qx::UIGrid>();
    grid->cellWidth = 200.0f;
    grid->cellHeight = 90.0f;
    // The row is centred under the message whatever the number of visible buttons.
    grid->onReposition = [grid] {
        std::vector<qx::Object*> shown;
        for (qx::Object* c : grid->object()->children())
            if (c->activeSelf()) shown.push_back(c);
        // The cells run rightwards from 0, so the row moves back by half its span. Three buttons
        // in cells of 200 shift by 200, from 0, 200, 400 to -200, 0, 200; a single one shifts by
        // 0.
        const float shift = (static_cast<float>(shown.size()) - 1.0f) * grid->cellWidth * 0.5f;
        for (qx::Object* c : shown) c->setLocalPosition({c->localPosition().x - shift, c->localPosition().y});
    };
    box->gridButtons_ = grid;

    // Serves the three buttons in turn, so each caption must be stored before the next Button call
    // overwrites it. The buttons get no hit area here; showPopUp adds one to those that stay
    // visible.
    qx::UILabel* label = nullptr;
    qx::UIEventListener* ok = Button(scene, "Button_OK", gridObject, "btn_green", {0, 0}, 186, 80, 4,
                              [box] { box->CLICK_OK(); }, &label);
    box->Button_Object_OK_ = ok->object();
    box->Label_OK_ = label;
    qx::UIEventListener* mid = Button(scene, "Button_MID", gridObject, "btn_blue", {0, 0}, 186, 80, 4,
                               [box] { box->CLICK_MID(); }, &label);
    box->Button_Object_MID_ = mid->object();
    box->Label_MID_ = label;
    qx::UIEventListener* cancel = Button(scene, "Button_CANCEL", gridObject, "btn_gray", {0, 0}, 186, 80, 4,
                                  [box] { box->CLICK_CANCEL(); }, &label);
    box->Button_Object_CANCEL_ = cancel->object();
    box->Label_CANCEL_ = label;
    return root;
}

int& UI_PopUp::iPopUpCnt() { return State().count; }

// Covers the boxes and the dialog but not the joined panels, which AnyStanding adds. A box waiting
// in the line does not count.
bool UI_PopUp::AnyShown() {
    bool shown = false;
    ForEachOpenBox([&shown](UI_PopUp& b) { shown = shown || (!b.closed_ && !b.waiting_ && b.object()->activeSelf()); });
    if (shown) return true;
    SC_PopupMessage* dialog = SC_PopupMessage::Ins();
    return dialog && dialog->isShown();
}

// Looks at boxes only, hidden ones in the line included; the dialog is left out, which MakePopUp
// relies on to find it standing alone.
bool UI_PopUp::AnyBoxShownOrWaiting() {
    bool open = false;
    ForEachOpenBox([&open](UI_PopUp& b) { open = open || !b.closed_; });
    return open;
}

// Compares the message alone, not the title or the error line, and counts boxes and a dialog that
// still wait. An empty message never counts as a repeat.
bool UI_PopUp::RepeatsNews(const std::string& message) {
    if (message.empty()) return false;
    bool said = false;
    ForEachOpenBox([&](UI_PopUp& b) { said = said || (!b.closed_ && TextOf(b.Label_Message_) == message); });
    if (said) return true;
    SC_PopupMessage* dialog = SC_PopupMessage::Ins();
    return dialog && (dialog->isShown() || dialog->isWaiting()) && TextOf(dialog->Label_PopupMessage()) == message;
}

// Only files the entry: nothing is revealed here even when the screen is free, so the entry stays
// until ShowNextWaiting runs. With `first` it goes ahead of everything already waiting.
void UI_PopUp::Queue(qx::Object* waiting, std::function<bool()> waits, std::function<void()> reveal, bool first) {
    if (!waiting) return;
    PopUpState::Waiting entry{waiting, std::move(waits), std::move(reveal)};
    if (first) State().waiting.push_front(std::move(entry));
    else State().waiting.push_back(std::move(entry));
}

bool UI_PopUp::AnyStanding() {
    if (AnyShown()) return true;
    std::vector<qx::ObjRef>& joined = State().joined;
    // A joined panel that was hidden is forgotten here, also when only a parent was switched off;
    // it counts as standing again only after another Join reveals it.
    std::erase_if(joined, [](const qx::ObjRef& r) { return !r || r->pendingDestroy() || !r->activeInHierarchy(); });
    return !joined.empty();
}

// Tells Join that a panel is already in the line, and tells the line that the panel still wants
// its turn.
bool UI_PopUp::PanelWaits(const qx::Object* panel) {
    std::vector<qx::ObjRef>& w = State().joinedWaiting;
    std::erase_if(w, [](const qx::ObjRef& r) { return !r || r->pendingDestroy(); });
    return std::any_of(w.begin(), w.end(), [panel](const qx::ObjRef& r) { return r.get() == panel; });
}

void UI_PopUp::Join(qx::Object* panel, std::function<void()> show) {
    if (!panel || !show) return;
    // A second request for a waiting panel is dropped together with its `show`; the first one's
    // runs when the turn comes.
    if (PanelWaits(panel)) return;
    qx::ObjRef ref(panel);
    auto reveal = [ref, show = std::move(show)] {
        // The panel leaves the waiting list before show() runs, so PanelWaits is already false for
        // it inside that call. This happens even if the panel is gone by then.
        std::erase_if(State().joinedWaiting, [&ref](const qx::ObjRef& r) { return r.get() == ref.get(); });
        if (!ref || ref->pendingDestroy()) return;
        show();
        std::vector<qx::ObjRef>& joined = State().joined;
        // A panel that joins again while it stands is listed once, at its old place in the order.
        if (std::none_of(joined.begin(), joined.end(), [&ref](const qx::ObjRef& r) { return r.get() == ref.get(); }))
            joined.push_back(ref);
    };
    const bool standing = panel->activeInHierarchy() &&
                          std::any_of(State().joined.begin(), State().joined.end(),
                                      [panel](const qx::ObjRef& r) { return r.get() == panel; });
    // Three cases go on screen at once: the panel already stands and is shown anew, it answers an
    // act in the top panel with no box or dialog over it, or nothing stands and nobody waits. A
    // free screen alone is not enough: while the line has entries, a newcomer goes behind them.
    if (standing || (ActingInStandingPanel() && !AnyShown()) || (!AnyStanding() && Line().empty())) {
        reveal();
        return;
    }
    // Has to be listed here for the entry to last: its `waits` test is PanelWaits, and Line()
    // would otherwise drop it.
    State().joinedWaiting.push_back(ref);
    Queue(panel, [ref] { return ref && UI_PopUp::PanelWaits(ref.get()); }, std::move(reveal));
}

// Marks the panel for as long as this object lives. The earlier value is saved first and put back
// by the destructor, so such scopes can nest.
UI_PopUp::ActingIn::ActingIn(qx::Object* panel) : previous_(State().actingIn) { State().actingIn = qx::ObjRef(panel); }

UI_PopUp::ActingIn::~ActingIn() { State().actingIn = previous_; }

void UI_PopUp::ShowNextWaiting() {
    if (State().waiting.empty()) return;
    // Both conditions are tested again after each reveal. An entry that puts nothing on screen
    // leaves the place free and the next gets its turn; one that stands ends the loop.
    while (!Line().empty() && !AnyStanding()) {
        // The entry is taken out before its reveal runs, because that call may queue others or
        // come back into this function.
        PopUpState::Waiting next = std::move(Line().front());
        State().waiting.pop_front();
        if (next.reveal) next.reveal();
    }
}

// Captions and callbacks are not compared, so a plain notice also counts as a repeat of a box that
// does have callbacks.
bool UI_PopUp::standsBeside(const UI_PopUp& other) const {
    return &other != this && !other.closed_ && TextOf(other.Label_Title_) == TextOf(Label_Title_) &&
           TextOf(other.Label_Message_) == TextOf(Label_Message_) && TextOf(other.Label_Error_) == TextOf(Label_Error_) &&
           (other.Error_Message_ && other.Error_Message_->activeSelf()) == (Error_Message_ && Error_Message_->activeSelf());
}

// MakePopUp calls this for every box; the test keeps the registration to the first time.
void UI_PopUp::RegisterTemplate() {
    if (!qx::Resources::HasPrefab(TemplatePath())) qx::Resources::RegisterPrefab(TemplatePath(), &UI_PopUp::BuildTemplate);
}

// Returns null without a UI root or when the prefab gives no box, so callers must test the result.
// The box comes back without texts and needs a showPopUp call to fill it in.
UI_PopUp* UI_PopUp::MakePopUp() {
    if (OS_Support::LOG_UI) OS_Support::LogError("<Color=RED>[ UI_POPUP ] - MAKING !!!!!</Color>\n");
    RegisterTemplate();
    UI_Controller* ui = UI_Controller::Ins();
    qx::Object* parent = ui ? ui->GetUI_Root() : nullptr;
    if (!parent) {
        qx::log::Error("[ UI_POPUP ] no UI root in the scene: the message box is not shown");
        return nullptr;
    }
    qx::Object* o = qx::Resources::Instantiate(TemplatePath(), parent);
    UI_PopUp* box = o ? o->GetComponent<UI_PopUp>() : nullptr;
    if (!box) return nullptr;
    o->setName("UI_POPUP");
    o->setLocalPosition({0, 0});
    o->setLocalZ(0);
    o->setLocalScale({1, 1});
    // The dialog standing alone steps back for the box; behind a box that stands (or waits),
    // this one waits its turn, hidden.
    SC_PopupMessage* dialog = SC_PopupMessage::Ins();
    // These three tests must run before the box is added to the list below. It is active and not
    // closed, so it would count itself as standing and wait for its own end.
    const bool dialogAlone = dialog && dialog->isShown() && !AnyBoxShownOrWaiting();
    const bool reply = ActingInStandingPanel() && !AnyShown();
    const bool wait = !dialogAlone && !reply && (AnyStanding() || !Line().empty());
    // The dialog gives way to the box, which is why dialogAlone rules out waiting above.
    if (dialogAlone) dialog->StepBack();
    ++iPopUpCnt();
    State().boxes.push_back(box);
    if (wait) {
        box->waiting_ = true;
        o->SetActive(false);
        qx::Ref<UI_PopUp> ref(box);
        Queue(
            o,
            [ref] {
                // Once the box is closed, or has had its turn, the line drops this entry.
                UI_PopUp* b = ref.get();
                return b && !b->closed_ && b->waiting_;
            },
            [ref] {
                // Relies on Line() having just found the box alive and waiting, as ShowNextWaiting
                // does before it reveals an entry; there is no null test of its own.
                UI_PopUp* b = ref.get();
                b->waiting_ = false;
                b->object()->SetActive(true);
            });
    }
    return box;
}

void UI_PopUp::showPopUp(const std::string& TITLE, const std::string& MESSAGE, const std::string& ERROR, Text BTN_OK,
                         Text BTN_MID, Text BTN_CANCEL, UNIT::DELE_ACTION DEL_OK, UNIT::DELE_ACTION DEL_MID,
                         UNIT::DELE_ACTION DEL_CANCEL) {
    SetText(Label_Title_, TITLE);
    SetText(Label_Message_, MESSAGE);
    if (qx::Object* e = Error_Message_.get()) {
        // The error line takes room only when there is an error; the label keeps its old text
        // otherwise.
        e->SetActive(!ERROR.empty());
        if (!ERROR.empty()) SetText(Label_Error_, ERROR);
    }
    SetText(Label_OK_, BTN_OK);
    SetText(Label_MID_, BTN_MID);
    SetText(Label_CANCEL_, BTN_CANCEL);
    qx::UIGrid* grid = gridButtons_.get();
    // The same rule holds for each button: with a callback it stays, even without a caption; with
    // a caption alone it stays and merely closes the box; with neither it is switched off. Buttons
    // are never switched back on here, so a second call cannot restore one that the first removed.
    if (DEL_OK) {
        del_ok_ = std::move(DEL_OK);
        if (grid) grid->cellWidth = kCellWidthOk;
    } else if (!BTN_OK) {
        if (qx::Object* b = Button_Object_OK_.get()) b->SetActive(false);
    }
    if (DEL_MID) {
        del_mid_ = std::move(DEL_MID);
        // Comes after the OK button's width and replaces it, so with both callbacks the middle
        // button's width holds. The cancel button does not affect the width.
        if (grid) grid->cellWidth = kCellWidthMid;
    } else if (!BTN_MID) {
        if (qx::Object* b = Button_Object_MID_.get()) b->SetActive(false);
    }
    if (DEL_CANCEL) {
        del_cancel_ = std::move(DEL_CANCEL);
    } else if (!BTN_CANCEL) {
        if (qx::Object* b = Button_Object_CANCEL_.get()) b->SetActive(false);
    }
    // Has to wait until the buttons are switched, since the centring counts the visible ones.
    if (grid) grid->Reposition();
    // The button's own switch: a box that waits its turn is hidden as a whole.
    for (const qx::ObjRef* ref : {&Button_Object_OK_, &Button_Object_MID_, &Button_Object_CANCEL_}) {
        qx::Object* b = ref->get();
        // Looks for an existing hit area first, so calling showPopUp again does not add a second.
        if (b && b->activeSelf() && !b->GetComponent<qx::UIHitArea>())
            b->AddComponent<qx::UIHitArea>(kButtonTouchSize);
    }
    // A notice that repeats one already standing or waiting is not opened: the player would
    // read the same news twice. A box with a callback is always kept, for what it does.
    if (!closed_ && !del_ok_ && !del_mid_ && !del_cancel_) {
        bool repeated = false;
        // The box is in the list it searches; standsBeside leaves it out by comparing addresses.
        ForEachOpenBox([&](UI_PopUp& other) { repeated = repeated || standsBeside(other); });
        if (repeated) {
            if (OS_Support::LOG_UI) OS_Support::LogPlain("[ UI_POPUP ] the same news stands already: " + MESSAGE);
            // Set before ShowNextWaiting, so this box neither counts as standing nor keeps its
            // place in the line, and a press on it before it is destroyed does nothing.
            // MakePopUp_OK still returns its pointer, so callers should not keep it.
            closed_ = true;
            --iPopUpCnt();
            scene().Destroy(object());
            ShowNextWaiting();
        }
    }
}

// These three change the caption only; which buttons are visible was settled in showPopUp.
void UI_PopUp::SetButton_Text_OK(const std::string& TEXT) { SetText(Label_OK_, TEXT); }
void UI_PopUp::SetButton_Text_MID(const std::string& TEXT) { SetText(Label_MID_, TEXT); }
void UI_PopUp::SetButton_Text_CANCEL(const std::string& TEXT) { SetText(Label_CANCEL_, TEXT); }

void UI_PopUp::close(const char* sound, UNIT::DELE_ACTION& callback) {
    // Two presses in one frame (the box is destroyed only at its end) close it once.
    if (closed_) return;
    // Set before the callback runs, so a box opened from inside it no longer finds this one in the
    // way. With nothing else standing or waiting, the new box appears at once.
    closed_ = true;
    if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound(sound);
    --iPopUpCnt();
    if (callback) {
        // Runs a copy, so the function stays alive even if the callback replaces the member it
        // came from.
        UNIT::DELE_ACTION run = callback;
        run();
    }
    scene().Destroy(object());
    // Comes after the callback: if that put something on screen, it is found standing and the line
    // keeps waiting.
    ShowNextWaiting();
}

void UI_PopUp::CLICK_OK() { close(HXManagerSound::SOUND_BUTTON_1, del_ok_); }
void UI_PopUp::CLICK_MID() { close(HXManagerSound::SOUND_BUTTON_1, del_mid_); }
void UI_PopUp::CLICK_CANCEL() { close(HXManagerSound::SOUND_UI_CANCEL, del_cancel_); }

// ---- keys -----------------------------------------------------------------------------------

bool UI_PopUp::isStanding() const { return !closed_ && !waiting_ && object()->activeInHierarchy(); }

void UI_PopUp::PressKey(bool confirm) {
    auto shown = [](const qx::ObjRef& button) { return button && button->activeSelf(); };
    // Enter does nothing without a visible OK button. Esc prefers the cancel button; with OK and
    // the middle button but no cancel, it does nothing, as neither is a plain way out.
    if (confirm) {
        if (shown(Button_Object_OK_)) CLICK_OK();
    } else if (shown(Button_Object_CANCEL_)) {
        CLICK_CANCEL();
    } else if (shown(Button_Object_OK_) && !shown(Button_Object_MID_)) {
        // A notice: OK is the only way out, so Esc closes it as OK does.
        CLICK_OK();
    }
}

namespace {

// The dialog's keys wait out its touch guard, as its buttons do.
void DialogKey(SC_PopupMessage& dialog, bool confirm) {
    // A disabled hit area means the guard is still on and the key is ignored; a dialog without a
    // hit area takes keys at once.
    const qx::UIHitArea* ok = dialog.Collider_Button_OK().get();
    if (ok && !ok->enabled()) return;
    const qx::Object* cancel = dialog.Obj_ButtonCancle().get();
    // Esc presses cancel only while that button is visible; otherwise it counts as OK, as Enter
    // does.
    if (!confirm && cancel && cancel->activeSelf()) dialog.Press_Cancle();
    else dialog.Press_Ok();
}

}  // namespace

void UI_PopUp::TakeKeys(qx::Scene& scene) {
    UI_PopUp* box = nullptr;
    ForEachOpenBox([&box](UI_PopUp& b) {
        // Boxes are listed in the order they were made, so the last match overwrites the earlier
        // ones.
        if (b.isStanding()) box = &b;  // the newest standing one is drawn on top
    });
    // The dialog gets the keys only when no box stands, and must itself be visible, parents
    // included.
    SC_PopupMessage* dialog = box ? nullptr : SC_PopupMessage::Ins();
    if (dialog && !(dialog->isShown() && dialog->object()->activeInHierarchy())) dialog = nullptr;
    qx::Input& in = qx::Input::Of(scene);
    // Enter is only looked at first and taken just when there is a button to press, so otherwise
    // the press is left for other code. Esc and Space are not touched in this branch.
    if (!box && !dialog) {
        // No box: Enter presses the main button of the screen on top, where it has one.
        if (!in.GetKeyDown(qx::Key::Enter) || UI_TouchBlock::isTouchBlocking()) return;
        if (qx::Object* target = qx::UI::ConfirmTarget(scene)) {
            in.TakeKeyDown(qx::Key::Enter);
            qx::UI::Click(target);
        }
        return;
    }
    // All three keys are taken before anything is decided, so the screens below do not react to
    // them while a box stands. Space has no action of its own, and a key pressed during a touch
    // block is used up, not saved for later. If Enter and Esc fall in the same frame, Enter wins.
    const bool confirm = in.TakeKeyDown(qx::Key::Enter);
    const bool cancel = in.TakeKeyDown(qx::Key::Escape);
    in.TakeKeyDown(qx::Key::Space);
    if (!confirm && !cancel) return;
    // While touches are held off (a screen on its way in), so are the keys.
    if (UI_TouchBlock::isTouchBlocking()) return;
    if (box) box->PressKey(confirm);
    else DialogKey(*dialog, confirm);
}

// ---- creators -------------------------------------------------------------------------------

namespace {
// Read from TD at each call and not stored, so a new box gets the captions TD holds at that
// moment.
std::string PopupOk() { return TD::Ins()->POPUP_OK; }
std::string PopupMid() { return TD::Ins()->POPUP_MID; }
std::string PopupCancel() { return TD::Ins()->POPUP_CANCEL; }
}  // namespace

// The creators share one pattern: make the box, fill it if there is one, and hand back the
// pointer, null included. A plain notice like this one has no callback, so showPopUp may drop it
// as a repeat.
UI_PopUp* UI_PopUp::MakePopUp_OK(const std::string& TITLE, const std::string& MESSAGE) {
    UI_PopUp* p = MakePopUp();
    if (p) p->showPopUp_OK(TITLE, MESSAGE);
    return p;
}
// An ordinary OK box: the text goes into the message, not into the box's separate error line.
UI_PopUp* UI_PopUp::MakePopUp_ERROR(const std::string& TITLE, const std::string& MESSAGE) {
    return MakePopUp_OK(TITLE, MESSAGE);
}
// With a callback the box is kept even if its words repeat another one; an empty delegate counts
// as none.
UI_PopUp* UI_PopUp::MakePopUp_OK(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK) {
    UI_PopUp* p = MakePopUp();
    if (p) p->showPopUp_OK(TITLE, MESSAGE, std::move(delegate_OK));
    return p;
}
// Both buttons just close the box, and without callbacks it can be dropped as a repeat like a
// notice.
UI_PopUp* UI_PopUp::MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE) {
    UI_PopUp* p = MakePopUp();
    if (p) p->showPopUp_OK_CANCEL(TITLE, MESSAGE);
    return p;
}
UI_PopUp* UI_PopUp::MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE,
                                        UNIT::DELE_ACTION delegate_OK) {
    UI_PopUp* p = MakePopUp();
    if (p) p->showPopUp_OK_CANCEL(TITLE, MESSAGE, std::move(delegate_OK));
    return p;
}
// A caption left as nullopt does not hide a button that has a callback; the button then stands
// without words. Here cancel has no callback, so nullopt removes it.
UI_PopUp* UI_PopUp::MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                                        UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL) {
    UI_PopUp* p = MakePopUp();
    if (p) p->showPopUp_OK_CANCEL(TITLE, MESSAGE, std::move(BUTTON_OK), std::move(delegate_OK), std::move(BUTTON_CANCEL));
    return p;
}
UI_PopUp* UI_PopUp::MakePopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                                        UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL,
                                        UNIT::DELE_ACTION delegate_CANCEL) {
    UI_PopUp* p = MakePopUp();
    if (p)
        p->showPopUp_OK_CANCEL(TITLE, MESSAGE, std::move(BUTTON_OK), std::move(delegate_OK), std::move(BUTTON_CANCEL),
                               std::move(delegate_CANCEL));
    return p;
}

// The variants from here on only arrange arguments for showPopUp. Each passes an empty ERROR, so
// the error line stays hidden, and nullopt for a button the box should not have.
void UI_PopUp::showPopUp_OK(const std::string& TITLE, const std::string& MESSAGE) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), std::nullopt, std::nullopt, nullptr, nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), std::nullopt, std::nullopt, std::move(delegate_OK), nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), std::nullopt, PopupCancel(), nullptr, nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), std::nullopt, PopupCancel(), std::move(delegate_OK), nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, UNIT::DELE_ACTION delegate_OK,
                                   UNIT::DELE_ACTION delegate_CANCEL) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), std::nullopt, PopupCancel(), std::move(delegate_OK), nullptr,
              std::move(delegate_CANCEL));
}
// Each caption comes before its callback here, unlike the variants with standard captions, which
// take callbacks only.
void UI_PopUp::showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                                   UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL) {
    showPopUp(TITLE, MESSAGE, "", std::move(BUTTON_OK), std::nullopt, std::move(BUTTON_CANCEL), std::move(delegate_OK),
              nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BUTTON_OK,
                                   UNIT::DELE_ACTION delegate_OK, Text BUTTON_CANCEL, UNIT::DELE_ACTION delegate_CANCEL) {
    showPopUp(TITLE, MESSAGE, "", std::move(BUTTON_OK), std::nullopt, std::move(BUTTON_CANCEL), std::move(delegate_OK),
              nullptr, std::move(delegate_CANCEL));
}
// The middle button has a caption but no callback, so it is visible and only closes the box.
void UI_PopUp::showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE,
                                       UNIT::DELE_ACTION delegate_OK) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), PopupMid(), PopupCancel(), std::move(delegate_OK), nullptr, nullptr);
}
void UI_PopUp::showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE,
                                       UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_MID) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), PopupMid(), PopupCancel(), std::move(delegate_OK), std::move(delegate_MID),
              nullptr);
}
void UI_PopUp::showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE,
                                       UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_MID,
                                       UNIT::DELE_ACTION delegate_CANCEL) {
    showPopUp(TITLE, MESSAGE, "", PopupOk(), PopupMid(), PopupCancel(), std::move(delegate_OK), std::move(delegate_MID),
              std::move(delegate_CANCEL));
}
// Only OK and the middle button take captions from the caller; cancel keeps the standard one and
// just closes the box.
void UI_PopUp::showPopUp_OK_MID_CANCEL(const std::string& TITLE, const std::string& MESSAGE, Text BTN_OK, Text BTN_MID,
                                       UNIT::DELE_ACTION delegate_OK, UNIT::DELE_ACTION delegate_MID) {
    showPopUp(TITLE, MESSAGE, "", std::move(BTN_OK), std::move(BTN_MID), PopupCancel(), std::move(delegate_OK),
              std::move(delegate_MID), nullptr);
}
