// Touches and keys for one scene. Window events and scripted input enter through the same
// queue and are sampled at the start of a frame, so a bot presses exactly what a player does.
// A touch's phase and the key edges hold for the frame they happen in and are cleared after it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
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
    enum class Kind { Touch, Key } kind = Kind::Touch;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 uiPosition;
    Key key = Key::Unknown;
    bool down = false;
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

    // ---- feeding ----
    // Scripted input in UI units; seen by the next frame, like a window event.
    void InjectTouch(TouchPhase phase, Vec2 uiPos, int fingerId = 0);
    void InjectKey(Key k, bool down);
    // A timeline: delivered in the frame whose frame count (clock().frameCount(), first frame 1) is `frame`.
    void Schedule(int64_t frame, InputEvent e);
    void ScheduleTouch(int64_t frame, TouchPhase phase, Vec2 uiPos, int fingerId = 0);
    void ScheduleKey(int64_t frame, Key k, bool down);
    // One window event (mouse, finger, key); others are ignored.
    void FeedSdlEvent(const SDL_Event& e);
    // Polls every pending window event into this input; false when the window asked to quit.
    bool PumpSdlEvents();
    static Key KeyFromSdl(int sdlKeycode);

    // Frame edges; the scene calls them, tests may too.
    // Sees every event as it takes effect, with the frame it takes effect in (a run's record).
    std::function<void(int64_t frame, const InputEvent&)> onApplied;

    void BeginFrame();
    void EndFrame();

private:
    static int Index(Key k) { return static_cast<int>(k); }
    void apply(const InputEvent& e, std::vector<InputEvent>& deferred);

    std::vector<Touch> touches_;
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
