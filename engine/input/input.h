// Touches and keys for one scene. Window events and scripted input enter through the same
// queue and are sampled at the start of a frame, so a bot presses exactly what a player does.
// A touch's phase and the key edges hold for the frame they happen in and are cleared after it.
// The mouse wheel turns over a point of the screen, for the scroll view under it to take.
// A game controller plays through the same keys (PadKeys), and the window's focus and
// minimising reach the scene as the application's focus and pause, in the frame they are
// sampled in, so a run's record replays them where they came.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <array>
#include <set>
#include <vector>

#include "engine/input/keys.h"
#include "engine/input/screen_space.h"
#include "engine/scene.h"

union SDL_Event;

namespace qx {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 screenPosition;  // logical screen pixels
    Vec2 uiPosition;      // UI units
    Vec2 deltaPosition;   // UI units moved since the last frame
    Vec2 worldPosition() const { return screen::UiToWorld(uiPosition); }
};

struct InputEvent {
    // Focus: `down` is whether the game has the player's attention; Pause: whether it went to
    // the background. Wheel: `wheelSteps` notches over `uiPosition`.
    enum class Kind { Touch, Key, Focus, Pause, Wheel } kind = Kind::Touch;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 uiPosition;
    Key key = Key::Unknown;
    bool down = false;
    int wheelSteps = 0;  // positive away from the player (up), negative towards (down)
};

// One turn of the mouse wheel in a frame: where the pointer stood and by how many notches.
struct WheelTurn {
    Vec2 uiPosition;
    int steps = 0;
    // The most notches one event may carry; a larger turn is taken as this many.
    static constexpr int kMaxSteps = 100;
};

// What the window's state means to the game: it has the player's attention while it has the
// input focus, and it is in the background (paused) while another window has the focus or it
// is minimised, as a phone's game is when another app is in front.
struct WindowPresence {
    bool focused = true;
    bool minimized = false;
    bool appFocused() const { return focused; }
    bool appPaused() const { return !focused || minimized; }
};

// The game's keys a controller button or stick direction presses (SDL's game-controller
// layout): the pad or the left stick moves, A serves and confirms, B goes back, X, the
// shoulders and the triggers dash, Start pauses.
struct PadKeys {
    enum Source : int {
        // 0 .. SDL_CONTROLLER_BUTTON_MAX-1 are the buttons themselves.
        StickLeft = 100, StickRight, StickUp, StickDown, TriggerLeft, TriggerRight,
    };
    // Up to two keys; Unknown where there is none.
    static std::array<Key, 2> For(int source);
    // A stick or trigger axis leaves its rest past kPress and comes back inside kRelease, so a
    // stick held near the edge does not chatter.
    static constexpr int kPress = 16000;
    static constexpr int kRelease = 8000;
};

class Input : public Behaviour {
public:
    // The scene's input service, created on first use.
    static Input& Of(Scene& scene);
    static Input& Ins() { return Of(Scene::Get()); }

    void Awake() override;
    void OnDestroy() override;

    // ---- reading (play code) ----
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touch(int index) const { return index >= 0 && index < touchCount() ? &touches_[index] : nullptr; }
    const Touch* findTouch(int fingerId) const;
    // A finger (or the held mouse button) is on the screen now.
    bool anyTouch() const;
    bool GetKey(Key k) const { return held_[Index(k)]; }
    bool GetKeyDown(Key k) const { return down_[Index(k)]; }
    bool GetKeyUp(Key k) const { return up_[Index(k)]; }
    bool backPressed() const { return GetKeyDown(Key::Escape); }
    // The wheel's turns in this frame, in order.
    const std::vector<WheelTurn>& wheelTurns() const { return wheel_; }

    // ---- feeding ----
    // Scripted input in UI units; seen by the next frame, like a window event.
    void InjectTouch(TouchPhase phase, Vec2 uiPos, int fingerId = 0);
    void InjectKey(Key k, bool down);
    // Notches of the wheel over a point in UI units (clamped to WheelTurn::kMaxSteps); none for 0.
    void InjectWheel(int steps, Vec2 uiPos);
    // The application's focus and background state (the window's, or a test's).
    void InjectFocus(bool focused);
    void InjectPause(bool paused);
    // A timeline: delivered in the frame whose frame count (clock().frameCount(), first frame 1) is `frame`.
    void Schedule(int64_t frame, InputEvent e);
    void ScheduleTouch(int64_t frame, TouchPhase phase, Vec2 uiPos, int fingerId = 0);
    void ScheduleKey(int64_t frame, Key k, bool down);
    // One window event (mouse, finger, key, game controller, the window's focus and
    // minimising); others are ignored.
    void FeedSdlEvent(const SDL_Event& e);
    // Polls every pending window event into this input; false when the window asked to quit.
    // The first call opens the game controllers (they arrive as plugged in).
    bool PumpSdlEvents();
    static Key KeyFromSdl(int sdlKeycode);
    // The controllers open now.
    int gamepadCount() const;
    const WindowPresence& windowPresence() const { return presence_; }

    // A screen on top takes a key's press for itself: true when it was pressed in this frame,
    // and from then on the frame's other readers see it as not pressed (it stays held).
    bool TakeKeyDown(Key k);
    // Runs at the start of every frame of the scene, right after the frame's input is sampled
    // and before anything else of the frame reads it (the box on top takes its keys there).
    // Kept by the scene, so it may be added before the input service exists.
    static void AddAfterSampling(Scene& scene, std::function<void()> hook);

    // Frame edges; the scene calls them, tests may too.
    // Sees every event as it takes effect, with the frame it takes effect in (a run's record).
    std::function<void(int64_t frame, const InputEvent&)> onApplied;

    void BeginFrame();
    void EndFrame();

private:
    static int Index(Key k) { return static_cast<int>(k); }
    void apply(const InputEvent& e, std::vector<InputEvent>& deferred);
    void presenceChanged(WindowPresence before);
    // One controller source pressed or let go; its keys go down with the first source that
    // holds them and up with the last.
    void padSource(int32_t pad, int source, bool on);
    void padAxis(int32_t pad, int axis, int value);
    void padGone(int32_t pad);
    void closePads();

    struct Pad {
        void* handle = nullptr;  // the open controller; null for one only seen in its events
        std::set<int> sources;   // what it holds down
    };
    std::map<int32_t, Pad> pads_;
    int padHolds_[kKeyCount] = {};
    bool padsOpened_ = false;
    Key enterPressedAs_[2] = {Key::Enter, Key::Enter};  // Return, keypad Enter
    WindowPresence presence_;

    std::vector<Touch> touches_;
    std::vector<WheelTurn> wheel_;
    Vec2 pointerUi_;  // where the mouse pointer last stood, for its wheel
    bool pointerKnown_ = false;
    std::vector<InputEvent> queue_;
    std::multimap<int64_t, InputEvent> timeline_;
    std::map<int64_t, int> sdlFingers_;  // window finger ids to ours
    bool held_[kKeyCount] = {};
    bool down_[kKeyCount] = {};
    bool up_[kKeyCount] = {};
    bool mouseHeld_ = false;
    bool hooked_ = false;
};

}  // namespace qx
