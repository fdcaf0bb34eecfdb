// The 2D renderer: SDL2's renderer drawing into a window (logical size 720x1280, scaled to
// fit) or into an off-screen software surface of the same size that works with no display.
// Screen coordinates are logical pixels, origin top left, y down. Sprite and text calls take
// a local-to-screen transform so the UI layer can hand over any widget's placement as is.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/render/atlas.h"
#include "engine/render/fonts.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace qx {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const RectF&) const = default;
};

enum class SpriteType { Simple, Sliced, Tiled, Filled };
enum class FillDirection { Horizontal, Vertical };

struct SpriteDrawParams {
    SpriteType type = SpriteType::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1.0f;
    bool fillInvert = false;  // fill from the right (or the top)
    bool flipH = false;
    Color tint = Color::White();
};

class Renderer {
public:
    static constexpr int kLogicalWidth = 720;
    static constexpr int kLogicalHeight = 1280;

    // A resizable window titled "Quellix"; 0 sizes it to fit the desktop. Null on failure (logged).
    static std::unique_ptr<Renderer> CreateWindowed(int windowWidth = 0, int windowHeight = 0);
    // An off-screen software target; needs no video driver. Null on failure (logged).
    static std::unique_ptr<Renderer> CreateOffscreen(int width = kLogicalWidth, int height = kLogicalHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool offscreen() const { return window_ == nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // The window over the whole desktop (the frame letterboxed in it) or back to its own size;
    // answers whether the window is full screen now (an off-screen target never is).
    bool SetFullscreen(bool on);

    // Starts a frame: clears to the colour and ages the text cache.
    void Clear(Color c);
    void Present();

    // Clipping in screen pixels; pushes intersect with the current clip.
    void PushClip(RectF r);
    void PopClip();

    void FillRect(RectF r, Color c);
    void DrawRect(RectF r, Color c, float thickness = 1.0f);
    void FillRoundedRect(RectF r, float radius, Color c);
    void DrawRoundedRect(RectF r, float radius, float thickness, Color c);
    void FillCircle(Vec2 centre, float radius, Color c);
    void DrawRing(Vec2 centre, float radius, float thickness, Color c);
    // A convex polygon (or one star-shaped around its first vertex's centroid).
    void FillPolygon(const std::vector<Vec2>& points, Color c);
    void DrawLine(Vec2 a, Vec2 b, float width, Color c);
    // A texture on an arbitrary quad; src null means the whole texture.
    void DrawTexture(SDL_Texture* tex, Vec2 centre, Vec2 size, float rotationDeg, bool flipH, bool flipV, Color tint);

    // A filled quad given in local coordinates (y up) through the transform.
    void FillLocalRect(const Affine2& toScreen, Vec2 min, Vec2 max, Color c);
    // A sprite of width w and height h centred on `centre` in local coordinates.
    void DrawSprite(const SpriteDef& def, const Affine2& toScreen, Vec2 centre, float w, float h,
                    const SpriteDrawParams& params = {});
    // Text with its top-left corner at a local point (y up); false when the face is missing.
    bool DrawText(const FontKey& font, std::string_view utf8, const Affine2& toScreen, Vec2 topLeft, Color c);
    // The same text drawn first at each offset (local units) in `effect`, then at topLeft in
    // `c`: outlines and drop shadows. Looks exactly like the separate calls.
    bool DrawTextWithEffect(const FontKey& font, std::string_view utf8, const Affine2& toScreen, Vec2 topLeft, Color c,
                            const Vec2* effectOffsets, int effectCount, Color effect);
    // Screen-space convenience: top-left at a screen pixel.
    bool DrawTextScreen(const FontKey& font, std::string_view utf8, Vec2 topLeft, Color c);

    // The current frame as a PNG. From a window, call before Present().
    bool SavePng(const std::string& path);
    // Every pixel of the off-screen target as 0xAARRGGBB (empty for a window); tests read it.
    std::vector<uint32_t> ReadPixels();

    // The sprites drawn as placeholders (a name its atlas table lacks), as "Atlas_UI/name",
    // since the renderer was made or the list was last cleared; kept across frames so that a
    // test can draw a screen and ask whether anything on it was missing. At most
    // kMissingSpritesKept names are kept; missingSpriteDraws() counts every such draw.
    static constexpr size_t kMissingSpritesKept = 64;
    const std::set<std::string>& missingSprites() const { return missingSprites_; }
    int64_t missingSpriteDraws() const { return missingSpriteDraws_; }
    void clearMissingSprites() {
        missingSprites_.clear();
        missingSpriteDraws_ = 0;
    }

    size_t cachedTextCount() const { return textCache_.size(); }
    // Sprites and effect texts kept as finished pictures (see drawLayer).
    size_t cachedLayerCount() const;
    int64_t frame() const { return frame_; }

private:
    Renderer() = default;
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    CachedText* textTexture(const FontKey& font, std::string_view utf8);
    void geometry(const std::vector<Vec2>& pts, const std::vector<Color>& colors, const std::vector<int>& indices);
    void fan(const std::vector<Vec2>& local, const Affine2& xf, Color top, Color bottom, float halfH, float yOffset);
    bool scanFill(const std::vector<Vec2>& local, const Affine2& xf, Color top, Color bottom, float halfH, float yOffset);
    void strip(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, const Affine2& xf, Color c);
    void drawShapeSimple(const SpriteDef& def, const Affine2& xf, float w, float h, float k, Color tint);
    void drawShape(const SpriteDef& def, const Affine2& xf, float w, float h, float k, Color tint);
    // Draws through a cached picture when the transform is unrotated: `key` names everything
    // the picture depends on except the placement, bounds(x0, y0, x1, y1) gives its extent in
    // local units, and paint(target, transform) paints it. False when the caller must paint
    // in place instead.
    template <class B, class F>
    bool drawLayer(std::string& key, const Affine2& xf, B&& bounds, F&& paint);
    void applyClip();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    int64_t frame_ = 0;
    std::vector<RectF> clips_;
    std::unordered_map<std::string, CachedText> textCache_;
    std::set<std::string> missingSprites_;
    int64_t missingSpriteDraws_ = 0;

    // Finished pictures of whole sprites and effect texts on the off-screen target, keyed
    // by everything they are painted from, the exact transform included. A picture is made
    // the second frame its key is asked for, so a shape that moves or fades every frame is
    // never captured; it is painted in place on a scratch target, un-premultiplied, and
    // blitted back 1:1, which gives back the pixels painting in place would have.
    struct LayerSpan {
        int y, x0, x1;  // pixels [x0, x1) of row y of the picture
        bool opaque;
    };
    struct CachedLayer {
        bool built = false;
        int ox = 0, oy = 0, w = 0, h = 0;  // target rectangle; w 0: always painted in place
        std::vector<uint32_t> pixels;      // w * h, colours not multiplied by alpha
        std::vector<LayerSpan> spans;      // runs of visible pixels; empty: nothing visible
        int64_t firstSeen = 0, lastUsed = 0;
    };
    void blitLayer(const CachedLayer& l);
    std::unordered_map<std::string, CachedLayer> layerCache_;
    std::unique_ptr<Renderer> scratch_;  // paints pictures; never caches itself
    bool layering_ = true;
    std::string keyBuffer_;
};

}  // namespace qx
