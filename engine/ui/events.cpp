/*
 * Routes touches and wheel turns to the handlers on scene objects. UICamera::Update converts
 * positions to UI units, and touch() keeps one Finger record per finger id from Began until Ended
 * or Canceled. HitTest picks the object by draw key; presses and clicks go to that object's own
 * handlers, while drags and wheel turns climb its parents to the first willing handler. UI::Click
 * sends press, release and click directly, without a finger record.
 */
#include "engine/ui/events.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/log.h"

namespace qx {

namespace {

template <class F>
void ForHandlers(Object* obj, F&& f) {
    if (!obj) return;
    auto list = obj->behaviours();  // a callback may add or remove components
    for (auto& b : list) {
        // Asked just before each call, so a handler switched off by an earlier one in this round
        // is skipped.
        if (!b->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<UIEventHandler*>(b.get())) f(*h);
    }
}

// Searches upwards from `from`, so the nearest willing handler wins over one further up; `owner`
// is written only when one is found.
UIEventHandler* DragReceiver(Object* from, Object*& owner) {
    for (Object* o = from; o; o = o->parent()) {
        for (auto& b : o->behaviours()) {
            if (!b->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<UIEventHandler*>(b.get()); h && h->WantsDrag()) {
                owner = o;
                return h;
            }
        }
    }
    return nullptr;
}

UIEventHandler* WheelReceiver(Object* from) {
    for (Object* o = from; o; o = o->parent()) {
        for (auto& b : o->behaviours()) {
            if (!b->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<UIEventHandler*>(b.get()); h && h->WantsWheel()) return h;
        }
    }
    return nullptr;
}

bool Usable(const UIHitArea* h) { return h && h->isActiveAndEnabled(); }

}  // namespace

bool UIHitArea::ContainsUi(Vec2 ui) const {
    if (fullScreen) return true;
    // The point is brought into the object's local units, so size and center follow the object's
    // transform.
    Vec2 local = UIRoot::ToUi(object()).inverse().apply(ui);
    // On a panel's own object the area belongs to the panel's window, which stays in place
    // while a scroll view slides the object and its content under it.
    Vec2 c = center;
    if (const UIPanel* own = object()->GetComponent<UIPanel>()) c += own->clipOffset;
    Vec2 d = local - c;
    // The edges count as inside: a width of 100 accepts d.x from -50 to 50.
    if (std::fabs(d.x) > size.x * 0.5f || std::fabs(d.y) > size.y * 0.5f) return false;
    // A point the panel clips away is no hit even inside the rectangle. A fullScreen area has
    // returned earlier and ignores clipping.
    const UIPanel* p = object()->GetComponentInParent<UIPanel>();
    return !p || p->ContainsUi(ui);
}

UIEventListener* UIEventListener::Get(Object* obj) {
    if (auto* l = obj->GetComponent<UIEventListener>()) return l;
    return obj->AddComponent<UIEventListener>();
}

Object* UICamera::HitTest(Scene& scene, Vec2 ui) {
    Object* best = nullptr;
    UIDrawKey bestKey;
    for (UIHitArea* h : scene.FindObjectsOfType<UIHitArea>()) {
        if (!Usable(h) || !h->ContainsUi(ui)) continue;
        UIDrawKey k = DrawKeyFor(h->object());
        // Equal keys: the later hit area (created on top) wins.
        if (!best || !(k < bestKey)) {
            best = h->object();
            bestKey = k;
        }
    }
    return best;
}

void UICamera::SendPress(Object* target, bool down) {
    ForHandlers(target, [&](UIEventHandler& h) { h.OnUIPress(down); });
}

void UICamera::SendClick(Object* target) {
    ForHandlers(target, [](UIEventHandler& h) { h.OnUIClick(); });
}

Object* UICamera::pressedObject(int fingerId) const {
    auto it = fingers_.find(fingerId);
    return it == fingers_.end() ? nullptr : it->second.pressed.get();
}

bool UICamera::insideRect(Vec2 screenPos) const {
    // Screen y is flipped to match pixelRect: y = 0 gives fy = 1.
    float fx = screenPos.x / screen::kWidth, fy = 1.0f - screenPos.y / screen::kHeight;
    return fx >= pixelRect[0] && fx <= pixelRect[0] + pixelRect[2] && fy >= pixelRect[1] &&
           fy <= pixelRect[1] + pixelRect[3];
}

void UICamera::Update() {
    Input& in = Input::Of(scene());
    UIRoot* root = UIRoot::Of(scene());
    for (const Touch& t : in.touches()) {
        Vec2 ui = root ? root->ScreenToUi(t.screenPosition) : t.uiPosition;
        // Touches outside this camera's part of the screen are not ours.
        if (t.phase == TouchPhase::Began && !insideRect(t.screenPosition)) continue;
        touch(t.fingerId, static_cast<int>(t.phase), ui);
    }
    for (const WheelTurn& w : in.wheelTurns()) {
        const Vec2 screenPos = screen::UiToScreen(w.uiPosition);
        if (!insideRect(screenPos)) continue;
        wheel(w.steps, root ? root->ScreenToUi(screenPos) : w.uiPosition);
    }
}

// The wheel goes where a touch at the pointer would: to the topmost hit area there, and up
// from it to the first handler that takes the wheel. A box on top takes the turn as it takes
// the touches, so the list under it stays put.
void UICamera::wheel(int steps, Vec2 ui) {
    if (UIEventHandler* h = WheelReceiver(HitTest(scene(), ui))) h->OnUIWheel(steps);
}

void UICamera::touch(int fingerId, int phaseInt, Vec2 ui) {
    auto phase = static_cast<TouchPhase>(phaseInt);
    UIToolkit::Of(scene()).currentTouchUi = ui;
    if (phase == TouchPhase::Began) {
        Finger f;
        // This may be null over empty space; the record is still kept, and its presses then reach
        // nobody.
        f.pressed = HitTest(scene(), ui);
        f.start = f.last = ui;
        // Stored before the press is sent, so pressedObject() already answers inside OnUIPress.
        fingers_[fingerId] = f;
        SendPress(f.pressed.get(), true);
        return;
    }
    auto it = fingers_.find(fingerId);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    if (phase == TouchPhase::Moved) {
        // Measured from the start, so small steps add up; exactly 10 units is not yet a drag. If
        // no handler wants drags, dragging stays false and a release over the same object still
        // clicks.
        if (!f.dragging && (ui - f.start).length() > kDragThreshold && f.pressed) {
            Object* owner = nullptr;
            if (UIEventHandler* h = DragReceiver(f.pressed.get(), owner)) {
                f.dragging = true;
                f.dragTarget = owner;
                h->OnUIDragStart();
                // The first OnUIDrag then carries the whole movement: going from x = 0 to 8 to 12
                // starts the drag at 12 and sends 12, not 4.
                f.last = f.start;
            }
        }
        if (f.dragging) {
            Object* owner = nullptr;
            // The receiver is looked up afresh on each move, because a handler can be disabled or
            // stop wanting drags midway.
            if (UIEventHandler* h = f.dragTarget ? DragReceiver(f.dragTarget.get(), owner) : nullptr) h->OnUIDrag(ui - f.last);
        }
        f.last = ui;
        return;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        // The record is copied and erased before any callback, so pressedObject() returns null for
        // this finger while they run.
        Finger done = f;
        fingers_.erase(it);
        if (done.dragging && done.dragTarget) {
            Object* owner = nullptr;
            if (UIEventHandler* h = DragReceiver(done.dragTarget.get(), owner)) h->OnUIDragEnd();
        }
        Object* pressed = done.pressed.get();
        SendPress(pressed, false);
        // The hit test comes after the release handlers, so an area they put on top stops the
        // click. Canceled sends the release but no click.
        if (phase == TouchPhase::Ended && !done.dragging && pressed && HitTest(scene(), ui) == pressed) SendClick(pressed);
    }
}

namespace UI {

bool Click(Object* target) {
    if (!target || !target->activeInHierarchy()) {
        log::Warning("[UI] click on a missing or hidden object");
        return false;
    }
    auto areas = target->GetComponents<UIHitArea>();
    bool usable = false;
    // One usable area among several is enough. Whether something covers the object is not checked
    // here; Reachable tests that.
    for (UIHitArea* h : areas) usable = usable || Usable(h);
    if (!usable) {
        log::Warning("[UI] '" + target->name() + "' has no enabled hit area; click ignored");
        return false;
    }
    UICamera::SendPress(target, true);
    UICamera::SendPress(target, false);
    UICamera::SendClick(target);
    return true;
}

Object* ConfirmTarget(Scene& scene) {
    UIHitArea* best = nullptr;
    UIDrawKey bestKey;
    for (UIHitArea* h : scene.FindObjectsOfType<UIHitArea>()) {
        if (!h->confirmKey || !Usable(h)) continue;
        UIDrawKey k = DrawKeyFor(h->object());
        if (!best || !(k < bestKey)) {
            best = h;
            bestKey = k;
        }
    }
    if (!best) return nullptr;
    const Vec2 centre = UIRoot::ToUi(best->object()).apply(best->center);
    // The second test runs against all hit areas, not just those marked confirmKey, so a blocker
    // on top gives null rather than the next candidate.
    return HitTest(scene, centre) == best->object() ? best->object() : nullptr;
}

bool Reachable(Scene& scene, Object* target) {
    UIHitArea* h = target ? target->GetComponent<UIHitArea>() : nullptr;
    if (!Usable(h)) return false;
    const Vec2 centre = UIRoot::ToUi(target).apply(h->center);
    // HitTest returns an object, not an area, so another area of the same target on top still
    // counts as reached.
    return HitTest(scene, centre) == target;
}

bool PressByName(Scene& scene, std::string_view name) {
    Object* o = scene.Find(name);
    if (!o) {
        log::Warning("[UI] no active object named '" + std::string(name) + "' to press");
        return false;
    }
    return Click(o);
}

}  // namespace UI

}  // namespace qx
