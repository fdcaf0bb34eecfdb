// The 2D renderer: SDL2's renderer drawing into a window (logical size 720x1280, scaled to
// fit) or into an off-screen software surface of the same size that works with no display.
// Screen coordinates are logical pixels, origin top left, y down. Sprite and text calls take
// a local-to-screen transform so the UI layer can hand over any widget's placement as is.
#pragma once

#include <functional>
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
struct SDL_FRect;
struct SDL_Color;
struct SDL_Rect;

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

    // An off-screen target draws one-coloured triangles and spans and tinted text into its
    // pixels itself, with the arithmetic of SDL's software renderer, to the pixel, without its
    // per-call and per-pixel costs. Off, SDL draws them (the tests compare both). On by default.
    void setOwnPixels(bool on);

    // ---- kept pictures ----------------------------------------------------------------------
    // What is drawn the same way frame after frame is drawn once and copied from then on, to
    // the pixel as drawing it would have given. Off, every call below paints in place: the
    // pictures' tests draw both ways and compare. On by default.
    void setKeptPictures(bool on);
    bool keptPictures() const { return kept_; }

    // The frame's backdrop, kept at the target's own pixels (a texture of a window's size, an
    // off-screen target's own pixels): `paint` draws it (in screen pixels, over black, covering
    // the whole frame) when `key` differs from the last backdrop's or the output size has
    // changed, and the picture is copied to the frame. `key` names everything the picture is
    // painted from.
    void DrawBackdrop(std::string_view key, const std::function<void(Renderer&)>& paint);

    // What `paint` draws inside `bounds` (screen pixels), kept under `key`, which names
    // everything it is painted from, its placement included. Each paint in place keeps the
    // pixels of the bounds before and after it; the next time the key is asked for over the
    // same pixels, the picture is copied instead. A paint that reaches past its bounds is
    // never kept: it is painted in place every time. Off-screen targets keep pictures; a
    // window, or a call inside a clip, paints in place.
    void DrawKept(std::string_view key, RectF bounds, const std::function<void(Renderer&)>& paint);
    // Kept pictures in store; since the renderer was made, pictures copied instead of painted
    // and pictures painted (and kept); backdrop paints.
    size_t keptPictureCount() const;
    int64_t keptCopies() const { return keptCopies_; }
    int64_t keptPaints() const { return keptPaints_; }
    int64_t backdropPaints() const { return backdropPaints_; }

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
        std::vector<uint32_t> pixels;  // the picture's pixels, kept on an off-screen target
    };
    CachedText* textTexture(const FontKey& font, std::string_view utf8);
    // Copies tinted text into the off-screen target as SDL's software copy would, to the
    // pixel; false when SDL must copy it (a window, white at full strength, a scaled copy).
    bool blitTintedText(const CachedText& t, const SDL_FRect& dst, SDL_Color col);
    void geometry(const std::vector<Vec2>& pts, const std::vector<Color>& colors, const std::vector<int>& indices);
    // Fills triangles of one colour into the off-screen target as SDL's software renderer
    // fills them, to the pixel; false when SDL must (a window, shaded colours, corners far off
    // the target).
    bool trianglesAsSdl(const std::vector<Vec2>& pts, const std::vector<Color>& colors, const std::vector<int>& indices);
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
    // The clip as SDL is handed it (the whole target when there is none).
    SDL_Rect sdlClip() const;
    // Whether this target draws into its own pixels now (see setOwnPixels).
    bool ownPixels() const;
    // Moves the frame on and drops cached texts and pictures the last frames did not use.
    void ageCaches();
    // The off-screen scratch target pictures are painted on (made on first use).
    Renderer* scratch();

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

    // Kept pictures (DrawKept): the pixels of the picture's rectangle before and after it was
    // painted; copied instead of painting while the pixels beneath stay the same. A picture
    // that reached its margin is painted in place (fit false).
    struct KeptPicture {
        bool fit = true;
        int x = 0, y = 0, w = 0, h = 0;  // target rectangle
        std::vector<uint32_t> under, out;
        int64_t lastUsed = 0;
    };
    std::unordered_map<std::string, KeptPicture> keptCache_;
    bool kept_ = true;
    bool intoTexture_ = false;  // painting into the backdrop texture, not the target
    bool ownPixels_ = true;
    int64_t keptCopies_ = 0, keptPaints_ = 0;

    // The backdrop (DrawBackdrop): a texture for a window, the frame's pixels off screen.
    SDL_Texture* backdrop_ = nullptr;
    std::vector<uint32_t> backdropPixels_;
    std::string backdropKey_;
    int backdropW_ = 0, backdropH_ = 0;
    int64_t backdropPaints_ = 0;
};

}  // namespace qx
