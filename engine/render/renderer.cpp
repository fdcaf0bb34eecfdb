/*
 * Paints shapes, text and sprites through SDL, onto a window at a fixed logical size or onto an
 * ARGB surface in memory. A sprite passes from DrawSprite to drawShape, which copies a cached
 * layer or has drawShapeSimple build outlines that fan and strip hand to scanFill or geometry. On
 * the surface many fills write pixels directly with the software renderer's own arithmetic, so
 * SDL's queued commands are flushed before such writes to keep the painting order. Clear starts a
 * frame: it advances the counter by which the text, layer and kept-picture caches age, and empties
 * the clip stack.
 */
#include "engine/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/render/shapes.h"
#include "engine/shared_library.h"

namespace qx {

namespace {

// The picture writer, from its library opened the first time a picture is written (the build
// names the library file it found, QX_IMAGE_LIBRARY).
decltype(&::IMG_SavePNG) ImageSavePng(std::string* why) {
    static SharedLibrary library(QX_IMAGE_LIBRARY, "libsdl2-image-2.0-0");
    static std::string error;
    // The lookup runs once and its result is kept, success or failure; the error text is static
    // too, so later calls can still report the reason. `library` and `error` must be declared
    // before this, as the initialiser uses both.
    static decltype(&::IMG_SavePNG) save = [] {
        decltype(&::IMG_SavePNG) fn = nullptr;
        library.Bind(fn, "IMG_SavePNG", &error);
        return fn;
    }();
    if (!save && why) *why = error;
    return save;
}

// Counts of entries, not bytes. Passing a limit starts a sweep in ageCaches that drops stale
// entries, so a frame that really uses more than this keeps them all.
constexpr size_t kTextCacheLimit = 768;
constexpr size_t kLayerCacheLimit = 256;
constexpr size_t kKeptCacheLimit = 512;

// Out-of-range values are clamped before the conversion, and rounding is to nearest: 0.5 becomes
// 127.5 and then 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Affine2 Scale(float sx, float sy) {
    Affine2 m;
    m.a = sx;
    m.d = sy;
    return m;
}
Affine2 Translate(Vec2 t) {
    Affine2 m;
    m.tx = t.x;
    m.ty = t.y;
    return m;
}
// Two products of 8-bit values in the 16-bit halves of a word, each divided by 255 rounding
// down: (t + 1 + t / 256) / 256 is exact for every t up to 255 * 255, and no half carries
// into the other.
inline uint32_t Div255Pair(uint32_t t) { return ((t + 0x00010001u + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// The software renderer's blend of a colour p (not multiplied by its alpha a) over d: colour
// a*p + (1-a)*d, alpha a + (1-a)*d's, each product divided by 255 rounding down, two channels
// at a time.
inline uint32_t Blend(uint32_t p, uint32_t d) {
    const uint32_t a = p >> 24, ia = 255 - a;
    const uint32_t rb = Div255Pair((p & 0x00FF00FFu) * a) + Div255Pair((d & 0x00FF00FFu) * ia);
    // Green shares its word with alpha. The source alpha goes in whole as a << 16 and is not
    // multiplied by itself. Half-clear red 0x80FF0000 over opaque black gives red 128 and alpha
    // 128 + 127 = 255, so an opaque target stays opaque.
    const uint32_t ga = Div255Pair(((p >> 8) & 0xFFu) * a) + (a << 16) + Div255Pair(((d >> 8) & 0x00FF00FFu) * ia);
    return (ga << 8) | rb;
}

// SDL's blit of a picture with its own alpha over an ARGB target, as the software renderer
// blends a triangle's pixels: alpha 0 leaves the pixel, 255 copies, and otherwise every
// channel (the picture's alpha taken as 255) is s*a/256 + d*(255-a)/256, each rounding down.
inline uint32_t BlendOver(uint32_t s, uint32_t d) {
    // Not interchangeable with Blend: dividing by 256 loses a little. The same 0x80FF0000 over
    // opaque black gives red 127 and alpha 127 + 126 = 253 here. Which routine applies depends on
    // which SDL path is being reproduced.
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t ia = 255 - a, sf = s | 0xFF000000u;
    const uint32_t rb = (((sf & 0x00FF00FFu) * a) >> 8 & 0x00FF00FFu) + (((d & 0x00FF00FFu) * ia) >> 8 & 0x00FF00FFu);
    const uint32_t ga = ((((sf >> 8) & 0x00FF00FFu) * a) >> 8 & 0x00FF00FFu) + ((((d >> 8) & 0x00FF00FFu) * ia) >> 8 & 0x00FF00FFu);
    return (ga << 8) | rb;
}

// One triangle of one colour filled as SDL's software renderer fills it, to the pixel: the
// corners in half pixels, the bounding box cut to the target and the clip, each pixel centre
// tested against the edges with the top-left rule, the colour blended by BlendOver. Each
// row's run is worked out from the edge functions instead of testing every pixel.
struct FixedPoint {
    // Coordinates are doubled so that pixel centres are whole numbers: corner x = 3 is stored as 6
    // and the centre of pixel 3 is 7. All edge tests then stay in exact integers.
    int64_t x, y;
};
// Twice the signed area of a, b and c. With y running down, a positive value means that c lies to
// the clockwise side of the edge from a to b.
int64_t EdgeCross(FixedPoint a, FixedPoint b, int64_t cx, int64_t cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }
// Decides who owns a pixel centre lying exactly on an edge. Two triangles sharing that edge see it
// in opposite directions, so one of them takes the pixel and a translucent colour is not blended
// twice along the seam.
bool TopLeftEdge(FixedPoint a, FixedPoint b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}
// Division in C++ cuts toward zero, while the run limits need the floor: -7 / 4 is -1, but the
// floor is -2.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}
void FillTriangleAsSdl(SDL_Surface* target, const SDL_Rect& clip, FixedPoint d0, FixedPoint d1, FixedPoint d2, uint32_t colour) {
    const int64_t area = EdgeCross(d0, d1, d2.x, d2.y);
    // A triangle without area has no inside, and its winding, which the sign below depends on,
    // would be undefined.
    if (area == 0) return;
    const int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    int64_t rx0 = minX >> 1, ry0 = minY >> 1;
    // The right and bottom limits are exclusive. Corners at x = 3 and x = 8 are stored as 6 and
    // 16, which gives columns 3 to 7.
    int64_t rx1 = rx0 + ((maxX - minX) >> 1), ry1 = ry0 + ((maxY - minY) >> 1);
    rx0 = std::max<int64_t>({rx0, 0, clip.x});
    ry0 = std::max<int64_t>({ry0, 0, clip.y});
    rx1 = std::min<int64_t>({rx1, target->w, static_cast<int64_t>(clip.x) + clip.w});
    ry1 = std::min<int64_t>({ry1, target->h, static_cast<int64_t>(clip.y) + clip.h});
    if (rx0 >= rx1 || ry0 >= ry1) return;
    const bool clockwise = area > 0;
    // Multiplying by the winding's sign makes the inside the non-negative side of all three edges,
    // so one test serves both windings.
    const int64_t sign = clockwise ? 1 : -1;
    // Steps of the three edge functions along x and y, and their values at the first pixel
    // centre, in quarter pixels.
    const int64_t stepX[3] = {sign * (d1.y - d2.y) * 2, sign * (d2.y - d0.y) * 2, sign * (d0.y - d1.y) * 2};
    // A move of one pixel is two half-pixel units, hence the factor 2. These are the derivatives
    // of EdgeCross, so adding them replaces a new evaluation per row.
    const int64_t stepY[3] = {sign * (d2.x - d1.x) * 2, sign * (d0.x - d2.x) * 2, sign * (d1.x - d0.x) * 2};
    // Taken after the box was cut to the clip, so the edge values start at the first visible pixel
    // and the hidden part costs nothing.
    const int64_t px = rx0 * 2 + 1, py = ry0 * 2 + 1;
    int64_t row[3] = {sign * EdgeCross(d1, d2, px, py), sign * EdgeCross(d2, d0, px, py), sign * EdgeCross(d0, d1, px, py)};
    // An edge that does not own its boundary pixels needs a value above 0. The values are
    // integers, so subtracting 1 turns the >= 0 test into exactly that.
    const int64_t bias[3] = {TopLeftEdge(d1, d2, clockwise) ? 0 : -1, TopLeftEdge(d2, d0, clockwise) ? 0 : -1,
                             TopLeftEdge(d0, d1, clockwise) ? 0 : -1};
    const int64_t width = rx1 - rx0;
    for (int64_t y = ry0; y < ry1; ++y) {
        int64_t lo = 0, hi = width - 1;
        for (int k = 0; k < 3 && lo <= hi; ++k) {
            // The pixel x of the row is inside while row + x * step + bias >= 0.
            const int64_t c = row[k] + bias[k];
            // An edge parallel to the row has the same value all along it: the row is wholly
            // inside this edge or wholly outside, and hi = -1 empties it.
            if (stepX[k] == 0) {
                if (c < 0) hi = -1;
            } else if (stepX[k] > 0) {
                // Smallest x with c + x * step >= 0. For c = -7 and step 4 the floor of -7 / 4 is
                // -2, so the run starts at 2, where the value is 1; at x = 1 it is still -3.
                lo = std::max(lo, -FloorDiv(c, stepX[k]));
            } else {
                // Largest x that still passes. For c = 7 and step -4 this is 1, where the value is
                // 3; at x = 2 it would be -1.
                hi = std::min(hi, FloorDiv(c, -stepX[k]));
            }
        }
        if (lo <= hi) {
            // The pitch is in bytes, so the row is found on a byte pointer first. The pointer then
            // starts at column rx0, because lo and hi count from there.
            auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + rx0;
            for (int64_t x = lo; x <= hi; ++x) out[x] = BlendOver(colour, out[x]);
        }
        for (int k = 0; k < 3; ++k) row[k] += stepY[k];
    }
}

// Cache keys are the exact bytes of everything a picture is painted from.
void Put(std::string& k, const void* p, size_t n) { k.append(static_cast<const char*>(p), n); }
// Raw bytes, not rounded text, so two values that differ in the last bit get separate pictures.
// Even 0.0 and -0.0 differ, which costs just an extra entry.
void PutF(std::string& k, float v) { Put(k, &v, sizeof v); }
void PutI(std::string& k, int v) { Put(k, &v, sizeof v); }
void PutColor(std::string& k, Color c) {
    PutF(k, c.r);
    PutF(k, c.g);
    PutF(k, c.b);
    PutF(k, c.a);
}
void PutText(std::string& k, std::string_view t) {
    // The length in front keeps neighbouring texts apart: without it "ab" followed by "c" would
    // give the same bytes as "a" followed by "bc".
    PutI(k, static_cast<int>(t.size()));
    k.append(t);
}
void PutDef(std::string& k, const SpriteDef& d) {
    // Whatever drawShapeSimple reads from a sprite has to be in here, or a changed sprite would go
    // on showing its old picture. The name and the placeholder fields are left out since they
    // change no pixel, so rows that look alike share a picture.
    PutI(k, static_cast<int>(d.shape));
    PutColor(k, d.color);
    // The flag byte before an optional part keeps a sprite without it from matching the bytes of
    // one that has it.
    k.push_back(d.gradient ? 1 : 0);
    if (d.gradient) PutColor(k, *d.gradient);
    PutColor(k, d.outline);
    PutF(k, d.outlineWidth);
    PutF(k, d.radius);
    PutF(k, d.ringWidth);
    PutF(k, d.gloss);
    PutColor(k, d.shadow);
    PutF(k, d.shadowOffset);
    PutText(k, d.glyph);
    PutColor(k, d.glyphColor);
    PutF(k, d.glyphScale);
    PutI(k, d.width);
    PutI(k, d.height);
    Put(k, d.border, sizeof d.border);
    PutF(k, d.innerScale);
    k.push_back(d.inner ? 1 : 0);
    if (d.inner) PutDef(k, *d.inner);
}

// Screen pixels (y down) from local coordinates (y up) centred on a point: the transform the
// screen-space primitives hand to the shared geometry code.
Affine2 ScreenAt(Vec2 centre) {
    Affine2 m;
    // Flips y: the local point (10, 5) around the centre (100, 200) lands at (110, 195), which is
    // higher on the screen.
    m.d = -1;
    m.tx = centre.x;
    m.ty = centre.y;
    return m;
}

}  // namespace

// A size of zero or less asks for one derived from the desktop. Failure gives null; whatever was
// created by then is released by the Renderer destructor, which tests each handle.
std::unique_ptr<Renderer> Renderer::CreateWindowed(int ww, int wh) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error(std::string("[Render] no video: ") + SDL_GetError());
        return nullptr;
    }
    if (ww <= 0 || wh <= 0) {
        SDL_DisplayMode mode;
        int usable = 900;
        // Leaves room for the title bar and panels: a desktop 1080 high gives a window 918 high.
        // If the desktop cannot be queried the height stays 900, and the width follows from the
        // logical aspect ratio.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) usable = static_cast<int>(mode.h * 0.85f);
        wh = std::clamp(usable, 320, 1280);
        ww = wh * kLogicalWidth / kLogicalHeight;
    }
    // SDL reads this hint when a texture is created, so it has to be set before any are made. "1"
    // selects linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = SDL_CreateWindow("Quellix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, SDL_WINDOW_RESIZABLE);
    if (!r->window_) {
        log::Error(std::string("[Render] cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // A machine without a usable accelerated driver still gets a window, drawn in software and
    // without the vsync request.
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        log::Error(std::string("[Render] no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    // From here on drawing coordinates are logical ones whatever the window's size; SDL scales
    // them and centres the frame with bars when the proportions differ.
    SDL_RenderSetLogicalSize(r->renderer_, kLogicalWidth, kLogicalHeight);
    // A window scales the logical frame to its own size, which a picture made at the
    // logical size would blur; its accelerated renderer has no need of pictures anyway.
    r->layering_ = false;
    // The resting state that the drawing code counts on. Code that switches blending off for a
    // fill has to put this mode back.
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->width_ = kLogicalWidth;
    r->height_ = kLogicalHeight;
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int w, int h) {
    std::unique_ptr<Renderer> r(new Renderer());
    // The direct pixel code reads and writes whole 32-bit words with alpha in the top byte, then
    // red, green and blue. Another format here would break Blend, the layers and the kept
    // pictures.
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        log::Error(std::string("[Render] cannot make the off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    // This renderer draws straight into surface_, which is why SDL calls and direct writes can be
    // mixed, given a flush between them.
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        log::Error(std::string("[Render] no software renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->width_ = w;
    r->height_ = h;
    return r;
}

bool Renderer::SetFullscreen(bool on) {
    if (!window_) return false;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::Warning(std::string("[Render] the window could not change to ") + (on ? "full screen: " : "a window: ") +
                     SDL_GetError());
    // Reports the state that the window is really in, read back from its flags, so after a failed
    // change the caller learns the old state and not the wish.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

Renderer::~Renderer() {
    // Order matters: textures belong to the renderer and go before it, and the software renderer
    // draws into the surface, so it goes before the surface. The window comes last.
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    for (auto& [k, t] : textCache_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void Renderer::ageCaches() {
    // One step per Clear. The age test below is relative to this counter: at frame 100 entries
    // last used in frame 98 or later stay, and those from frame 97 or earlier go.
    ++frame_;
    if (textCache_.size() > kTextCacheLimit) {
        // Drop what the last few frames did not use; a steady screen keeps all of its texts.
        for (auto it = textCache_.begin(); it != textCache_.end();) {
            if (it->second.lastUsed < frame_ - 2) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = textCache_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Layers and kept pictures hold their pixels in vectors, so erasing the entry frees them; the
    // text entries above own an SDL texture that has to be destroyed by hand.
    if (layerCache_.size() > kLayerCacheLimit) {
        for (auto it = layerCache_.begin(); it != layerCache_.end();) {
            if (it->second.lastUsed < frame_ - 2) {
                it = layerCache_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (keptCache_.size() > kKeptCacheLimit) {
        for (auto it = keptCache_.begin(); it != keptCache_.end();) {
            if (it->second.lastUsed < frame_ - 2) {
                it = keptCache_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void Renderer::Clear(Color c) {
    ageCaches();
    // A new frame starts unclipped, so a push left without its pop in the last frame cannot cut
    // this one.
    clips_.clear();
    applyClip();
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderClear(renderer_);
}

void Renderer::Present() {
    // An off-screen frame has nothing to show; its result is taken from the surface by ReadPixels
    // or SavePng.
    if (window_) SDL_RenderPresent(renderer_);
}

void Renderer::PushClip(RectF r) {
    // Each entry is stored already cut by the one below it, so the top alone is the effective clip
    // and PopClip simply uncovers the previous one. A clip of x 80 to 150 pushed inside 0 to 100
    // is stored as 80 to 100.
    if (!clips_.empty()) {
        const RectF& c = clips_.back();
        float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
        float x1 = std::min(r.x + r.w, c.x + c.w), y1 = std::min(r.y + r.h, c.y + c.h);
        // Regions that do not meet give a size of 0, not a negative one; sdlClip turns that into a
        // clip which shows nothing.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    applyClip();
}

void Renderer::PopClip() {
    // A pop on an empty stack is harmless and leaves the target unclipped.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

SDL_Rect Renderer::sdlClip() const {
    if (clips_.empty()) return {0, 0, width_, height_};
    const RectF& c = clips_.back();
    // Rounds outward so that partly covered pixels stay visible: x from 10.3 to 20.2 becomes
    // columns 10 to 20, a width of 11.
    const int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    const int x1 = static_cast<int>(std::ceil(c.x + c.w)), y1 = static_cast<int>(std::ceil(c.y + c.h));
    // An empty SDL clip rect means "no clip", so an empty region clips to a pixel off screen.
    return x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-10, -10, 1, 1};
}

// Direct writes are right only while surface_ is what SDL itself draws on. While a backdrop is
// painted into a texture they would land in the wrong picture, so intoTexture_ blocks them.
bool Renderer::ownPixels() const { return ownPixels_ && surface_ && !intoTexture_; }

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect = sdlClip();
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Fills triangles of one colour directly in the surface. False means that nothing has been drawn
// and the caller must use SDL; all the checks therefore come before the first pixel is written.
// `colors` must not be empty.
bool Renderer::trianglesAsSdl(const std::vector<Vec2>& pts, const std::vector<Color>& colors, const std::vector<int>& indices) {
    if (!ownPixels() || indices.size() % 3 != 0) return false;
    // Colours are compared as bytes, the form in which they are painted, so tiny float differences
    // do not send a flat shape down the slower path.
    const SDL_Color c = ToSdl(colors.front());
    for (const Color& o : colors) {
        const SDL_Color oc = ToSdl(o);
        if (oc.r != c.r || oc.g != c.g || oc.b != c.b || oc.a != c.a) return false;  // shaded: SDL's
    }
    // The software renderer cuts each corner to whole pixels toward zero.
    std::vector<FixedPoint> fixed(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // Written as a negated "less than" so that NaN fails too. The limit keeps the casts to int
        // below in range.
        if (!(std::fabs(pts[i].x) < 1e6f) || !(std::fabs(pts[i].y) < 1e6f)) return false;
        // Cut to a whole pixel, then doubled into half pixels: 12.7 becomes 12 and is stored as
        // 24, and -0.5 becomes 0.
        fixed[i] = {static_cast<int64_t>(static_cast<int>(pts[i].x)) * 2, static_cast<int64_t>(static_cast<int>(pts[i].y)) * 2};
    }
    // An index outside the point list is left for SDL to deal with, since the direct code would
    // read past the vectors.
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= pts.size()) return false;
    const SDL_Rect clip = sdlClip();
    const uint32_t colour = (static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
                            (static_cast<uint32_t>(c.g) << 8) | c.b;
    // Commands SDL still holds must reach the surface first, or earlier drawing would end up on
    // top of this.
    SDL_RenderFlush(renderer_);
    SDL_LockSurface(surface_);
    auto triangle = [&](const int* k) {
        FillTriangleAsSdl(surface_, clip, fixed[static_cast<size_t>(k[0])], fixed[static_cast<size_t>(k[1])],
                          fixed[static_cast<size_t>(k[2])], colour);
    };
    // SDL fills two triangles in a row that share an edge and make an upright rectangle as
    // that rectangle: its corners cut toward zero, at least a pixel wide and high (none when
    // it has no width or height), blended as Blend does. The pairing is SDL's: each triangle
    // is tried with the one before it that was not taken into a rectangle.
    auto rectangle = [&](Vec2 a, Vec2 b) {
        const float w = b.x - a.x, h = b.y - a.y;
        if (w == 0.0f || h == 0.0f) return;
        // Corner and size are cut separately, so a rectangle from x = 2.6 to 3.1 starts at 2, and
        // its width of 0.5 is cut to 0 and raised to 1.
        const int rx = static_cast<int>(a.x), ry = static_cast<int>(a.y);
        const int rw = std::max(static_cast<int>(w), 1), rh = std::max(static_cast<int>(h), 1);
        const int x0 = std::max({rx, 0, clip.x}), y0 = std::max({ry, 0, clip.y});
        const int x1 = std::min({rx + rw, width_, clip.x + clip.w}), y1 = std::min({ry + rh, height_, clip.y + clip.h});
        for (int y = y0; y < y1; ++y) {
            auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
            for (int x = x0; x < x1; ++x) out[x] = Blend(colour, out[x]);
        }
    };
    // The triangle still waiting for a partner; a negative first index means that none is waiting.
    int prev[3] = {-1, -1, -1};
    for (size_t t = 0; t < indices.size(); t += 3) {
        const int* k = &indices[t];
        if (prev[0] < 0) {
            std::copy_n(k, 3, prev);
            continue;
        }
        // Traced for indices 0,1,2 and 0,2,3 over (0,0), (10,0), (10,5), (0,5): they share points
        // 0 and 2, A becomes 0 and B becomes 2. The remaining corners 3 and 1 match A and B in one
        // coordinate each, so one 10 by 5 rectangle is filled.
        int shared = 0;
        // Sharing is judged by index, not by position: two points at the same place under
        // different indices do not count as shared.
        for (int p : prev) shared += (p == k[0] || p == k[1] || p == k[2]) ? 1 : 0;
        bool quad = shared == 2;
        int A = -1, B = -1;
        if (quad) {
            const Vec2 p0 = pts[static_cast<size_t>(k[0])], p1 = pts[static_cast<size_t>(k[1])], p2 = pts[static_cast<size_t>(k[2])];
            // The top-left and bottom-right corners among this triangle's, as SDL picks them.
            if (p0.x <= p1.x && p0.y <= p1.y) A = (p0.x <= p2.x && p0.y <= p2.y) ? k[0] : k[2];
            else A = (p1.x <= p2.x && p1.y <= p2.y) ? k[1] : k[2];
            if (p0.x >= p1.x && p0.y >= p1.y) B = (p0.x >= p2.x && p0.y >= p2.y) ? k[0] : k[2];
            else B = (p1.x >= p2.x && p1.y >= p2.y) ? k[1] : k[2];
            const int C = (k[0] != A && k[0] != B) ? k[0] : (k[1] != A && k[1] != B) ? k[1] : k[2];
            const int C2 = (prev[0] != A && prev[0] != B) ? prev[0] : (prev[1] != A && prev[1] != B) ? prev[1] : prev[2];
            const Vec2 a = pts[static_cast<size_t>(A)], b = pts[static_cast<size_t>(B)];
            auto corner = [&](int c) {
                const Vec2 q = pts[static_cast<size_t>(c)];
                return (a.x == q.x && b.y == q.y) || (a.y == q.y && b.x == q.x);
            };
            // Both leftover corners must be the other two corners of the upright rectangle from A
            // to B. If not, the two triangles just share an edge and are filled separately.
            quad = corner(C) && corner(C2);
        }
        if (quad) {
            rectangle(pts[static_cast<size_t>(A)], pts[static_cast<size_t>(B)]);
            // Both triangles are used up, so the next one starts a new pair.
            prev[0] = -1;
        } else {
            // No match: the waiting triangle is filled alone and the current one waits in its
            // place, since it may still pair with the next.
            triangle(prev);
            std::copy_n(k, 3, prev);
        }
    }
    // The last triangle may have been left without a partner.
    if (prev[0] >= 0) triangle(prev);
    SDL_UnlockSurface(surface_);
    return true;
}

void Renderer::geometry(const std::vector<Vec2>& pts, const std::vector<Color>& colors, const std::vector<int>& indices) {
    if (pts.empty() || indices.empty()) return;
    if (trianglesAsSdl(pts, colors, indices)) return;
    std::vector<SDL_Vertex> v(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        v[i].position = {pts[i].x, pts[i].y};
        // A shorter colour list repeats its last entry, which lets strip and FillPolygon pass a
        // single colour for all points.
        v[i].color = ToSdl(colors[std::min(i, colors.size() - 1)]);
        v[i].tex_coord = {0, 0};
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::fan(const std::vector<Vec2>& local, const Affine2& xf, Color top, Color bottom, float halfH,
                   float yOffset) {
    if (local.size() < 3) return;
    // With no rotation or skew, rows of the screen are rows of the shape, so span filling applies.
    // It refuses shapes that are not convex, such as a star, and those go on to the triangles
    // below.
    if (xf.b == 0 && xf.c == 0 && scanFill(local, xf, top, bottom, halfH, yOffset)) return;
    std::vector<Vec2> pts;
    std::vector<Color> cols;
    std::vector<int> idx;
    pts.reserve(local.size() + 1);
    auto colourAt = [&](float y) {
        if (top == bottom || halfH <= 0) return top;
        // The top edge gives 0 and the bottom edge 1, since local y runs up. With halfH 32 and no
        // offset, y = 16 gives 16 / 64 = 0.25, a quarter of the way to the bottom colour.
        float t = std::clamp((halfH - (y - yOffset)) / (2 * halfH), 0.0f, 1.0f);
        return Lerp(top, bottom, t);
    };
    Vec2 centre{0, yOffset};
    // Point 0 is the centre and the outline starts at index 1. Each outline edge makes a triangle
    // with the centre, so the whole outline must be visible from there.
    pts.push_back(xf.apply(centre));
    cols.push_back(colourAt(centre.y));
    for (Vec2 p : local) {
        pts.push_back(xf.apply(p));
        cols.push_back(colourAt(p.y));
    }
    int n = static_cast<int>(local.size());
    for (int i = 0; i < n; ++i) {
        // A triangle of no area (an edge in line with the centre, as an arrow's head base is)
        // paints nothing, and the geometry fill may merge it with its neighbour into a wrong
        // quad: it is left out.
        const Vec2 a = pts[static_cast<size_t>(1 + i)] - pts[0], b = pts[static_cast<size_t>(1 + (i + 1) % n)] - pts[0];
        if (std::fabs(Cross(a, b)) < 1e-4f) continue;
        idx.push_back(0);
        idx.push_back(1 + i);
        idx.push_back(1 + (i + 1) % n);
    }
    geometry(pts, cols, idx);
}

bool Renderer::scanFill(const std::vector<Vec2>& local, const Affine2& xf, Color top, Color bottom, float halfH,
                        float yOffset) {
    // The software rasteriser walks every pixel of a triangle through a generic path; an
    // unrotated convex shape filled as one span per row is many times cheaper, and large
    // backgrounds and frames are exactly that.
    size_t n = local.size();
    std::vector<Vec2> pts(n);
    for (size_t i = 0; i < n; ++i) pts[i] = xf.apply(local[i]);
    // In a convex outline all turns go the same way. Near-zero turns, from points in line or
    // doubled points, say nothing about direction and are skipped. False is returned before any
    // pixel is touched.
    float sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(pts[(i + 1) % n] - pts[i], pts[(i + 2) % n] - pts[(i + 1) % n]);
        if (std::fabs(c) < 1e-6f) continue;
        if (sign == 0) sign = c;
        else if ((c > 0) != (sign > 0)) return false;  // not convex
    }
    float y0 = pts[0].y, y1 = pts[0].y;
    for (Vec2 p : pts) {
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // A row belongs to the shape when its centre, row + 0.5, lies between the top and bottom: a
    // top at 2.3 gives ceil(1.8) = 2, whose centre 2.5 is inside. The limits also keep the rows on
    // the target.
    int rowFirst = std::max(0, static_cast<int>(std::ceil(y0 - 0.5f)));
    int rowLast = std::min(height_ - 1, static_cast<int>(std::floor(y1 - 0.5f)));
    bool gradient = !(top == bottom) && halfH > 0;
    // Local y of a screen row, for the gradient (the transform has no rotation here).
    auto localY = [&](float sy) { return (sy - xf.ty) / (xf.d != 0 ? xf.d : 1.0f); };
    SDL_FRect run{0, 0, 0, 0};
    SDL_Color runColour{0, 0, 0, 0};
    bool open = false;
    // On an off-screen target the runs go straight into its pixels, as SDL fills a rectangle:
    // corners cut toward zero, at least a pixel each way, an opaque colour written and any
    // other blended as Blend does.
    const bool own = ownPixels();
    const SDL_Rect clip = own ? sdlClip() : SDL_Rect{};
    // The runs bypass SDL's queue, so what was queued earlier has to be painted first.
    if (own) SDL_RenderFlush(renderer_);
    auto fillOwn = [&] {
        const int rx = static_cast<int>(run.x), ry = static_cast<int>(run.y);
        const int rw = std::max(static_cast<int>(run.w), 1), rh = std::max(static_cast<int>(run.h), 1);
        const int x0 = std::max({rx, 0, clip.x}), y0 = std::max({ry, 0, clip.y});
        const int x1 = std::min({rx + rw, width_, clip.x + clip.w}), y1 = std::min({ry + rh, height_, clip.y + clip.h});
        const uint32_t colour = (static_cast<uint32_t>(runColour.a) << 24) | (static_cast<uint32_t>(runColour.r) << 16) |
                                (static_cast<uint32_t>(runColour.g) << 8) | runColour.b;
        for (int y = y0; y < y1; ++y) {
            auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
            // A run that is clipped away can have x1 below x0. std::fill needs an ordered range,
            // hence the max; the loop in the other branch copes by itself.
            if (runColour.a == 255) std::fill(out + x0, out + std::max(x0, x1), colour);
            else
                for (int x = x0; x < x1; ++x) out[x] = Blend(colour, out[x]);
        }
    };
    auto flushRun = [&] {
        if (!open) return;
        if (own) {
            fillOwn();
            open = false;
            return;
        }
        SDL_SetRenderDrawColor(renderer_, runColour.r, runColour.g, runColour.b, runColour.a);
        // Opaque spans need no blending: a plain fill is a memset.
        if (runColour.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer_, &run);
        // Other drawing code expects blending to be on, so the mode is restored right after the
        // opaque fill.
        if (runColour.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        open = false;
    };
    // Neighbouring rows with the same span and colour are gathered into one taller run, so a plain
    // rectangle ends as a single fill, while a gradient breaks the run where its byte colour
    // changes.
    for (int row = rowFirst; row <= rowLast; ++row) {
        float sy = row + 0.5f;
        float xa = 1e30f, xb = -1e30f;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = pts[i], b = pts[(i + 1) % n];
            // Half-open test: a row centre that falls exactly on a corner is counted for one of
            // the two edges meeting in a pass-through. Level edges fail it, so the division below
            // cannot be by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                float x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
                xa = std::min(xa, x);
                xb = std::max(xb, x);
            }
        }
        // No width on this row. The open run is closed here, since the next visible row would not
        // continue it.
        if (xb <= xa) {
            flushRun();
            continue;
        }
        // Rounding takes the pixels whose centres are covered: an edge at 2.4 starts with pixel 2
        // (centre 2.5), one at 2.6 with pixel 3.
        float left = std::round(xa), right = std::round(xb);
        Color c = top;
        if (gradient) c = Lerp(top, bottom, std::clamp((halfH - (localY(sy) - yOffset)) / (2 * halfH), 0.0f, 1.0f));
        SDL_Color sc = ToSdl(c);
        bool same = open && run.x == left && run.w == right - left && sc.r == runColour.r && sc.g == runColour.g &&
                    sc.b == runColour.b && sc.a == runColour.a && run.y + run.h == row;
        if (same) {
            run.h += 1;
        } else {
            flushRun();
            run = {left, static_cast<float>(row), right - left, 1};
            runColour = sc;
            open = true;
        }
    }
    // The last run is still waiting when the rows end.
    flushRun();
    return true;
}

void Renderer::strip(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, const Affine2& xf, Color c) {
    size_t n = outer.size();
    // The two outlines are joined point by point, so they need equal counts; otherwise nothing is
    // drawn. Callers whose shapes may differ rescale the outer outline first.
    if (n < 2 || inner.size() != n) return;
    std::vector<Vec2> pts;
    std::vector<int> idx;
    for (size_t i = 0; i < n; ++i) {
        pts.push_back(xf.apply(outer[i]));
        pts.push_back(xf.apply(inner[i]));
    }
    for (size_t i = 0; i < n; ++i) {
        // Outer points have even indices and inner ones the odd index after. The modulo closes the
        // band: with four points the last segment joins 6 and 7 to 0 and 1.
        int o0 = static_cast<int>(2 * i), i0 = o0 + 1;
        int o1 = static_cast<int>(2 * ((i + 1) % n)), i1 = o1 + 1;
        // The two triangles of a segment share the edge from o1 to i0. They follow each other
        // directly, so an upright segment can be recognised as a rectangle by trianglesAsSdl.
        idx.insert(idx.end(), {o0, o1, i0, i0, o1, i1});
    }
    geometry(pts, {c}, idx);
}

void Renderer::FillRect(RectF r, Color c) {
    // The outline is centred on the origin, so the transform is placed at the middle of the
    // rectangle. A halfH of 0 means a flat colour.
    fan(ShapeOutline(Shape::Rect, r.w, r.h, 0), ScreenAt({r.x + r.w / 2, r.y + r.h / 2}), c, c, 0, 0);
}

void Renderer::DrawRect(RectF r, Color c, float t) { DrawRoundedRect(r, 0, t, c); }

void Renderer::FillRoundedRect(RectF r, float radius, Color c) {
    fan(ShapeOutline(Shape::Round, r.w, r.h, radius), ScreenAt({r.x + r.w / 2, r.y + r.h / 2}), c, c, 0, 0);
}

void Renderer::DrawRoundedRect(RectF r, float radius, float t, Color c) {
    auto outer = ShapeOutline(Shape::Round, r.w, r.h, radius);
    // The inner corners lose the line width from their radius, which keeps the border equally
    // thick around the bend: radius 12 with t = 3 leaves 9 inside.
    auto inner = ShapeOutline(Shape::Round, r.w - 2 * t, r.h - 2 * t, std::max(0.0f, radius - t));
    if (inner.size() != outer.size()) {
        inner = outer;
        // The inner outline came out with another number of points, so it is made from the outer
        // one by scaling, which strip can pair. The small minimum avoids dividing by a zero size.
        for (Vec2& p : inner) p = {p.x * (r.w - 2 * t) / std::max(r.w, 1e-3f), p.y * (r.h - 2 * t) / std::max(r.h, 1e-3f)};
    }
    strip(outer, inner, ScreenAt({r.x + r.w / 2, r.y + r.h / 2}), c);
}

void Renderer::FillCircle(Vec2 centre, float radius, Color c) {
    fan(ShapeOutline(Shape::Circle, 2 * radius, 2 * radius, 0), ScreenAt(centre), c, c, 0, 0);
}

void Renderer::DrawRing(Vec2 centre, float radius, float t, Color c) {
    // The thickness goes inward: radius 20 with t = 4 covers the band from 16 to 20.
    strip(ShapeOutline(Shape::Circle, 2 * radius, 2 * radius, 0),
          ShapeOutline(Shape::Circle, 2 * (radius - t), 2 * (radius - t), 0), ScreenAt(centre), c);
}

void Renderer::FillPolygon(const std::vector<Vec2>& points, Color c) {
    if (points.size() < 3) return;
    std::vector<int> idx;
    // A fan from point 0, such as {0,1,2} and {0,2,3} for four points. It fills convex outlines
    // correctly; a dent could be painted over.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    geometry(points, {c}, idx);
}

void Renderer::DrawLine(Vec2 a, Vec2 b, float width, Color c) {
    Vec2 d = (b - a).normalized();
    // Two equal points give no direction to widen, so nothing is drawn.
    if (d.lengthSq() == 0) return;
    // Half the width to each side of the line, with a minimum of one pixel in total so that thin
    // lines do not vanish. The ends are cut flat at a and b.
    Vec2 n = Perp(d) * (std::max(width, 1.0f) * 0.5f);
    FillPolygon({a + n, b + n, b - n, a - n}, c);
}

void Renderer::DrawTexture(SDL_Texture* tex, Vec2 centre, Vec2 size, float rot, bool flipH, bool flipV, Color tint) {
    if (!tex) return;
    SDL_Color s = ToSdl(tint);
    // The tint is stored in the texture and outlasts this call, so it is set before each copy
    // here, even when it is plain white.
    SDL_SetTextureColorMod(tex, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(tex, s.a);
    SDL_FRect dst{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, rot, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::FillLocalRect(const Affine2& xf, Vec2 mn, Vec2 mx, Color c) {
    // Walks round the outline from the top left. Transforming the corners one by one keeps the
    // rectangle right under rotation, where a screen rectangle would not be.
    FillPolygon({xf.apply({mn.x, mx.y}), xf.apply(mx), xf.apply({mx.x, mn.y}), xf.apply(mn)}, c);
}

Renderer::CachedText* Renderer::textTexture(const FontKey& font, std::string_view utf8) {
    // The colour is not part of the key: text is rendered once in white and tinted when drawn, so
    // a label that fades or changes colour needs no new texture.
    std::string key = font.path;
    key += '\x1f';
    key += std::to_string(font.size);
    key += '\x1f';
    key += utf8;
    auto it = textCache_.find(key);
    if (it != textCache_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a texture records a failed attempt. It answers null at once, so the
        // rendering is not tried again until the entry ages out.
        return it->second.texture ? &it->second : nullptr;
    }
    CachedText entry;
    entry.lastUsed = frame_;
    if (TTF_Font* f = FontLibrary::Get().Open(font)) {
        std::string s(utf8);
        if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255})) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surf);
            entry.w = surf->w;
            entry.h = surf->h;
            // An off-screen target copies tinted text itself (blitTintedText) from these.
            if (surface_ && surf->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surf) == 0) {
                // Rows are stored tightly, w pixels apart, while the surface may pad its rows;
                // that is why they are copied one by one.
                entry.pixels.resize(static_cast<size_t>(surf->w) * surf->h);
                for (int y = 0; y < surf->h; ++y) {
                    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) + y * surf->pitch);
                    std::copy_n(row, surf->w, entry.pixels.begin() + static_cast<ptrdiff_t>(y) * surf->w);
                }
                SDL_UnlockSurface(surf);
            }
            SDL_FreeSurface(surf);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Stored even when rendering failed, which is what the lookup above relies on to avoid
    // repeating it.
    auto& slot = textCache_[key] = entry;
    return slot.texture ? &slot : nullptr;
}

bool Renderer::DrawText(const FontKey& font, std::string_view utf8, const Affine2& xf, Vec2 tl, Color c) {
    // True means that there is nothing left to draw; false means no texture could be had for this
    // text.
    if (utf8.empty()) return true;
    CachedText* t = textTexture(font, utf8);
    if (!t) return false;
    float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
    // Local y runs up, so the text hangs from tl.y down to tl.y - h. The corners go round from the
    // top left, in the same order as the texture coordinates used for rotated text.
    Vec2 corners[4] = {xf.apply(tl), xf.apply({tl.x + w, tl.y}), xf.apply({tl.x + w, tl.y - h}), xf.apply({tl.x, tl.y - h})};
    if (xf.b == 0 && xf.c == 0) {
        // Unrotated text is a plain copy, far cheaper than textured triangles in software.
        SDL_Color col = ToSdl(c);
        SDL_SetTextureColorMod(t->texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t->texture, col.a);
        float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
        float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        // A mirroring transform swaps corners. The rectangle above is ordered by min and max, so
        // the mirroring has to be passed on as a flip.
        int flip = (corners[0].x > corners[2].x ? SDL_FLIP_HORIZONTAL : 0) | (corners[0].y > corners[2].y ? SDL_FLIP_VERTICAL : 0);
        // The direct copy handles just the upright case and may refuse; SDL's copy then draws the
        // same text.
        if (flip == 0 && blitTintedText(*t, dst, col)) return true;
        if (flip == 0) SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
        else SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return true;
    }
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    SDL_Color col = ToSdl(c);
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, col, uv[i]};
    // Two triangles along the diagonal from corner 0 to corner 2 carry the texture for turned or
    // skewed text.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t->texture, v, 4, idx, 6);
    return true;
}

// Copies the stored white pixels, tinted, into the surface. False means nothing was drawn and the
// caller should use SDL; text that lies wholly outside the clip counts as done and gives true.
bool Renderer::blitTintedText(const CachedText& t, const SDL_FRect& dst, SDL_Color col) {
    // White at full strength takes SDL's own blend routine for plain copies, whose rounding
    // differs: that copy stays SDL's.
    if (!ownPixels() || t.pixels.empty() || (col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255)) return false;
    // The software renderer places a copy at its rectangle's coordinates cut toward zero and
    // copies 1:1 only when the size comes out as the picture's.
    if (!(std::fabs(dst.x) < 1e6f) || !(std::fabs(dst.y) < 1e6f) || !(std::fabs(dst.w) < 1e6f) || !(std::fabs(dst.h) < 1e6f))
        return false;
    const int dx = static_cast<int>(dst.x), dy = static_cast<int>(dst.y);
    // A scaled copy would need SDL's sampling, so the direct path is kept to sizes that match the
    // picture after cutting to whole pixels.
    if (static_cast<int>(dst.w) != t.w || static_cast<int>(dst.h) != t.h) return false;
    const SDL_Rect clip = sdlClip();
    const int x0 = std::max({0, clip.x, dx}), y0 = std::max({0, clip.y, dy});
    const int x1 = std::min({width_, clip.x + clip.w, dx + t.w}), y1 = std::min({height_, clip.y + clip.h, dy + t.h});
    if (x0 >= x1 || y0 >= y1) return true;
    // SDL's tinted blend: the picture's colour and alpha scaled by the tint (products divided
    // by 255 rounding down), then blended as Blend does.
    const uint32_t ma = col.a, mr = col.r, mg = col.g, mb = col.b;
    SDL_RenderFlush(renderer_);
    SDL_LockSurface(surface_);
    for (int y = y0; y < y1; ++y) {
        // Skips the part of the picture that is cut off: with dx = -3 and x0 = 0 reading starts at
        // column 3 of the text.
        const uint32_t* in = t.pixels.data() + static_cast<size_t>(y - dy) * t.w + (x0 - dx);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch) + x0;
        for (int x = 0; x < x1 - x0; ++x) {
            const uint32_t s = in[x];
            if (s < 0x01000000u) continue;  // clear: the blend leaves the pixel as it is
            // For example a pixel alpha of 200 with a tint alpha of 128 gives 25600 / 255, cut to
            // 100.
            const uint32_t a = (s >> 24) * ma / 255;
            const uint32_t p = (a << 24) | (((s >> 16) & 255) * mr / 255 << 16) | (((s >> 8) & 255) * mg / 255 << 8) |
                               (s & 255) * mb / 255;
            out[x] = Blend(p, out[x]);
        }
    }
    SDL_UnlockSurface(surface_);
    return true;
}

bool Renderer::DrawTextWithEffect(const FontKey& font, std::string_view utf8, const Affine2& xf, Vec2 tl, Color c,
                                  const Vec2* offsets, int count, Color effect) {
    if (utf8.empty()) return true;
    CachedText* t = textTexture(font, utf8);
    if (!t) return false;
    // Without effect copies there is one plain text to draw, which needs no composed picture.
    if (count > 0) {
        // The buffer is shared with drawShape to avoid an allocation per draw. Painting a layer
        // does not disturb it, since that runs on the scratch renderer, which has a buffer of its
        // own.
        std::string& key = keyBuffer_;
        // The first letter separates text keys from the 'S' keys of sprites, which live in the
        // same cache.
        key.assign(1, 'T');
        PutText(key, font.path);
        PutI(key, font.size);
        PutText(key, utf8);
        PutI(key, count);
        for (int i = 0; i < count; ++i) {
            PutF(key, offsets[i].x);
            PutF(key, offsets[i].y);
        }
        PutColor(key, c);
        PutColor(key, effect);
        PutF(key, tl.x);
        PutF(key, tl.y);
        const float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
        // The union of the text's box and of its copies. For a text 50 wide with offsets of -2 and
        // 2 it runs from tl.x - 2 to tl.x + 52.
        auto bounds = [&](float& x0, float& y0, float& x1, float& y1) {
            x0 = tl.x;
            x1 = tl.x + w;
            y0 = tl.y - h;
            y1 = tl.y;
            for (int i = 0; i < count; ++i) {
                x0 = std::min(x0, tl.x + offsets[i].x);
                x1 = std::max(x1, tl.x + w + offsets[i].x);
                y0 = std::min(y0, tl.y + offsets[i].y - h);
                y1 = std::max(y1, tl.y + offsets[i].y);
            }
        };
        auto paint = [&](Renderer& r, const Affine2& m) {
            // Copies first, text last, so the text covers them. The fallback after the layer
            // attempt has to paint in the same order.
            for (int i = 0; i < count; ++i) r.DrawText(font, utf8, m, tl + offsets[i], effect);
            r.DrawText(font, utf8, m, tl, c);
        };
        if (drawLayer(key, xf, bounds, paint)) return true;
    }
    for (int i = 0; i < count; ++i) DrawText(font, utf8, xf, tl + offsets[i], effect);
    return DrawText(font, utf8, xf, tl, c);
}

size_t Renderer::cachedLayerCount() const {
    // Entries that were seen but not built, or that are painted in place, have no spans and are
    // not counted.
    return static_cast<size_t>(
        std::count_if(layerCache_.begin(), layerCache_.end(), [](const auto& e) { return !e.second.spans.empty(); }));
}

// Draws through a cached picture when that pays. The first frame that shows a key merely records
// it; a later frame paints the picture on the scratch target, and from then on it is copied. False
// tells the caller to paint in place, true that the pixels are there.
template <class B, class F>
bool Renderer::drawLayer(std::string& key, const Affine2& xf, B&& bounds, F&& paint) {
    if (!layering_ || !surface_ || xf.b != 0 || xf.c != 0) return false;
    // The picture is painted with this very transform on a scratch target of our own size,
    // so every pixel comes out of the same arithmetic as painting in place.
    PutF(key, xf.a);
    PutF(key, xf.d);
    PutF(key, xf.tx);
    PutF(key, xf.ty);
    // The key now includes scale and position, so something that moves gets a new key each frame
    // and goes on being painted in place. Only things that stay still earn a picture.
    auto it = layerCache_.find(key);
    if (it == layerCache_.end()) {
        CachedLayer& l = layerCache_[key];
        l.firstSeen = l.lastUsed = frame_;
        return false;
    }
    CachedLayer& l = it->second;
    l.lastUsed = frame_;
    if (!l.built) {
        // A second use within the first frame does not count: drawing a thing twice in one frame
        // does not show that it will last.
        if (l.firstSeen == frame_) return false;
        // Set before anything can fail, so an attempt that does fail is not repeated each frame.
        l.built = true;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bounds(x0, y0, x1, y1);
        // A mirrored axis has a negative scale and swaps the two ends, hence the min and max.
        const float sx0 = std::min(xf.a * x0, xf.a * x1) + xf.tx, sx1 = std::max(xf.a * x0, xf.a * x1) + xf.tx;
        const float sy0 = std::min(xf.d * y0, xf.d * y1) + xf.ty, sy1 = std::max(xf.d * y0, xf.d * y1) + xf.ty;
        if (!std::isfinite(sx0) || !std::isfinite(sx1) || !std::isfinite(sy0) || !std::isfinite(sy1)) {
            l.w = 0;  // painted in place from now on
            return false;
        }
        // A margin for edge pixels; what lies off the target is never seen either way.
        l.ox = static_cast<int>(std::clamp(std::floor(sx0) - 2.0f, 0.0f, static_cast<float>(width_)));
        l.oy = static_cast<int>(std::clamp(std::floor(sy0) - 2.0f, 0.0f, static_cast<float>(height_)));
        // With the margin, a shape from x = 10.4 to 50.2 is kept as columns 8 to 52: ox is 10 - 2
        // = 8, the right limit is 51 + 2 = 53 and the width is 45.
        l.w = static_cast<int>(std::clamp(std::ceil(sx1) + 2.0f, 0.0f, static_cast<float>(width_))) - l.ox;
        l.h = static_cast<int>(std::clamp(std::ceil(sy1) + 2.0f, 0.0f, static_cast<float>(height_))) - l.oy;
        if (l.w <= 0 || l.h <= 0) {
            l.w = 1;  // wholly off the target: nothing to draw
            return true;
        }
        if (!scratch()) {
            // A width of 0 marks a picture that could not be made; later draws see it and paint in
            // place.
            l.w = 0;
            return false;
        }
        // Starts from clear pixels, so the alpha left afterwards is exactly what the paint added.
        // Clear also drops the scratch target's clips.
        scratch_->Clear(Color::Clear());
        paint(*scratch_, xf);
        // The pixels are read directly below, so the paint has to be finished in the surface.
        SDL_RenderFlush(scratch_->renderer_);
        // Painting on clear pixels leaves colours multiplied by coverage; dividing it out
        // lets the blit blend each pixel exactly as a single paint would.
        l.pixels.resize(static_cast<size_t>(l.w) * l.h);
        SDL_Surface* src = scratch_->surface_;
        SDL_LockSurface(src);
        for (int y = 0; y < l.h; ++y) {
            const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                               (l.oy + y) * src->pitch) + l.ox;
            uint32_t* out = l.pixels.data() + static_cast<size_t>(y) * l.w;
            for (int x = 0; x < l.w; ++x) {
                uint32_t p = in[x];
                uint32_t a = p >> 24;
                // 0: skipped; 255: copied; the rest blended (see blitLayer).
                const int kind = a == 0 ? 0 : a == 255 ? 1 : 2;
                if (a == 0) {
                    out[x] = 0;
                } else if (a == 255) {
                    out[x] = p;
                } else {
                    // Undoes the multiplication with rounding: white at alpha 128 lies in the
                    // scratch as 128, and (128 * 255 + 64) / 128 gives 255 again. The cap catches
                    // values that rounding would push past a byte.
                    auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
                    out[x] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
                }
                if (kind == 0) continue;
                // Extends the last run when the pixel follows it on the same row with the same
                // kind. Clear pixels join no run, so the blit skips gaps without looking at them.
                if (!l.spans.empty() && l.spans.back().y == y && l.spans.back().x1 == x &&
                    l.spans.back().opaque == (kind == 1))
                    ++l.spans.back().x1;
                else
                    l.spans.push_back({y, x, x + 1, kind == 1});
            }
        }
        SDL_UnlockSurface(src);
    }
    if (l.w == 0) return false;  // painted in place
    blitLayer(l);
    return true;
}

void Renderer::blitLayer(const CachedLayer& l) {
    if (l.spans.empty()) return;
    // Pictures go straight into the target's pixels, after whatever is queued before them.
    SDL_RenderFlush(renderer_);
    int cx0 = 0, cy0 = 0, cx1 = width_, cy1 = height_;
    if (!clips_.empty()) {
        const RectF& c = clips_.back();
        int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
        int x1 = static_cast<int>(std::ceil(c.x + c.w)), y1 = static_cast<int>(std::ceil(c.y + c.h));
        // An empty clip shows nothing, so the work ends before the surface is locked.
        if (x1 <= x0 || y1 <= y0) return;
        cx0 = std::max(cx0, x0);
        cy0 = std::max(cy0, y0);
        cx1 = std::min(cx1, x1);
        cy1 = std::min(cy1, y1);
    }
    SDL_LockSurface(surface_);
    for (const LayerSpan& s : l.spans) {
        // Spans are stored relative to the picture; ox and oy place them on the target. The clip
        // is applied to each span, so a kept picture can be shown partly.
        const int ty = l.oy + s.y;
        if (ty < cy0 || ty >= cy1) continue;
        const int x0 = std::max(l.ox + s.x0, cx0), x1 = std::min(l.ox + s.x1, cx1);
        if (x0 >= x1) continue;
        const uint32_t* in = l.pixels.data() + static_cast<size_t>(s.y) * l.w + (x0 - l.ox);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + ty * surface_->pitch) + x0;
        if (s.opaque) {
            // Fully opaque runs replace what is beneath, so a plain copy gives the same result as
            // blending and costs far less.
            std::copy(in, in + (x1 - x0), out);
            continue;
        }
        for (int x = 0; x < x1 - x0; ++x) {
            out[x] = Blend(in[x], out[x]);
        }
    }
    SDL_UnlockSurface(surface_);
}

Renderer* Renderer::scratch() {
    if (!scratch_) {
        // Made on first need, with the size of this target, so that one transform gives the same
        // pixel positions on both.
        scratch_ = CreateOffscreen(width_, height_);
        if (!scratch_) return nullptr;
        // The scratch target must paint directly. With layers on it would make a scratch target of
        // its own for the same picture, and so on.
        scratch_->layering_ = false;
        scratch_->kept_ = false;
    }
    return scratch_.get();
}

void Renderer::setOwnPixels(bool on) { ownPixels_ = on; }

void Renderer::setKeptPictures(bool on) {
    kept_ = on;
    // Turning the feature off also frees all it holds, so turning it on again starts from fresh
    // paints.
    if (!on) {
        keptCache_.clear();
        if (backdrop_) SDL_DestroyTexture(backdrop_);
        backdrop_ = nullptr;
        backdropKey_.clear();
        backdropPixels_ = {};
    }
}

size_t Renderer::keptPictureCount() const {
    // A picture that outgrew its bounds has had its pixels dropped, so it does not count.
    return static_cast<size_t>(
        std::count_if(keptCache_.begin(), keptCache_.end(), [](const auto& e) { return !e.second.out.empty(); }));
}

void Renderer::DrawBackdrop(std::string_view key, const std::function<void(Renderer&)>& paint) {
    // The paint is redone only when the key or the target size changes, so the key must stand for
    // everything the backdrop's look depends on.
    if (!kept_) {
        paint(*this);
        return;
    }
    // The texture holds the backdrop at the target's own pixels: a window's scale is applied
    // while it is painted, so copying it back is 1:1.
    float sx = 1.0f, sy = 1.0f;
    int tw = width_, th = height_;
    if (window_) {
        SDL_RenderGetScale(renderer_, &sx, &sy);
        if (!(sx > 0.0f) || !(sy > 0.0f)) {
            paint(*this);
            return;
        }
        // At a window scale of 1.5 the texture is 1.5 times the logical size each way. It follows
        // the window, and a resize leads to a new paint.
        tw = static_cast<int>(std::lround(kLogicalWidth * sx));
        th = static_cast<int>(std::lround(kLogicalHeight * sy));
    }
    if (tw <= 0 || th <= 0) {
        paint(*this);
        return;
    }
    if (surface_) {
        // An off-screen target keeps the picture as its own pixels: painted on the frame over
        // black, as the texture would be, with every routine of the frame, and copied back.
        const size_t n = static_cast<size_t>(width_) * height_;
        auto row = [this](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch); };
        SDL_RenderFlush(renderer_);
        if (backdropKey_ != key || backdropPixels_.size() != n) {
            // Inside a clip only the clip takes the picture: the frame is put back after the
            // paint, which covers all of it.
            std::vector<uint32_t> frame;
            if (!clips_.empty()) frame = ReadPixels();
            std::vector<RectF> clips;
            // Takes the clip stack away for the paint, since the stored picture has to be complete
            // for later frames that may clip elsewhere or not at all.
            clips.swap(clips_);
            applyClip();
            const bool kept = kept_;
            kept_ = false;  // no kept picture inside the backdrop
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            // Opaque black without blending wipes what the frame held, so nothing of the current
            // frame can end up in the stored picture.
            SDL_RenderFillRect(renderer_, nullptr);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            paint(*this);
            kept_ = kept;
            SDL_RenderFlush(renderer_);
            backdropPixels_.resize(n);
            SDL_LockSurface(surface_);
            for (int y = 0; y < height_; ++y) {
                std::copy_n(row(y), width_, backdropPixels_.begin() + static_cast<ptrdiff_t>(y) * width_);
                // The picture is saved first and the old frame row put back second; swapping the
                // two would store the old frame as the backdrop.
                if (!frame.empty()) std::copy_n(frame.begin() + static_cast<ptrdiff_t>(y) * width_, width_, row(y));
            }
            SDL_UnlockSurface(surface_);
            clips_.swap(clips);
            applyClip();
            backdropKey_.assign(key);
            ++backdropPaints_;
            // Without a clip the fresh paint is already the frame, and copying it again would
            // change nothing.
            if (frame.empty()) return;
        }
        const SDL_Rect clip = sdlClip();
        // Copies just the clipped columns and rows. This serves both a stored picture and one
        // painted a moment ago inside a clip.
        const int x0 = std::max(0, clip.x), x1 = std::min(width_, clip.x + clip.w);
        SDL_LockSurface(surface_);
        for (int y = std::max(0, clip.y); y < std::min(height_, clip.y + clip.h) && x0 < x1; ++y)
            std::copy_n(backdropPixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + x0, x1 - x0, row(y) + x0);
        SDL_UnlockSurface(surface_);
        return;
    }
    // A changed key alone repaints the existing texture; a changed size needs a new one.
    if (!backdrop_ || backdropW_ != tw || backdropH_ != th || backdropKey_ != key) {
        if (backdrop_ && (backdropW_ != tw || backdropH_ != th)) {
            SDL_DestroyTexture(backdrop_);
            backdrop_ = nullptr;
        }
        if (!backdrop_) {
            backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
            if (!backdrop_) {
                log::Warning(std::string("[Render] no backdrop texture, painting it in place: ") + SDL_GetError());
                // Gives up for later frames too, so a device without such textures is not asked
                // again each frame. DrawKept obeys the same switch.
                kept_ = false;
                paint(*this);
                return;
            }
            // The backdrop replaces the pixels beneath it, so copying it needs no blending.
            SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
            backdropW_ = tw;
            backdropH_ = th;
        }
        if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
            log::Warning(std::string("[Render] cannot paint into the backdrop texture: ") + SDL_GetError());
            SDL_DestroyTexture(backdrop_);
            backdrop_ = nullptr;
            kept_ = false;
            paint(*this);
            return;
        }
        // Changing the target resets SDL's scale, so the window's scale is set again; without it
        // the picture would fill just a part of a larger texture.
        if (window_) SDL_RenderSetScale(renderer_, sx, sy);
        // Painted as on the frame, without the pictures that write into the frame itself.
        std::vector<RectF> clips;
        clips.swap(clips_);
        applyClip();
        const bool layering = layering_;
        // Layers are copied into the surface's pixels and kept pictures compare with them. Neither
        // holds while the target is a texture, so both are off during the paint.
        layering_ = kept_ = false;
        intoTexture_ = true;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        paint(*this);
        intoTexture_ = false;
        layering_ = layering;
        kept_ = true;
        // The frame becomes the target again before the clips are restored, as applyClip acts on
        // whatever target is current.
        SDL_SetRenderTarget(renderer_, nullptr);
        clips_.swap(clips);
        applyClip();
        backdropKey_.assign(key);
        ++backdropPaints_;
    }
    // Given in logical units for a window; SDL's scale takes it back to the texture's own size.
    const SDL_Rect dst{0, 0, window_ ? kLogicalWidth : width_, window_ ? kLogicalHeight : height_};
    SDL_RenderCopy(renderer_, backdrop_, nullptr, &dst);
}

void Renderer::DrawKept(std::string_view key, RectF bounds, const std::function<void(Renderer&)>& paint) {
    // The stored picture covers the whole of its bounds, so a clip, which would cut it, rules it
    // out. A window has no surface to compare with, and bounds that are not finite cannot be
    // placed.
    if (!kept_ || !surface_ || !clips_.empty() || !std::isfinite(bounds.x) || !std::isfinite(bounds.y) ||
        !std::isfinite(bounds.w) || !std::isfinite(bounds.h)) {
        paint(*this);
        return;
    }
    // A pixel of margin all round: a paint that reaches it has outgrown its bounds.
    const float fx0 = std::floor(bounds.x) - 1, fy0 = std::floor(bounds.y) - 1;
    const float fx1 = std::ceil(bounds.x + bounds.w) + 1, fy1 = std::ceil(bounds.y + bounds.h) + 1;
    // The clamp stops one pixel outside the target, so a margin that lies off the target stays off
    // it. Bounds starting at 0 give x0 = -1, and column 0 is free to change; bounds starting at 10
    // give x0 = 9, and column 9 must not.
    const int x0 = static_cast<int>(std::clamp(fx0, -1.0f, static_cast<float>(width_ + 1)));
    const int y0 = static_cast<int>(std::clamp(fy0, -1.0f, static_cast<float>(height_ + 1)));
    const int x1 = static_cast<int>(std::clamp(fx1, -1.0f, static_cast<float>(width_ + 1)));
    const int y1 = static_cast<int>(std::clamp(fy1, -1.0f, static_cast<float>(height_ + 1)));
    const int cx0 = std::max(0, x0), cy0 = std::max(0, y0), cx1 = std::min(width_, x1), cy1 = std::min(height_, y1);
    if (cx0 >= cx1 || cy0 >= cy1) {
        paint(*this);  // off the target: nothing of it shows
        return;
    }
    auto [it, fresh] = keptCache_.try_emplace(std::string(key));
    KeptPicture& k = it->second;
    k.lastUsed = frame_;
    // This key's paint once went past its bounds, so it is painted directly for as long as the
    // entry lasts.
    if (!k.fit) {
        paint(*this);
        return;
    }
    const int w = cx1 - cx0, h = cy1 - cy0;
    const size_t n = static_cast<size_t>(w) * h;
    auto row = [&](int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + (cy0 + y) * surface_->pitch) + cx0;
    };
    // The picture is what the paint made of exactly these pixels: every pixel of it is a
    // function of the paint and of the pixel beneath alone, so the same pixels beneath give
    // the same picture to the pixel.
    SDL_RenderFlush(renderer_);
    SDL_LockSurface(surface_);
    // A picture is reused only at the same place and size; the pixels beneath are compared after
    // that, and the first difference ends the search.
    bool same = !fresh && k.x == cx0 && k.y == cy0 && k.w == w && k.h == h && k.out.size() == n;
    for (int y = 0; same && y < h; ++y)
        same = std::equal(row(y), row(y) + w, k.under.begin() + static_cast<ptrdiff_t>(y) * w);
    if (same) {
        for (int y = 0; y < h; ++y)
            std::copy_n(k.out.begin() + static_cast<ptrdiff_t>(y) * w, w, row(y));
        SDL_UnlockSurface(surface_);
        ++keptCopies_;
        return;
    }
    ++keptPaints_;
    k.x = cx0;
    k.y = cy0;
    k.w = w;
    k.h = h;
    k.under.resize(n);
    // The pixels beneath must be saved before the paint, as they are both the condition for reuse
    // and the reference for the margin check.
    for (int y = 0; y < h; ++y) std::copy_n(row(y), w, k.under.begin() + static_cast<ptrdiff_t>(y) * w);
    // Released before the paint, which draws on the surface itself and may lock it again.
    SDL_UnlockSurface(surface_);
    paint(*this);
    SDL_RenderFlush(renderer_);
    SDL_LockSurface(surface_);
    k.out.resize(n);
    for (int y = 0; y < h; ++y) std::copy_n(row(y), w, k.out.begin() + static_cast<ptrdiff_t>(y) * w);
    SDL_UnlockSurface(surface_);
    // The margin on the target must be as it was.
    for (int y = 0; y < h && k.fit; ++y) {
        const bool edgeRow = cy0 + y == y0 || cy0 + y == y1 - 1;
        for (int x = 0; x < w; ++x) {
            // Looks at nothing but the outermost ring of the box. A change there means that the
            // paint reached past the bounds, so a stored copy might lack some of it.
            if (!edgeRow && cx0 + x != x0 && cx0 + x != x1 - 1) continue;
            const size_t i = static_cast<size_t>(y) * w + x;
            if (k.out[i] != k.under[i]) {
                k.fit = false;
                break;
            }
        }
    }
    if (!k.fit) {
        // The pixels will not be used again, so their memory is given back while the entry stays
        // behind as the record.
        k.under = {};
        k.out = {};
    }
}

bool Renderer::DrawTextScreen(const FontKey& font, std::string_view utf8, Vec2 tl, Color c) {
    // The transform flips y, so y is negated beforehand: a text at screen y = 40 has local y = -40
    // and lands at 40 again, reading upright.
    return DrawText(font, utf8, ScreenAt({0, 0}), {tl.x, -tl.y}, c);
}

// Paints from back to front: shadow, body, gloss, outline, inner shape, glyph. `w` and `h` are the
// drawn size, and `k` scales measures given in the sprite's natural units, such as radius and
// outline width. What is painted here must stay inside the box from ShapeBounds.
void Renderer::drawShapeSimple(const SpriteDef& def, const Affine2& xf, float w, float h, float k, Color tint) {
    Color top = Mul(def.color, tint);
    Color bottom = def.gradient ? Mul(*def.gradient, tint) : top;
    float radius = def.radius * k;
    float outline = def.outlineWidth * k;
    if (def.shadow.a > 0 && def.shape != Shape::None) {
        Color sh = Mul(def.shadow, tint);
        auto pts = ShapeOutline(def.shape == Shape::Ring ? Shape::Circle : def.shape, w, h, radius);
        // Local y runs up, so the negative offset drops the shadow below the shape.
        fan(pts, xf * Translate({0, -def.shadowOffset * k}), sh, sh, 0, 0);
    }
    if (def.shape == Shape::Ring) {
        // Without a given width the band is a fifth of the shorter side: 12.8 for a 64 by 64
        // sprite.
        float t = def.ringWidth > 0 ? def.ringWidth * k : std::min(w, h) * 0.2f;
        strip(ShapeOutline(Shape::Circle, w, h, 0), ShapeOutline(Shape::Circle, w - 2 * t, h - 2 * t, 0), xf, top);
    } else if (def.shape == Shape::Cross) {
        float t = def.ringWidth > 0 ? def.ringWidth * k : std::min(w, h) * 0.2f;
        // Half the diagonal, about 45.3 for a 64 by 64 sprite; the two bars of this length cross
        // in the middle.
        float len = std::sqrt(w * w + h * h) * 0.5f;
        for (float angle : {45.0f, -45.0f}) {
            auto bar = ShapeOutline(Shape::Capsule, len, t, 0);
            fan(bar, xf * Affine2::TRS({0, 0}, angle, {1, 1}), top, top, 0, 0);
        }
    } else if (def.shape != Shape::None) {
        auto pts = ShapeOutline(def.shape, w, h, radius);
        // Half the height as the gradient range puts `top` at the upper edge and `bottom` at the
        // lower one.
        fan(pts, xf, top, bottom, h / 2, 0);
        if (def.gloss > 0) {
            // A soft light band over the upper half, inset from the edge like a glazed button.
            float inset = std::max(outline, std::min(w, h) * 0.06f);
            // For a 100 by 40 sprite with a thin outline the inset is 2.4, so the band is 95.2
            // wide and 16.8 high.
            float gw = w - 2 * inset, gh = h * 0.42f;
            auto band = ShapeOutline(def.shape, gw, gh, std::max(0.0f, radius - inset));
            Color g{1, 1, 1, def.gloss * tint.a};
            Color g2{1, 1, 1, def.gloss * 0.25f * tint.a};
            // Places the band so that its upper edge lies one inset below the top, and fades it to
            // a quarter of its strength at its lower edge.
            fan(band, xf * Translate({0, h / 2 - inset - gh / 2}), g, g2, gh / 2, 0);
        }
        if (outline > 0 && def.outline.a > 0) {
            auto inner = ShapeOutline(def.shape, w - 2 * outline, h - 2 * outline, std::max(0.0f, radius - outline));
            // strip needs equal point counts; when the smaller outline has another number, the
            // outer one is scaled inward instead.
            if (inner.size() != pts.size()) {
                inner = pts;
                for (Vec2& p : inner) p = {p.x * (w - 2 * outline) / std::max(w, 1e-3f), p.y * (h - 2 * outline) / std::max(h, 1e-3f)};
            }
            strip(pts, inner, xf, Mul(def.outline, tint));
        }
    }
    if (def.inner) {
        float iw = def.inner->width, ih = def.inner->height;
        // The inner shape is fitted whole and then reduced. A 32 by 32 shape in a 64 by 64 sprite
        // with innerScale 0.6 gets 2 * 0.6 = 1.2 and is drawn 38.4 wide; its own radius and
        // outline grow by the same 1.2.
        float fit = std::min(w / std::max(iw, 1.0f), h / std::max(ih, 1.0f)) * def.innerScale;
        drawShapeSimple(*def.inner, xf, iw * fit, ih * fit, fit, tint);
    }
    if (!def.glyph.empty()) {
        // The pixel size follows the drawn height: 64 * 0.6 = 38.4 gives 38. Sizes below 6 are
        // raised to 6.
        int px = std::max(6, static_cast<int>(std::lround(h * def.glyphScale)));
        FontKey key{fontpaths::kLatinBold, px};
        size_t first = 0;
        // The first character decides the font for the whole glyph text.
        if (!FontLibrary::Get().Provides(key.path, DecodeUtf8(def.glyph, first)))
            key.path = fontpaths::kCjkBold;
        int tw = 0, th = 0;
        FontLibrary::Get().Measure(key, def.glyph, tw, th);
        DrawText(key, def.glyph, xf, {-tw / 2.0f, th / 2.0f}, Mul(def.glyphColor, tint));
    }
}

namespace {

// Local bounds (y up, centred) of everything drawShapeSimple paints for a sprite.
void ShapeBounds(const SpriteDef& def, float w, float h, float k, float& x0, float& y0, float& x1, float& y1) {
    // This box decides which pixels drawLayer keeps, so anything left out of it would be cut off
    // once a sprite comes from the cache. Whatever is added to drawShapeSimple needs its share
    // here.
    x0 = -w / 2;
    x1 = w / 2;
    y0 = -h / 2;
    y1 = h / 2;
    if (def.shadow.a > 0) {
        // The shadow is the body moved down. The upper side is widened as well, which matters when
        // the offset is negative.
        y0 = std::min(y0, -h / 2 - def.shadowOffset * k);
        y1 = std::max(y1, h / 2 - def.shadowOffset * k);
    }
    if (def.shape == Shape::Cross) {
        float t = def.ringWidth > 0 ? def.ringWidth * k : std::min(w, h) * 0.2f;
        // Half of the bar's length plus thickness, an upper bound for a bar turned by 45 degrees.
        // A 64 by 64 cross reaches about 29 from the centre, less than its box; a very flat one
        // reaches beyond it.
        float reach = (std::sqrt(w * w + h * h) * 0.5f + t) * 0.5f;
        x0 = std::min(x0, -reach);
        x1 = std::max(x1, reach);
        y0 = std::min(y0, -reach);
        y1 = std::max(y1, reach);
    }
    if (def.inner) {
        float iw = def.inner->width, ih = def.inner->height;
        // The same fit as in drawShapeSimple; the two must change together.
        float fit = std::min(w / std::max(iw, 1.0f), h / std::max(ih, 1.0f)) * def.innerScale;
        float a0, b0, a1, b1;
        ShapeBounds(*def.inner, iw * fit, ih * fit, fit, a0, b0, a1, b1);
        x0 = std::min(x0, a0);
        y0 = std::min(y0, b0);
        x1 = std::max(x1, a1);
        y1 = std::max(y1, b1);
    }
    if (!def.glyph.empty()) {
        // Size and font have to be chosen as the painting does, or the measured text would not be
        // the one drawn. A wide glyph text can stick out of the sprite, and the extra unit covers
        // its edges.
        int px = std::max(6, static_cast<int>(std::lround(h * def.glyphScale)));
        FontKey key{fontpaths::kLatinBold, px};
        size_t first = 0;
        if (!FontLibrary::Get().Provides(key.path, DecodeUtf8(def.glyph, first))) key.path = fontpaths::kCjkBold;
        int tw = 0, th = 0;
        FontLibrary::Get().Measure(key, def.glyph, tw, th);
        x0 = std::min(x0, -tw / 2.0f - 1);
        x1 = std::max(x1, tw / 2.0f + 1);
        y0 = std::min(y0, -th / 2.0f - 1);
        y1 = std::max(y1, th / 2.0f + 1);
    }
}

}  // namespace

void Renderer::drawShape(const SpriteDef& def, const Affine2& xf, float w, float h, float k, Color tint) {
    std::string& key = keyBuffer_;
    // The key holds all inputs of the paint besides the transform, which drawLayer adds. The
    // buffer is taken over from the last draw, so it is reset here.
    key.assign(1, 'S');
    PutDef(key, def);
    PutF(key, w);
    PutF(key, h);
    PutF(key, k);
    PutColor(key, tint);
    auto bounds = [&](float& x0, float& y0, float& x1, float& y1) { ShapeBounds(def, w, h, k, x0, y0, x1, y1); };
    auto paint = [&](Renderer& r, const Affine2& m) { r.drawShapeSimple(def, m, w, h, k, tint); };
    // Paints directly when no layer is ready; both ways run drawShapeSimple with the same values.
    if (!drawLayer(key, xf, bounds, paint)) drawShapeSimple(def, xf, w, h, k, tint);
}

void Renderer::DrawSprite(const SpriteDef& def, const Affine2& toScreen, Vec2 centre, float w, float h,
                          const SpriteDrawParams& p) {
    if (w <= 0 || h <= 0 || p.tint.a <= 0) return;
    if (def.placeholder) {
        ++missingSpriteDraws_;
        // Draws are counted without limit, while the set of names stops growing at
        // kMissingSpritesKept. An entry reads as table, slash, sprite name.
        if (missingSprites_.size() < kMissingSpritesKept) missingSprites_.insert(def.missingFrom + "/" + def.name);
    }
    // Applied from right to left: the mirror acts on the sprite around its own middle, then it is
    // moved into place, then taken to the screen.
    Affine2 xf = toScreen * Translate(centre) * Scale(p.flipH ? -1.0f : 1.0f, 1.0f);
    float natW = std::max(1, def.width), natH = std::max(1, def.height);
    // The smaller of the two stretches, so corners and outlines do not swell with the longer side:
    // a 64 by 64 sprite drawn 128 by 96 gets 1.5.
    float k = std::min(w / natW, h / natH);
    switch (p.type) {
        case SpriteType::Sliced:
            // Corners and edges keep their natural size; only the middle stretches.
            drawShape(def, xf, w, h, def.hasBorder() ? 1.0f : k, p.tint);
            break;
        case SpriteType::Tiled: {
            // The count is rounded and the tiles are stretched to fill the area exactly: a width
            // of 200 with tiles of 64 gives 3 tiles of about 66.7. There is at least one each way.
            int nx = std::max(1, static_cast<int>(std::lround(w / natW)));
            int ny = std::max(1, static_cast<int>(std::lround(h / natH)));
            float tw = w / nx, th = h / ny;
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i)
                    drawShape(def, xf * Translate({-w / 2 + tw * (i + 0.5f), h / 2 - th * (j + 0.5f)}), tw, th,
                                    std::min(tw / natW, th / natH), p.tint);
            break;
        }
        case SpriteType::Filled: {
            float amount = std::clamp(p.fillAmount, 0.0f, 1.0f);
            // An empty bar draws nothing.
            if (amount <= 0) return;
            Vec2 mn{-w / 2, -h / 2}, mx{w / 2, h / 2};
            if (p.fillDirection == FillDirection::Horizontal) {
                // A width of 100 filled to 0.25 shows the left quarter, from -50 to -25; inverted
                // it shows the right one, from 25 to 50.
                if (p.fillInvert) mn.x = mx.x - w * amount; else mx.x = mn.x + w * amount;
            } else {
                if (p.fillInvert) mn.y = mx.y - h * amount; else mx.y = mn.y + h * amount;
            }
            // The clip has to be an upright screen rectangle, so it is the box around all four
            // transformed corners.
            Vec2 c[4] = {xf.apply(mn), xf.apply(mx), xf.apply({mn.x, mx.y}), xf.apply({mx.x, mn.y})};
            float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
            for (Vec2 v : c) {
                x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
                y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
            }
            PushClip({x0, y0, x1 - x0, y1 - y0});
            // The shape is painted at full size and the clip reveals a part of it, so a filling
            // bar keeps its round ends and gradient in place.
            drawShape(def, xf, w, h, k, p.tint);
            PopClip();
            break;
        }
        case SpriteType::Simple: drawShape(def, xf, w, h, k, p.tint); break;
    }
}

bool Renderer::SavePng(const std::string& path) {
    // An off-screen renderer saves its own surface, which must not be freed here. A window's frame
    // is read back into a temporary surface, and `owned` marks that one for release.
    SDL_Surface* shot = surface_;
    SDL_Surface* owned = nullptr;
    if (!shot) {
        int w = 0, h = 0;
        // The real output size in pixels, which may differ from the logical size used for drawing.
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!owned || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, owned->pixels, owned->pitch) != 0) {
            log::Error(std::string("[Render] cannot read the frame back: ") + SDL_GetError());
            if (owned) SDL_FreeSurface(owned);
            return false;
        }
        shot = owned;
    }
    std::string why;
    auto savePng = ImageSavePng(&why);
    bool ok = savePng && savePng(shot, path.c_str()) == 0;
    // Two sources of failure: with no writer loaded the reason comes from the library lookup,
    // otherwise from SDL.
    if (!ok) log::Error("[Render] cannot write '" + path + "': " + (savePng ? std::string(SDL_GetError()) : why));
    if (owned) SDL_FreeSurface(owned);
    return ok;
}

std::vector<uint32_t> Renderer::ReadPixels() {
    std::vector<uint32_t> out;
    // A window has no surface to read, so the result is empty.
    if (!surface_) return out;
    out.resize(static_cast<size_t>(width_) * height_);
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
        // Rows are packed without the surface's padding, so pixel (x, y) is at y * width_ + x,
        // with the top row first.
        std::copy(row, row + width_, out.begin() + static_cast<size_t>(y) * width_);
    }
    SDL_UnlockSurface(surface_);
    return out;
}

}  // namespace qx
