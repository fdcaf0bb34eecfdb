// The base of the widget tree: the UI root (virtual portrait screen), panels (draw order,
// alpha, clipping) and the widget every sprite and label derives from. All of it is plain
// scene state, so layout and hit-testing work headless and tests can read it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/input/screen_space.h"
#include "engine/render/text_layout.h"
#include "engine/scene.h"

namespace qx {

class Renderer;
class UIPanel;

// The toolkit-wide settings of one scene: the shared dynamic font and the UI sound volume.
class UIToolkit : public Behaviour {
public:
    static UIToolkit& Of(Scene& scene);

    const TextFonts& fonts() const { return fonts_; }
    // Swaps the font every label uses; the other script's font becomes the fallback.
    void SetDynamicFont(const std::string& path, const std::string& boldPath);
    void SetFallbackFont(const std::string& path, const std::string& boldPath);
    // Bumped on every font change; labels re-lay out when it moves.
    uint64_t fontVersion() const { return fontVersion_; }

    float soundVolume = 1.0f;
    // Where the touch being dispatched is, in UI units (sliders read it).
    Vec2 currentTouchUi;

private:
    TextFonts fonts_;
    uint64_t fontVersion_ = 1;
};

// The shared dynamic font of the current scene.
struct UIFont {
    static void SetDynamicFont(const std::string& path, const std::string& boldPath) {
        UIToolkit::Of(Scene::Get()).SetDynamicFont(path, boldPath);
    }
    static const TextFonts& Current() { return UIToolkit::Of(Scene::Get()).fonts(); }
};

// Draw and hit order. Panels nest: everything a panel holds, its own widgets and the panels
// inside it, is drawn as one layer in that panel's place among its siblings, so a popup over a
// screen covers the screen's nested panels too (a list's clip window, a card's icon reel) however
// deep those are. Siblings (the panels under one parent panel, and that parent's own widgets,
// which stand in its place) order by sorting order, then depth, then creation; within one panel
// its widgets order by widget depth, then creation. Higher draws later (on top).
struct UIDrawKey {
    struct Level {
        int sortingOrder = 0;
        int depth = 0;
        uint64_t order = 0;
        auto operator<=>(const Level&) const = default;
    };
    // The panel chain from the outermost panel in; a chain deeper than this keeps its outer
    // levels and takes its innermost panel's place for the rest.
    static constexpr int kMaxLevels = 8;
    std::array<Level, kMaxLevels> levels{};
    int levelCount = 0;
    int depth = 0;       // the widget's own depth in its panel
    uint64_t order = 0;  // the widget's creation
    // Orders two keys by the rule above.
    friend std::strong_ordering operator<=>(const UIDrawKey& a, const UIDrawKey& b);
    friend bool operator==(const UIDrawKey& a, const UIDrawKey& b) { return (a <=> b) == 0; }
    // The key of a panel's own content (its widgets, its own hit area), without the widget's part.
    static UIDrawKey ForPanel(const class UIPanel* innermost);
};

class UIRoot : public Behaviour {
public:
    // Builds "UI Root" (with its camera) in the scene and makes it the scene's root.
    static UIRoot* Create(Scene& scene, const std::string& name = "UI Root");
    static UIRoot* Of(Scene& scene) { return scene.service<UIRoot>(); }
    static UIRoot* Ins() { return Scene::Current() ? Of(*Scene::Current()) : nullptr; }

    void Awake() override;
    void OnDestroy() override;

    int manualHeight() const { return manualHeight_; }
    void setManualHeight(int h);
    // The screen is always the portrait virtual screen, so the active height is the manual one.
    int activeHeight() const { return manualHeight_; }
    float activeWidth() const { return screen::kWidth * manualHeight_ / screen::kHeight; }

    Vec2 ScreenToUi(Vec2 screenPos) const { return screen::ScreenToUi(screenPos) * unitsPerPixel(); }
    Vec2 UiToScreen(Vec2 ui) const { return screen::UiToScreen(ui / unitsPerPixel()); }
    Vec2 UiToWorld(Vec2 ui) const { return object()->TransformPoint(ui); }
    Vec2 WorldToUi(Vec2 world) const { return object()->InverseTransformPoint(world); }
    // Popups and other run-time screens are created under this object.
    Object* popupParent() const { return object(); }

    // From an object's local space to root (UI) space.
    static Affine2 ToUi(const Object* obj);
    // From an object's local space to screen pixels.
    static Affine2 ToScreen(const Object* obj);

private:
    float unitsPerPixel() const { return manualHeight_ / screen::kHeight; }
    int manualHeight_ = static_cast<int>(kUiRootHeight);
};

class UIPanel : public Behaviour {
public:
    int depth = 0;
    int sortingOrder = 0;

    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a < 0 ? 0 : a > 1 ? 1 : a; }
    // Own alpha times every enclosing panel's.
    float finalAlpha() const;

    // Clipping: a rectangle in panel-local units, moved by the clip offset.
    bool clipping = false;
    Vec2 clipCenter;
    Vec2 clipSize{kUiRootWidth, kUiRootHeight};
    Vec2 clipOffset;
    // The clip region in panel-local units (centre + offset, size).
    Vec2 regionMin() const { return clipCenter + clipOffset - clipSize * 0.5f; }
    Vec2 regionMax() const { return clipCenter + clipOffset + clipSize * 0.5f; }
    // Whether a point in UI units is inside this panel's clip region and its parents'.
    bool ContainsUi(Vec2 ui) const;

    UIPanel* parentPanel() const;
    void Digest(uint64_t& h) const override;
    bool digestsWithScreens() const override { return true; }

private:
    float alpha_ = 1.0f;
};

enum class AspectRatioSource { Free, BasedOnWidth, BasedOnHeight };

class UIWidget : public Behaviour {
public:
    int width() const {
        settle();
        return width_;
    }
    int height() const {
        settle();
        return height_;
    }
    void setWidth(int w);
    void setHeight(int h);
    void setSize(int w, int h);
    Vec2 pivot{0.5f, 0.5f};  // (0,0) bottom left, (1,1) top right
    Color color = Color::White();
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a < 0 ? 0 : a > 1 ? 1 : a; }
    int depth = 0;
    // With a source other than Free, setting that side sets the other by the aspect ratio.
    AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
    float aspectRatio = 1.0f;  // width / height

    // Sets the natural size: the sprite's own size, the printed size of a text.
    virtual void MakePixelPerfect() {}
    virtual void Draw(Renderer& /*r*/, const Affine2& /*toScreen*/, float /*alpha*/) {}

    // The rectangle in local units.
    Vec2 localMin() const {
        settle();
        return {-pivot.x * width_, -pivot.y * height_};
    }
    Vec2 localMax() const {
        settle();
        return {(1 - pivot.x) * width_, (1 - pivot.y) * height_};
    }
    Vec2 localCenter() const { return (localMin() + localMax()) * 0.5f; }
    // Corners in world units (bottom left, top left, top right, bottom right), and in UI units.
    std::array<Vec2, 4> worldCorners() const;
    std::array<Vec2, 4> uiCorners() const;

    UIPanel* panel() const;
    // Own alpha times the panel's.
    float finalAlpha() const;
    // Active, enabled, and not fully transparent.
    bool isVisible() const;
    UIDrawKey drawKey() const;
    void Digest(uint64_t& h) const override;
    bool digestsWithScreens() const override { return true; }

protected:
    virtual void OnResize() {}
    // A size that is due but not worked out yet: a label marks its layout due at the end of
    // the frame and works it out when its size is next read, it is drawn or digested, or
    // something it is laid out from is about to change, so every reader sees what an
    // eager layout at the end of the frame would have given, and a label nobody reads or
    // draws (headless) costs nothing.
    void settle() const {
        if (sizeDue_) const_cast<UIWidget*>(this)->settleSize();
    }
    virtual void settleSize() { sizeDue_ = false; }
    bool sizeDue_ = false;
    int width_ = 100;
    int height_ = 100;
};

UIDrawKey DrawKeyFor(const Object* obj);

}  // namespace qx
