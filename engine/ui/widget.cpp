/*
 * Holds the shared base of the UI: fonts, the root's scaling, nested panels, and widget size,
 * visibility and draw order. Coordinates go from an object through UIRoot::ToUi to UI units and
 * through ToScreen to pixels. Panels form a chain through parentPanel(), and alpha, clipping and
 * draw keys are all found by walking it outwards. Size setters settle any layout still due before
 * they write, and call OnResize afterwards.
 */
#include "engine/ui/widget.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/fonts.h"
#include "engine/ui/events.h"

namespace qx {

namespace {
Affine2 Scale(float s) {
    Affine2 m;
    m.a = m.d = s;
    return m;
}
bool IsCjkFont(const std::string& path) { return path.find("CJK") != std::string::npos || path.find("cjk") != std::string::npos; }
}  // namespace

// ---- toolkit ---------------------------------------------------------------------------

UIToolkit& UIToolkit::Of(Scene& scene) { return *scene.FindOrCreate<UIToolkit>("UIToolkit"); }

// Picks a fallback from the other script family: a CJK font falls back to the Latin one and any
// other font to the CJK one. This replaces an earlier SetFallbackFont choice, so a custom fallback
// has to be set after this call.
void UIToolkit::SetDynamicFont(const std::string& path, const std::string& boldPath) {
    fonts_.regular = path;
    fonts_.bold = boldPath.empty() ? path : boldPath;
    if (IsCjkFont(path)) {
        fonts_.fallback = fontpaths::kLatin;
        fonts_.fallbackBold = fontpaths::kLatinBold;
    } else {
        fonts_.fallback = fontpaths::kCjk;
        fonts_.fallbackBold = fontpaths::kCjkBold;
    }
    // Labels keep the font version they were laid out with, so raising it is what marks their
    // layouts stale.
    ++fontVersion_;
}

void UIToolkit::SetFallbackFont(const std::string& path, const std::string& boldPath) {
    fonts_.fallback = path;
    fonts_.fallbackBold = boldPath.empty() ? path : boldPath;
    ++fontVersion_;
}

// ---- root ------------------------------------------------------------------------------

UIRoot* UIRoot::Create(Scene& scene, const std::string& name) {
    Object* o = scene.CreateObject(name);
    o->setLayer(5);  // the UI layer
    UIRoot* root = o->AddComponent<UIRoot>();
    Object* cam = scene.CreateObject("Camera", o);
    cam->setLayer(5);
    cam->AddComponent<UICamera>();
    return root;
}

void UIRoot::Awake() {
    scene().setService(this);
    // Applies the stored height to the object's scale, which nothing has done before this point.
    setManualHeight(manualHeight_);
}

void UIRoot::OnDestroy() { scene().clearService(this); }

void UIRoot::setManualHeight(int h) {
    // At least 1, because the height is a divisor below: 720 gives a scale of 2 / 720, so 720 UI
    // units span the two world units.
    manualHeight_ = std::max(1, h);
    // The root's height always spans the camera's two world units.
    object()->setLocalScale(2.0f / manualHeight_);
}

Affine2 UIRoot::ToUi(const Object* obj) {
    if (const UIRoot* root = obj->GetComponentInParent<UIRoot>()) {
        // The root's own space is the UI space, so the exact identity is returned without the
        // rounding of a matrix times its inverse.
        if (root->object() == obj) return Affine2{};
        return root->object()->worldToLocal() * obj->localToWorld();
    }
    // Without a root above it, an object is converted from world space at a fixed scale.
    return Scale(kUiUnitsPerWorldUnit) * obj->localToWorld();
}

Affine2 UIRoot::ToScreen(const Object* obj) {
    const UIRoot* root = obj->GetComponentInParent<UIRoot>();
    float pixelsPerUnit = root ? 1.0f / root->unitsPerPixel() : 1.0f;
    return screen::ScreenFromUi() * Scale(pixelsPerUnit) * ToUi(obj);
}

// ---- panel -----------------------------------------------------------------------------

UIPanel* UIPanel::parentPanel() const {
    // The search starts at the parent object, so a panel does not find itself and the walks along
    // the chain come to an end.
    Object* p = object()->parent();
    return p ? p->GetComponentInParent<UIPanel>() : nullptr;
}

float UIPanel::finalAlpha() const {
    float a = alpha_;
    // Alphas multiply along the chain: a panel at 0.5 inside another at 0.5 comes out at 0.25.
    for (const UIPanel* p = parentPanel(); p; p = p->parentPanel()) a *= p->alpha_;
    return a;
}

bool UIPanel::ContainsUi(Vec2 ui) const {
    // The point must lie within every clipping panel from this one outwards, edges included. It is
    // taken into each panel's own space, so rotated and scaled panels are tested exactly, unlike
    // the upright box used for drawing.
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        if (!p->clipping) continue;
        Vec2 local = UIRoot::ToUi(p->object()).inverse().apply(ui);
        Vec2 mn = p->regionMin(), mx = p->regionMax();
        if (local.x < mn.x || local.x > mx.x || local.y < mn.y || local.y > mx.y) return false;
    }
    return true;
}

void UIPanel::Digest(uint64_t& h) const {
    DigestValue(h, depth);
    DigestValue(h, alpha_);
    DigestValue(h, clipOffset);
}

// ---- widget ----------------------------------------------------------------------------

void UIWidget::setWidth(int w) {
    // Must come before the new width is stored: a label's layout may still be due, and working it
    // out later could overwrite the size set here.
    settle();
    width_ = std::max(0, w);
    // The other side follows only in this mode and with a known ratio: a width of 200 at ratio 2
    // gives a height of 100.
    if (keepAspectRatio == AspectRatioSource::BasedOnWidth && aspectRatio > 0)
        height_ = static_cast<int>(std::lround(width_ / aspectRatio));
    OnResize();
}

void UIWidget::setHeight(int h) {
    settle();
    height_ = std::max(0, h);
    if (keepAspectRatio == AspectRatioSource::BasedOnHeight && aspectRatio > 0)
        width_ = static_cast<int>(std::lround(height_ * aspectRatio));
    OnResize();
}

void UIWidget::setSize(int w, int h) {
    settle();
    width_ = std::max(0, w);
    height_ = std::max(0, h);
    // Only a free widget takes its ratio from the new size. In the other modes the stored ratio
    // stays, and both sides are used as given.
    if (height_ > 0 && keepAspectRatio == AspectRatioSource::Free) aspectRatio = static_cast<float>(width_) / height_;
    OnResize();
}

std::array<Vec2, 4> UIWidget::worldCorners() const {
    Affine2 m = object()->localToWorld();
    Vec2 mn = localMin(), mx = localMax();
    // The corners run round the rectangle: minimum, left side at maximum y, maximum, right side at
    // minimum y. uiCorners uses the same order.
    return {m.apply(mn), m.apply({mn.x, mx.y}), m.apply(mx), m.apply({mx.x, mn.y})};
}

std::array<Vec2, 4> UIWidget::uiCorners() const {
    Affine2 m = UIRoot::ToUi(object());
    Vec2 mn = localMin(), mx = localMax();
    return {m.apply(mn), m.apply({mn.x, mx.y}), m.apply(mx), m.apply({mx.x, mn.y})};
}

UIPanel* UIWidget::panel() const { return object()->GetComponentInParent<UIPanel>(); }

float UIWidget::finalAlpha() const {
    const UIPanel* p = panel();
    return color.a * (p ? p->finalAlpha() : 1.0f);
}

// Fully transparent widgets count as invisible, including those under a panel whose alpha is zero.
bool UIWidget::isVisible() const { return isActiveAndEnabled() && finalAlpha() > 0.0f; }

UIDrawKey UIWidget::drawKey() const {
    UIDrawKey k = UIDrawKey::ForPanel(panel());
    k.depth = depth;
    k.order = order();
    return k;
}

void UIWidget::Digest(uint64_t& h) const {
    // The size is part of the digest, so a layout still due is worked out first; otherwise the
    // result would depend on whether something had already asked for it.
    settle();
    DigestValue(h, width_);
    DigestValue(h, height_);
    DigestValue(h, depth);
    DigestValue(h, color);
}

UIDrawKey UIDrawKey::ForPanel(const UIPanel* innermost) {
    UIDrawKey k;
    // The chain, innermost first, then turned outside in.
    const UIPanel* chain[kMaxLevels];
    int n = 0;
    // When the chain is full, the second entry is dropped to make room. With a limit of 4 and
    // panels P0 (innermost) to P4, the array goes from P0 P1 P2 P3 to P0 P2 P3 P4.
    for (const UIPanel* p = innermost; p; p = p->parentPanel()) {
        if (n < kMaxLevels) chain[n++] = p;
        else {
            // Too deep: the outer levels count, the innermost stands for the rest.
            for (int i = 1; i + 1 < kMaxLevels; ++i) chain[i] = chain[i + 1];
            chain[kMaxLevels - 1] = p;
        }
    }
    k.levelCount = n;
    for (int i = 0; i < n; ++i) {
        const UIPanel* p = chain[n - 1 - i];
        k.levels[i] = {p->sortingOrder, p->depth, p->order()};
    }
    return k;
}

// Compares the panel levels from the outside in; the first difference decides. Widgets with the
// same levels are ordered by their own depth and then by order.
std::strong_ordering operator<=>(const UIDrawKey& a, const UIDrawKey& b) {
    const int common = std::min(a.levelCount, b.levelCount);
    for (int i = 0; i < common; ++i)
        if (auto c = a.levels[i] <=> b.levels[i]; c != 0) return c;
    if (a.levelCount == b.levelCount) {
        if (auto c = a.depth <=> b.depth; c != 0) return c;
        return a.order <=> b.order;
    }
    // One sits in a panel inside the other's: the outer one's own content stands in that
    // panel's place (a widget under no panel in a place of its own at the bottom).
    using Level = UIDrawKey::Level;
    // Example: A sits directly in panel P and B in panel Q inside P. One level is shared, so P's
    // level stands for A and is compared with Q's. If P's is the higher, A is drawn over B; on a
    // tie the outer widget A goes below.
    const Level own = common > 0 ? (a.levelCount < b.levelCount ? a : b).levels[common - 1] : Level{};
    if (a.levelCount < b.levelCount) {
        auto c = own <=> b.levels[common];
        return c != 0 ? c : std::strong_ordering::less;
    }
    // The mirror image of the case above, so swapping the operands gives the opposite answer.
    auto c = a.levels[common] <=> own;
    return c != 0 ? c : std::strong_ordering::greater;
}

// Gives an object a place in the draw order even if it is no widget itself. Its own widget decides
// first, then the topmost widget below it, and failing both, the panel it belongs to.
UIDrawKey DrawKeyFor(const Object* obj) {
    if (const UIWidget* w = obj->GetComponent<UIWidget>()) return w->drawKey();
    bool any = false;
    UIDrawKey best;
    // A panel's own hit area (a scrolled list's drag surface) lies behind everything it holds.
    if (!obj->GetComponent<UIPanel>())
        for (const UIWidget* w : obj->GetComponentsInChildren<UIWidget>()) {
            UIDrawKey k = w->drawKey();
            if (!any || best < k) best = k;
            any = true;
        }
    if (any) return best;
    UIDrawKey k = UIDrawKey::ForPanel(obj->GetComponentInParent<UIPanel>());
    // The lowest depth puts the object behind the panel's own widgets.
    k.depth = INT_MIN;
    return k;
}

}  // namespace qx
