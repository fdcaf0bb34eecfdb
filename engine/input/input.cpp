/*
 * Turns SDL events, injected events and scheduled events into per-frame touch, key and wheel
 * state. Everything goes through queue_: FeedSdlEvent and the Inject calls only append to it, and
 * BeginFrame moves due timeline entries in and applies the lot through apply(). What cannot be
 * shown yet returns to the queue for the next frame. EndFrame then clears what lasts a single
 * frame, so the state is to be read between the two. Game controllers are first reduced to keys
 * and then take the same path.
 */
#include "engine/input/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <deque>
#include <set>

#include "engine/log.h"

namespace qx {

Input& Input::Of(Scene& scene) { return *scene.FindOrCreate<Input>("Input"); }

namespace {
// Kept in the scene's state and not in Input, so adding a hook needs no Input to exist yet.
// BeginFrame runs the hooks in the order they were added.
struct AfterSampling {
    // A deque: a hook added while the hooks run leaves the running one where it is.
    std::deque<std::function<void()>> hooks;
};
}  // namespace

void Input::AddAfterSampling(Scene& scene, std::function<void()> hook) {
    scene.State<AfterSampling>().hooks.push_back(std::move(hook));
}

// Gives up to two keys for one button, stick direction or trigger, with Key::Unknown in an unused
// slot, which padSource skips. Several sources share a key, which is why padSource counts holds:
// the D-pad and the stick both give Key::Left.
std::array<Key, 2> PadKeys::For(int source) {
    switch (source) {
        case SDL_CONTROLLER_BUTTON_A: return {Key::Space, Key::Enter};
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START: return {Key::Escape, Key::Unknown};
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        case TriggerLeft:
        case TriggerRight: return {Key::LeftShift, Key::Unknown};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case StickLeft: return {Key::Left, Key::Unknown};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        case StickRight: return {Key::Right, Key::Unknown};
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case StickUp: return {Key::Up, Key::Unknown};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case StickDown: return {Key::Down, Key::Unknown};
        default: return {Key::Unknown, Key::Unknown};
    }
}

void Input::Awake() {
    // The scene hooks cannot be taken back, so a second Awake must not add them again; BeginFrame
    // would run twice in a frame.
    if (hooked_) return;
    hooked_ = true;
    // The scene keeps its hooks for its whole life; a weak reference makes them go quiet
    // once this service is destroyed.
    Ref<Input> self(this);
    scene().addStartOfFrame([self] {
        if (Input* in = self.get()) in->BeginFrame();
    });
    scene().addEndOfFrame([self] {
        if (Input* in = self.get()) in->EndFrame();
    });
}

void Input::OnDestroy() {
    closePads();
    scene().clearService(this);
}

// A touch that ended this frame is still found, since it stays in the list until EndFrame. The
// pointer leads into touches_, so it must not be kept across BeginFrame or EndFrame.
const Touch* Input::findTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::anyTouch() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
}

void Input::InjectTouch(TouchPhase phase, Vec2 uiPos, int fingerId) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.phase = phase;
    e.uiPosition = uiPos;
    e.fingerId = fingerId;
    queue_.push_back(e);
}

void Input::InjectKey(Key k, bool down) {
    // Neither value stands for a real key, and apply() uses the key as an array index without
    // checking it again. KeyFromSdl gives Unknown for keys the game has no use for, and they end
    // here.
    if (k == Key::Unknown || k == Key::Count) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = k;
    e.down = down;
    queue_.push_back(e);
}

void Input::InjectWheel(int steps, Vec2 uiPos) {
    steps = std::clamp(steps, -WheelTurn::kMaxSteps, WheelTurn::kMaxSteps);
    if (steps == 0) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    e.uiPosition = uiPos;
    e.wheelSteps = steps;
    queue_.push_back(e);
}

void Input::InjectFocus(bool focused) {
    InputEvent e;
    // Focus and pause have no field of their own: down carries the new state, and BeginFrame
    // passes it on to the scene.
    e.kind = InputEvent::Kind::Focus;
    e.down = focused;
    queue_.push_back(e);
}

void Input::InjectPause(bool paused) {
    InputEvent e;
    e.kind = InputEvent::Kind::Pause;
    e.down = paused;
    queue_.push_back(e);
}

// Uses up the press: the first caller in a frame gets true and later ones false, so one press does
// not act twice. held_ is left alone, so the key still counts as held.
bool Input::TakeKeyDown(Key k) {
    if (k == Key::Unknown || k == Key::Count) return false;
    const bool was = down_[Index(k)];
    down_[Index(k)] = false;
    return was;
}

void Input::Schedule(int64_t frame, InputEvent e) { timeline_.emplace(frame, e); }

// Sets no kind, so it rests on Touch being the default kind of InputEvent.
void Input::ScheduleTouch(int64_t frame, TouchPhase phase, Vec2 uiPos, int fingerId) {
    InputEvent e;
    e.phase = phase;
    e.uiPosition = uiPos;
    e.fingerId = fingerId;
    Schedule(frame, e);
}

void Input::ScheduleKey(int64_t frame, Key k, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = k;
    e.down = down;
    Schedule(frame, e);
}

void Input::BeginFrame() {
    int64_t frame = scene().clock().frameCount() + 1;  // the frame about to run
    // Scheduled events line up behind those already queued. Using <= also delivers an event whose
    // frame has gone by. The loop stops at the first later frame, so timeline_ must be ordered by
    // frame.
    for (auto it = timeline_.begin(); it != timeline_.end() && it->first <= frame;) {
        queue_.push_back(it->second);
        it = timeline_.erase(it);
    }
    // A finger or key shows one change per frame: a press and its release in the same frame
    // become two frames, so every press is seen down before it is seen up.
    std::vector<InputEvent> events = std::move(queue_);
    // A moved-from vector has no guaranteed content, and queue_ must start empty here because the
    // loop below fills it with the events held over to the next frame.
    queue_.clear();
    // Once one event of a finger or key is held over, its later ones must wait too, or they would
    // overtake it. Down, up, down of one key queued together show as down in this frame, up in the
    // next and down in the third.
    std::set<int> blockedFingers;
    std::set<Key> blockedKeys;
    std::vector<InputEvent> application;
    for (const InputEvent& e : events) {
        // These are never held back by a blocked key or finger. They are reported at their place
        // in the queue but sent to the scene after the loop.
        if (e.kind == InputEvent::Kind::Focus || e.kind == InputEvent::Kind::Pause) {
            if (onApplied) onApplied(frame, e);
            application.push_back(e);
            continue;
        }
        if (e.kind == InputEvent::Kind::Wheel) {
            // Turns add up within a frame; each keeps the point it was made over.
            if (e.wheelSteps == 0) continue;
            if (onApplied) onApplied(frame, e);
            wheel_.push_back({e.uiPosition, std::clamp(e.wheelSteps, -WheelTurn::kMaxSteps, WheelTurn::kMaxSteps)});
            continue;
        }
        bool blocked = e.kind == InputEvent::Kind::Touch ? blockedFingers.count(e.fingerId) > 0
                                                        : blockedKeys.count(e.key) > 0;
        std::vector<InputEvent> deferred;
        if (!blocked) apply(e, deferred);
        // Reported in the frame where the event takes effect, so a held-over one is reported once,
        // later. An event that apply() ignores, such as a second press of a held key, is reported
        // as well.
        if (!blocked && deferred.empty() && onApplied) onApplied(frame, e);
        if (blocked || !deferred.empty()) {
            queue_.push_back(e);
            if (e.kind == InputEvent::Kind::Touch) blockedFingers.insert(e.fingerId);
            else blockedKeys.insert(e.key);
        }
    }
    // The application's focus and pause go to every behaviour once the frame's input stands,
    // before anything of the frame runs: a pause opened here sees the frame's keys as they are.
    for (const InputEvent& e : application) {
        if (e.kind == InputEvent::Kind::Focus) scene().SendApplicationFocus(e.down);
        else scene().SendApplicationPause(e.down);
    }
    // The hooks there were when sampling ended: one a hook adds runs from the next frame on.
    std::deque<std::function<void()>>& hooks = scene().State<AfterSampling>().hooks;
    const size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) hooks[i]();
}

// Applies one touch or key event, or puts it into deferred and changes nothing when this frame
// already shows something that it would hide. BeginFrame only looks at whether deferred is empty
// and queues the event again itself.
void Input::apply(const InputEvent& e, std::vector<InputEvent>& deferred) {
    if (e.kind == InputEvent::Kind::Key) {
        int i = Index(e.key);
        if (e.down) {
            if (held_[i]) return;  // auto-repeat
            // The key was released earlier in this frame. Pressing it now would show up and down
            // at once, so the press waits until EndFrame has cleared up_.
            if (up_[i]) {
                deferred.push_back(e);
                return;
            }
            held_[i] = down_[i] = true;
        } else {
            // A release without a press is dropped. This happens when losing the focus has let go
            // of a key and the real release arrives later.
            if (!held_[i]) return;
            if (down_[i]) {
                deferred.push_back(e);
                return;
            }
            held_[i] = false;
            up_[i] = true;
        }
        return;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    const Vec2 screenPos = screen::UiToScreen(e.uiPosition);
    if (e.phase == TouchPhase::Began) {
        // The finger is already known. If its touch has ended, the new press waits for EndFrame to
        // remove the old one; if it is still down, the second press counts as a move, so a finger
        // never has two entries.
        if (it != touches_.end()) {
            if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
                deferred.push_back(e);
                return;
            }
            it->deltaPosition += e.uiPosition - it->uiPosition;
            it->uiPosition = e.uiPosition;
            it->screenPosition = screenPos;
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            return;
        }
        Touch t;
        t.fingerId = e.fingerId;
        t.phase = TouchPhase::Began;
        t.uiPosition = e.uiPosition;
        t.screenPosition = screenPos;
        touches_.push_back(t);
        return;
    }
    if (it == touches_.end()) return;  // a move or release with no press: nothing to end
    if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
        deferred.push_back(e);
        return;
    }
    bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
    // A touch that began in this frame must be seen as Began first, so its end waits for the next
    // frame. Moves are still taken in.
    if (ends && it->phase == TouchPhase::Began) {
        deferred.push_back(e);
        return;
    }
    // The difference needs the old position, so it is added before the position is replaced. Moves
    // add up within a frame: from x 10 to 14 and then 20 gives a delta of 4 + 6 = 10.
    it->deltaPosition += e.uiPosition - it->uiPosition;
    it->uiPosition = e.uiPosition;
    it->screenPosition = screenPos;
    // An end also carries its last movement in the delta. A move in the first frame updates the
    // position but leaves the phase at Began, so readers do not miss the press.
    if (ends) it->phase = e.phase;
    else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
}

// Ended touches go, and the others become Stationary with no delta, which is what a finger with no
// event in the next frame should show. held_ stays, because it lasts from press to release.
void Input::EndFrame() {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    wheel_.clear();
}

Key Input::KeyFromSdl(int k) {
    // SDL's codes for letters and digits follow ASCII, so the offset carries over: SDLK_c is 2
    // past SDLK_a and gives the key 2 past Key::A. Key must therefore keep its letters, and its
    // digits, in unbroken order.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(Index(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(Index(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_F11: return Key::Fullscreen;
        default: return Key::Unknown;
    }
}

void Input::FeedSdlEvent(const SDL_Event& e) {
    auto mouseUi = [](int x, int y) { return screen::ScreenToUi({static_cast<float>(x), static_cast<float>(y)}); };
    // SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's
    // pixels, so they are scaled up first: 0.5 across becomes half of kWidth.
    auto fingerUi = [](float x, float y) { return screen::ScreenToUi({x * screen::kWidth, y * screen::kHeight}); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches. The finger events below already cover
            // those, and without this test one tap would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            pointerUi_ = mouseUi(e.button.x, e.button.y);
            pointerKnown_ = true;
            if (e.button.button != SDL_BUTTON_LEFT) break;
            // The left button plays finger 0; real fingers are numbered from 1, so the two never
            // collide. While mouseHeld_ is false, motion only updates the pointer's place and a
            // release is ignored.
            mouseHeld_ = true;
            InjectTouch(TouchPhase::Began, pointerUi_, 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointerUi_ = mouseUi(e.motion.x, e.motion.y);
            pointerKnown_ = true;
            if (!mouseHeld_) break;
            InjectTouch(TouchPhase::Moved, pointerUi_, 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            pointerUi_ = mouseUi(e.button.x, e.button.y);
            pointerKnown_ = true;
            if (e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
            mouseHeld_ = false;
            InjectTouch(TouchPhase::Ended, pointerUi_, 0);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The turn as the system reports it (a "natural scrolling" setting already applied),
            // over the pointer's place from its motion, which the window maps onto the logical
            // screen as it does the buttons.
            InjectWheel(e.wheel.y, pointerKnown_ ? pointerUi_ : mouseUi(e.wheel.mouseX, e.wheel.mouseY));
            break;
        }
        case SDL_FINGERDOWN: {
            // Takes the lowest free number: with 1 and 2 down and 1 lifted, the next finger is 1
            // again. If the old touch's end is still queued, the new press follows it and waits
            // its turn in BeginFrame.
            int id = 1;
            while (std::any_of(sdlFingers_.begin(), sdlFingers_.end(), [&](auto& p) { return p.second == id; })) ++id;
            sdlFingers_[e.tfinger.fingerId] = id;
            InjectTouch(TouchPhase::Began, fingerUi(e.tfinger.x, e.tfinger.y), id);
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = sdlFingers_.find(e.tfinger.fingerId);
            if (it != sdlFingers_.end()) InjectTouch(TouchPhase::Moved, fingerUi(e.tfinger.x, e.tfinger.y), it->second);
            break;
        }
        case SDL_FINGERUP: {
            auto it = sdlFingers_.find(e.tfinger.fingerId);
            if (it == sdlFingers_.end()) break;
            InjectTouch(TouchPhase::Ended, fingerUi(e.tfinger.x, e.tfinger.y), it->second);
            sdlFingers_.erase(it);
            break;
        }
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            Key k = KeyFromSdl(e.key.keysym.sym);
            // Alt+Enter is the full-screen switch, and no Enter for the screens; its release
            // lets go of what its press was.
            if (k == Key::Enter) {
                if (e.key.keysym.mod & KMOD_ALT) k = Key::Fullscreen;
                // One slot for each of the two Enter keys, as both may be down together. If Alt is
                // let go before Enter, the release still goes to Key::Fullscreen; judged by the
                // modifiers at that moment it would go to Enter and leave Fullscreen held.
                enterPressedAs_[e.key.keysym.sym == SDLK_RETURN ? 0 : 1] = k;
            }
            InjectKey(k, true);
            break;
        }
        case SDL_KEYUP: {
            Key k = KeyFromSdl(e.key.keysym.sym);
            if (k == Key::Enter) k = enterPressedAs_[e.key.keysym.sym == SDLK_RETURN ? 0 : 1];
            InjectKey(k, false);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                log::Warning(std::string("[Input] a game controller could not be opened: ") + SDL_GetError());
                break;
            }
            // The added event carries a device index, while the button, axis and removal events
            // carry the instance id, so pads_ is keyed by the latter.
            const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            Pad& pad = pads_[id];
            // SDL reports a controller present at start once; another open of it only adds a reference.
            if (pad.handle) SDL_GameControllerClose(c);
            else pad.handle = c;
            const char* name = SDL_GameControllerName(c);
            log::Plain(std::string("[Input] game controller: ") + (name ? name : "unnamed"));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: padGone(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
                padSource(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: padAxis(e.caxis.which, e.caxis.axis, e.caxis.value); break;
        case SDL_WINDOWEVENT: {
            // Copied before the change, so that presenceChanged can tell a real change from a
            // repeated event.
            const WindowPresence before = presence_;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Nothing stays pressed while the window is away.
                    for (const Touch& t : touches_) InjectTouch(TouchPhase::Canceled, t.uiPosition, t.fingerId);
                    // Sources and hold counts are emptied directly, without padSource, because the
                    // loop below releases keys from held_ whatever was holding them. A button let
                    // go later is no longer in its pad's set, so padSource ignores it and no
                    // second release follows.
                    for (auto& [id, pad] : pads_) pad.sources.clear();
                    std::fill(std::begin(padHolds_), std::end(padHolds_), 0);
                    for (int k = 1; k < kKeyCount; ++k)
                        if (held_[k]) InjectKey(static_cast<Key>(k), false);
                    mouseHeld_ = false;
                    sdlFingers_.clear();
                    presence_.focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: presence_.focused = true; break;
                // Not shown and hidden: SDL reports those as it makes the window.
                case SDL_WINDOWEVENT_MINIMIZED: presence_.minimized = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: presence_.minimized = false; break;
                default: break;
            }
            presenceChanged(before);
            break;
        }
        default: break;
    }
}

void Input::presenceChanged(WindowPresence before) {
    // Compares the derived states and not the raw flags, so a window event that changes neither of
    // them queues nothing.
    const bool focusChanged = before.appFocused() != presence_.appFocused();
    // Going away the game loses the focus and then pauses; coming back it resumes and then
    // has the focus again.
    if (focusChanged && !presence_.appFocused()) InjectFocus(false);
    if (before.appPaused() != presence_.appPaused()) InjectPause(presence_.appPaused());
    if (focusChanged && presence_.appFocused()) InjectFocus(true);
}

// Records one source of one pad as on or off and turns that into key events. The early return
// makes repeated reports harmless, which padAxis relies on, as it calls this for each axis reading
// beyond a threshold.
void Input::padSource(int32_t id, int source, bool on) {
    Pad& pad = pads_[id];
    if (on == (pad.sources.count(source) > 0)) return;
    if (on) pad.sources.insert(source);
    else pad.sources.erase(source);
    for (Key k : PadKeys::For(source)) {
        if (k == Key::Unknown) continue;
        // The count for a key is shared by all its sources and all pads. With stick and D-pad both
        // left it is 2; letting one go makes it 1 and sends nothing, and only the step to 0
        // releases the key.
        int& holds = padHolds_[Index(k)];
        if (on && holds++ == 0) InjectKey(k, true);
        else if (!on && holds > 0 && --holds == 0) InjectKey(k, false);
    }
}

void Input::padAxis(int32_t id, int axis, int value) {
    // Two thresholds keep a stick resting near the edge from flickering. If kPress were 100 and
    // kRelease 60, readings of 100, 80 and 59 would press, change nothing and release. A swing
    // straight across in one event releases one side and presses the other.
    auto edge = [&](int source, bool beyond, bool inside) {
        if (beyond) padSource(id, source, true);
        else if (inside) padSource(id, source, false);
    };
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            edge(PadKeys::StickLeft, value <= -PadKeys::kPress, value > -PadKeys::kRelease);
            edge(PadKeys::StickRight, value >= PadKeys::kPress, value < PadKeys::kRelease);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:  // down is positive
            edge(PadKeys::StickUp, value <= -PadKeys::kPress, value > -PadKeys::kRelease);
            edge(PadKeys::StickDown, value >= PadKeys::kPress, value < PadKeys::kRelease);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            edge(PadKeys::TriggerLeft, value >= PadKeys::kPress, value < PadKeys::kRelease);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            edge(PadKeys::TriggerRight, value >= PadKeys::kPress, value < PadKeys::kRelease);
            break;
        default: break;
    }
}

void Input::padGone(int32_t id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // What it held is let go, as when its buttons are.
    const std::set<int> held = it->second.sources;
    for (int source : held) padSource(id, source, false);
    if (it->second.handle) SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.handle));
    pads_.erase(it);
    log::Plain("[Input] a game controller was unplugged");
}

int Input::gamepadCount() const {
    // Only entries with an open handle count, since padSource can create an entry for an id that
    // was never opened.
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const auto& p) { return p.second.handle; }));
}

// Closes the handles without sending key releases, unlike padGone, so it suits the end of the
// service and not an unplugged pad.
void Input::closePads() {
    for (auto& [id, pad] : pads_)
        if (pad.handle) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.handle));
    pads_.clear();
}

bool Input::PumpSdlEvents() {
    if (!padsOpened_) {
        // Set before the attempt, so a failure is logged once and not tried again on every call;
        // keyboard, mouse and touch work without it.
        padsOpened_ = true;
        // The controllers plugged in already arrive as added devices with the next poll.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            log::Warning(std::string("[Input] no game controllers: ") + SDL_GetError());
    }
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A quit request does not stop the loop: the events behind it are still fed in, and the
        // caller learns of it from the result.
        if (e.type == SDL_QUIT) keepGoing = false;
        FeedSdlEvent(e);
    }
    return keepGoing;
}

}  // namespace qx
