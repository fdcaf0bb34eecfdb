#include "engine/input/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <set>

namespace qx {

Input& Input::Of(Scene& scene) { return *scene.FindOrCreate<Input>("Input"); }

void Input::Awake() {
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

void Input::OnDestroy() { scene().clearService(this); }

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
    if (k == Key::Unknown || k == Key::Count) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = k;
    e.down = down;
    queue_.push_back(e);
}

void Input::Schedule(int64_t frame, InputEvent e) { timeline_.emplace(frame, e); }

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
    for (auto it = timeline_.begin(); it != timeline_.end() && it->first <= frame;) {
        queue_.push_back(it->second);
        it = timeline_.erase(it);
    }
    // A finger or key shows one change per frame: a press and its release in the same frame
    // become two frames, so every press is seen down before it is seen up.
    std::vector<InputEvent> events = std::move(queue_);
    queue_.clear();
    std::set<int> blockedFingers;
    std::set<Key> blockedKeys;
    for (const InputEvent& e : events) {
        bool blocked = e.kind == InputEvent::Kind::Touch ? blockedFingers.count(e.fingerId) > 0
                                                        : blockedKeys.count(e.key) > 0;
        std::vector<InputEvent> deferred;
        if (!blocked) apply(e, deferred);
        if (!blocked && deferred.empty() && onApplied) onApplied(frame, e);
        if (blocked || !deferred.empty()) {
            queue_.push_back(e);
            if (e.kind == InputEvent::Kind::Touch) blockedFingers.insert(e.fingerId);
            else blockedKeys.insert(e.key);
        }
    }
}

void Input::apply(const InputEvent& e, std::vector<InputEvent>& deferred) {
    if (e.kind == InputEvent::Kind::Key) {
        int i = Index(e.key);
        if (e.down) {
            if (held_[i]) return;  // auto-repeat
            if (up_[i]) {
                deferred.push_back(e);
                return;
            }
            held_[i] = down_[i] = true;
        } else {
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
    if (ends && it->phase == TouchPhase::Began) {
        deferred.push_back(e);
        return;
    }
    it->deltaPosition += e.uiPosition - it->uiPosition;
    it->uiPosition = e.uiPosition;
    it->screenPosition = screenPos;
    if (ends) it->phase = e.phase;
    else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
}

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
}

Key Input::KeyFromSdl(int k) {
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
        default: return Key::Unknown;
    }
}

void Input::FeedSdlEvent(const SDL_Event& e) {
    auto mouseUi = [](int x, int y) { return screen::ScreenToUi({static_cast<float>(x), static_cast<float>(y)}); };
    auto fingerUi = [](float x, float y) { return screen::ScreenToUi({x * screen::kWidth, y * screen::kHeight}); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld_ = true;
            InjectTouch(TouchPhase::Began, mouseUi(e.button.x, e.button.y), 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            InjectTouch(TouchPhase::Moved, mouseUi(e.motion.x, e.motion.y), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
            mouseHeld_ = false;
            InjectTouch(TouchPhase::Ended, mouseUi(e.button.x, e.button.y), 0);
            break;
        case SDL_FINGERDOWN: {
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
        case SDL_KEYDOWN:
            if (!e.key.repeat) InjectKey(KeyFromSdl(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP: InjectKey(KeyFromSdl(e.key.keysym.sym), false); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Nothing stays pressed while the window is away.
                for (const Touch& t : touches_) InjectTouch(TouchPhase::Canceled, t.uiPosition, t.fingerId);
                for (int k = 1; k < kKeyCount; ++k)
                    if (held_[k]) InjectKey(static_cast<Key>(k), false);
                mouseHeld_ = false;
                sdlFingers_.clear();
            }
            break;
        default: break;
    }
}

bool Input::PumpSdlEvents() {
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) keepGoing = false;
        FeedSdlEvent(e);
    }
    return keepGoing;
}

}  // namespace qx
