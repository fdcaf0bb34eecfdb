// Touch dispatch: hit areas, the handlers that react to them, and the UI camera that each
// frame hit-tests the frame's touches (topmost by draw order wins) and sends press, click
// and drag, and the mouse wheel's turns to the scroll view under the pointer. Tests and bots press widgets by name through the same dispatch.
#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/ui/widget.h"

namespace qx {

// A touchable rectangle in its object's local units (a box collider on a widget). Switch it
// off with setEnabled(false); `fullScreen` makes it cover the whole screen (a touch blocker).
class UIHitArea : public Behaviour {
public:
    UIHitArea() = default;
    explicit UIHitArea(Vec2 size_, Vec2 center_ = {}) : size(size_), center(center_) {}
    Vec2 size{100, 100};
    Vec2 center;
    bool fullScreen = false;
    // A screen's main button: Enter presses it while nothing that takes touches covers it.
    bool confirmKey = false;
    // Whether a point in UI units falls inside (and inside the panel's clip region).
    bool ContainsUi(Vec2 ui) const;
};

// What a touch does to an object. Any behaviour may implement it.
class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    virtual void OnUIPress(bool /*down*/) {}
    virtual void OnUIClick() {}
    // A handler that wants drags gets them from touches that began on it or on its children.
    virtual bool WantsDrag() const { return false; }
    virtual void OnUIDragStart() {}
    virtual void OnUIDrag(Vec2 /*deltaUi*/) {}
    virtual void OnUIDragEnd() {}
    // A handler that wants the mouse wheel gets its turns over it or over its children (when
    // nothing that takes touches covers them); `steps` are notches, positive away from the player.
    virtual bool WantsWheel() const { return false; }
    virtual void OnUIWheel(int /*steps*/) {}
};

// Plain callbacks for an object, the way screens wire their buttons.
class UIEventListener : public Behaviour, public UIEventHandler {
public:
    static UIEventListener* Get(Object* obj);
    std::function<void()> onClick;
    std::function<void(bool)> onPress;
    std::function<void(Vec2)> onDrag;
    void OnUIPress(bool down) override {
        if (onPress) onPress(down);
    }
    void OnUIClick() override {
        if (onClick) onClick();
    }
    bool WantsDrag() const override { return static_cast<bool>(onDrag); }
    void OnUIDrag(Vec2 d) override {
        if (onDrag) onDrag(d);
    }
};

class UICamera : public Behaviour {
public:
    // Movement (UI units) past which a touch becomes a drag and no longer clicks.
    static constexpr float kDragThreshold = 10.0f;

    // The part of the screen this camera draws and takes touches in, as fractions (x, y, w, h).
    float pixelRect[4] = {0, 0, 1, 1};

    void Update() override;

    // The object of the topmost active, enabled hit area under a UI point, or null.
    static Object* HitTest(Scene& scene, Vec2 ui);
    static void SendPress(Object* target, bool down);
    static void SendClick(Object* target);

    // The object the finger pressed, while it is down.
    Object* pressedObject(int fingerId = 0) const;

private:
    struct Finger {
        ObjRef pressed;
        ObjRef dragTarget;
        Vec2 start;
        Vec2 last;
        bool dragging = false;
    };
    void touch(int fingerId, int phase, Vec2 ui);
    void wheel(int steps, Vec2 ui);
    bool insideRect(Vec2 screenPos) const;
    std::map<int, Finger> fingers_;
};

namespace UI {
// Press and release on the object, as a tap on it would; false (and a log line) when it has
// no active, enabled hit area.
bool Click(Object* target);
// Click on the active object with that name.
bool PressByName(Scene& scene, std::string_view name);
// The main button Enter presses now: the topmost usable hit area marked `confirmKey` that a tap
// on its centre would reach; null when there is none or something covers it.
Object* ConfirmTarget(Scene& scene);
inline Object* HitTest(Scene& scene, Vec2 ui) { return UICamera::HitTest(scene, ui); }
// Whether a tap on the centre of the object's hit area would reach it (nothing covers it).
bool Reachable(Scene& scene, Object* target);
}  // namespace UI

}  // namespace qx
