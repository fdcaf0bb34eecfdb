// Every screen the picture tools draw (tools/shots), in the six languages: no label's text
// leaves its own box, the widget it sits on or the screen; no widget of its own screen covers
// part of it; a button's caption keeps a margin to the ends of its plate; no two labels'
// letters run into each other; and every label reads against what is drawn behind it.
//
// Geometry comes from the laid-out widget tree (a label's laid-out lines, a widget's
// rectangle); what is drawn comes from the picture itself: the screen is painted once, and the
// pixels under each label are read just before and just after it is drawn. The pixels that
// changed are its letters, those before are its background, and comparing with the finished
// picture tells whether something drawn later covers it (a popup over the screen hides the
// labels under it, which are then not checked).
//
// Contrast is the WCAG ratio of the text colour (composited with its alpha) against the
// median of the background under its letters. The window shows the 720 x 1280 screen at
// about three quarters of its size on a common desktop, so WCAG's large text (24 px, or
// 18.7 px bold) is 32 units here, or 25 units bold: such text needs 3:1, the rest 4.5:1.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/events.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget.h"
#include "run/FieldDraw.h"
#include "tools/shots/shots.h"

namespace {

using qx::RectF;

// Deliberate exceptions: a label that is meant to be clipped, to scroll, or to stand where the
// rule would not have it. Each names the screen ("" for every one), a part of the label's
// object path, the rule it is let off and why.
struct Exception {
    const char* screen;
    const char* path;
    const char* rule;  // "box", "host", "screen", "covered", "overlap", "contrast"
    const char* why;  // said in the list, for the reader
};
const Exception kExceptions[] = {
    // A talent's bubble is a tooltip: it opens over its own card and the cards beside it.
    {"talent_panel", "covered by UI Root/UIManagerMainCharacter/Obj_Talent/Talent_Slots/Talent_Slot_4/Bubble", "covered",
     "the open talent's bubble is drawn over the cards as a tooltip"},
};

bool Excepted(const std::string& screen, const std::string& path, const std::string& rule) {
    for (const Exception& e : kExceptions) {
        if (!*e.rule) continue;
        if (*e.screen && screen != e.screen) continue;
        if (rule == e.rule && path.find(e.path) != std::string::npos) return true;
    }
    return false;
}

std::string PathOf(const qx::Object* o) {
    std::string path;
    for (; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
}

// The screen rectangle (pixels, y down) that a local rectangle of an object covers.
RectF ScreenRect(const qx::Affine2& m, qx::Vec2 mn, qx::Vec2 mx) {
    const qx::Vec2 c[4] = {m.apply(mn), m.apply(mx), m.apply({mn.x, mx.y}), m.apply({mx.x, mn.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (qx::Vec2 v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

RectF Intersect(RectF a, RectF b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

RectF Grow(RectF r, float dx, float dy) { return {r.x - dx, r.y - dy, r.w + 2 * dx, r.h + 2 * dy}; }

bool Empty(RectF r) { return r.w <= 0 || r.h <= 0; }

// How far `inner` reaches out of `outer`, in pixels (0 when inside).
float Outside(RectF inner, RectF outer) {
    return std::max({outer.x - inner.x, outer.y - inner.y, inner.x + inner.w - (outer.x + outer.w),
                     inner.y + inner.h - (outer.y + outer.h), 0.0f});
}

std::string Describe(RectF r) {
    std::ostringstream s;
    s << "(" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.w) << "x" << std::lround(r.h)
      << ")";
    return s.str();
}

double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) {
    return 0.2126 * Channel(r) + 0.7152 * Channel(g) + 0.0722 * Channel(b);
}
double Ratio(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

struct Rgb {
    double r, g, b;
};
Rgb FromPixel(uint32_t p) {
    return {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0};
}
int Difference(uint32_t a, uint32_t b) {
    return std::abs(static_cast<int>((a >> 16) & 255) - static_cast<int>((b >> 16) & 255)) +
           std::abs(static_cast<int>((a >> 8) & 255) - static_cast<int>((b >> 8) & 255)) +
           std::abs(static_cast<int>(a & 255) - static_cast<int>(b & 255));
}
// A pixel that changed by more than this (over the three channels) was painted on.
constexpr int kPainted = 48;

struct Piece {
    RectF rect;
    qx::Color color;
};

// One label as drawn: its laid-out lines on the screen and the pixels under them.
struct Drawn {
    qx::UILabel* label = nullptr;
    size_t order = 0;  // place in the draw list
    std::string path;
    std::vector<RectF> lines;
    std::vector<Piece> pieces;
    RectF text;     // the lines' union
    RectF clip;     // what its panels let show
    SDL_Rect px{};  // the pixels read: the text within the clip and the screen
    std::vector<uint32_t> before, after;
    std::vector<uint8_t> ink;  // after differs from before
    int inkCount = 0;
    RectF inkBox;  // where its letters are (the laid-out lines include the font's leading)
    bool hidden = false;

    bool Ink(int x, int y) const {
        if (x < px.x || y < px.y || x >= px.x + px.w || y >= px.y + px.h) return false;
        return ink[static_cast<size_t>((y - px.y) * px.w + (x - px.x))] != 0;
    }
    uint32_t At(const std::vector<uint32_t>& v, int x, int y) const {
        return v[static_cast<size_t>((y - px.y) * px.w + (x - px.x))];
    }
};

struct WidgetBox {
    qx::UIWidget* widget;
    RectF rect;
};

class Checker {
public:
    Checker(const shots::Shot& shot, std::string tag) : shot_(shot), tag_(std::move(tag)) {}

    std::vector<std::string> Run() {
        auto r = qx::Renderer::CreateOffscreen();
        if (!r) return {"no off-screen renderer"};
        renderer_ = r.get();
        r->Clear(shot_.clear);
        if (shot_.field) fielddraw::Draw(shot_.scene, *r);
        size_t order = 0;
        qx::UIRenderer::Draw(shot_.scene, *r, [&](qx::UIWidget* w, bool drawn) {
            if (!drawn) {
                index_[w] = widgets_.size();
                widgets_.push_back({w, ScreenRect(qx::UIRoot::ToScreen(w->object()), w->localMin(), w->localMax())});
                if (auto* l = dynamic_cast<qx::UILabel*>(w)) Before(l, order);
                ++order;
            } else if (!labels_.empty() && labels_.back().label == w) {
                After(labels_.back());
            }
        });
        SDL_RenderFlush(r->sdl());
        final_ = r->ReadPixels();
        // QX_LAYOUT_PICTURES=folder keeps each checked screen as a picture, to look at a fault.
        if (const char* dir = std::getenv("QX_LAYOUT_PICTURES")) r->SavePng(std::string(dir) + "/" + tag_ + ".png");
        Shadows();
        for (Drawn& d : labels_)
            if (!d.hidden) Coverage(d);
        for (Drawn& d : labels_) {
            if (d.hidden) continue;
            Box(d);
            Host(d);
            Contrast(d);
        }
        Overlaps();
        return std::move(faults_);
    }

    int labelsChecked() const {
        return static_cast<int>(std::count_if(labels_.begin(), labels_.end(), [](const Drawn& d) { return !d.hidden; }));
    }

private:
    void Fault(const Drawn& d, const std::string& rule, const std::string& what) {
        if (Excepted(shot_.name, d.path + " " + what, rule)) return;
        faults_.push_back(tag_ + " " + rule + ": \"" + d.label->text() + "\" (" + d.path + ") " + what);
    }

    void Read(const SDL_Rect& rect, std::vector<uint32_t>& out) {
        out.assign(static_cast<size_t>(rect.w) * rect.h, 0);
        if (rect.w > 0 && rect.h > 0)
            SDL_RenderReadPixels(renderer_->sdl(), &rect, SDL_PIXELFORMAT_ARGB8888, out.data(), rect.w * 4);
    }

    void Before(qx::UILabel* l, size_t order) {
        std::string visible = l->text();
        visible.erase(std::remove_if(visible.begin(), visible.end(), [](char c) { return c == ' ' || c == '\n'; }),
                      visible.end());
        if (visible.empty()) return;
        Drawn d;
        d.label = l;
        d.order = order;
        d.path = PathOf(l->object());
        const qx::TextLayout& layout = l->layout();
        const qx::Affine2 m = qx::UIRoot::ToScreen(l->object());
        const qx::Vec2 mn = l->localMin(), mx = l->localMax();
        const float top = mx.y - std::max(0.0f, (static_cast<float>(l->height()) - layout.height) * 0.5f);
        const float width = static_cast<float>(l->width());
        bool first = true;
        for (const qx::TextLine& line : layout.lines) {
            if (line.pieces.empty()) continue;
            const float off = l->alignment() == qx::TextAlignment::Left    ? 0.0f
                              : l->alignment() == qx::TextAlignment::Right ? width - line.width
                                                                           : (width - line.width) * 0.5f;
            RectF lr = ScreenRect(m, {mn.x + off, top - line.y - line.height}, {mn.x + off + line.width, top - line.y});
            d.lines.push_back(lr);
            d.text = first ? lr : Union(d.text, lr);
            first = false;
            for (const qx::TextPiece& p : line.pieces) {
                const qx::Vec2 tl{mn.x + off + p.x, top - p.y};
                qx::Color c{p.color.r * l->color.r, p.color.g * l->color.g, p.color.b * l->color.b,
                            p.color.a * l->finalAlpha()};
                d.pieces.push_back({ScreenRect(m, {tl.x, tl.y - p.h}, {tl.x + p.w, tl.y}), c});
            }
        }
        if (d.lines.empty()) return;
        d.clip = {0, 0, static_cast<float>(qx::Renderer::kLogicalWidth), static_cast<float>(qx::Renderer::kLogicalHeight)};
        for (qx::UIPanel* p = l->panel(); p; p = p->parentPanel())
            if (p->clipping) d.clip = Intersect(d.clip, qx::UIRenderer::ClipOf(*p));
        const RectF shown = Intersect(d.text, d.clip);
        const int x0 = static_cast<int>(std::floor(shown.x)), y0 = static_cast<int>(std::floor(shown.y));
        const int x1 = static_cast<int>(std::ceil(shown.x + shown.w)), y1 = static_cast<int>(std::ceil(shown.y + shown.h));
        d.px = {x0, y0, Empty(shown) ? 0 : x1 - x0, Empty(shown) ? 0 : y1 - y0};
        Read(d.px, d.before);
        labels_.push_back(std::move(d));
    }

    static RectF Union(RectF a, RectF b) {
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }

    void After(Drawn& d) {
        Read(d.px, d.after);
        d.ink.assign(d.before.size(), 0);
        int x0 = d.px.x + d.px.w, y0 = d.px.y + d.px.h, x1 = d.px.x, y1 = d.px.y;
        for (size_t i = 0; i < d.before.size(); ++i)
            if (Difference(d.before[i], d.after[i]) > kPainted) {
                d.ink[i] = 1;
                ++d.inkCount;
                const int x = d.px.x + static_cast<int>(i) % d.px.w, y = d.px.y + static_cast<int>(i) / d.px.w;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        d.inkBox = d.inkCount ? RectF{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                      static_cast<float>(y1 - y0)}
                              : Intersect(d.text, d.clip);
    }

    // A label drawn under a copy of itself a few pixels off is that label's drop shadow: it is
    // part of the label's look, not a label of its own.
    void Shadows() {
        for (size_t i = 0; i < labels_.size(); ++i)
            for (size_t j = i + 1; j < labels_.size(); ++j) {
                const Drawn &a = labels_[i], &b = labels_[j];
                if (a.label->text() != b.label->text()) continue;
                if (std::fabs(a.text.x - b.text.x) <= 5 && std::fabs(a.text.y - b.text.y) <= 5 &&
                    std::fabs(a.text.w - b.text.w) <= 2 && std::fabs(a.text.h - b.text.h) <= 2) {
                    labels_[i].hidden = true;
                    break;
                }
            }
    }

    // What is drawn later over its letters. A popup over the screen (a widget of another
    // panel, or one that spans the whole widget the label sits on) hides what it covers, and
    // the label is not checked further; a widget of its own screen over part of the widget it
    // sits on (a button over a card) covering its letters is a fault.
    void Coverage(Drawn& d) {
        if (d.px.w <= 0 || d.after.empty()) {
            d.hidden = true;
            return;
        }
        int covered = 0;
        for (int y = d.px.y; y < d.px.y + d.px.h; ++y)
            for (int x = d.px.x; x < d.px.x + d.px.w; ++x)
                if (d.Ink(x, y) &&
                    Difference(d.At(d.after, x, y), final_[static_cast<size_t>(y) * qx::Renderer::kLogicalWidth + x]) >
                        kPainted)
                    ++covered;
        if (d.inkCount == 0) return;  // nothing painted: the contrast check says why
        const double share = static_cast<double>(covered) / d.inkCount;
        if (std::getenv("QX_LAYOUT_DEBUG"))
            std::printf("%s cover %.2f ink %d size %d/%d box %dx%d lines %zu: %s\n", tag_.c_str(), share, d.inkCount,
                        d.label->layout().fontSize, d.label->fontSize(), d.label->width(), d.label->height(),
                        d.label->layout().lines.size(), d.path.c_str());
        if (share < 0.02) return;
        const int host = HostOf(d);
        std::string by;
        for (size_t i = d.order + 1; i < widgets_.size(); ++i) {
            const WidgetBox& w = widgets_[i];
            if (dynamic_cast<qx::UILabel*>(w.widget) || w.widget->panel() != d.label->panel()) continue;
            if (Empty(Intersect(Grow(w.rect, -1, -1), d.inkBox))) continue;
            const RectF under = host >= 0 ? widgets_[static_cast<size_t>(host)].rect : d.inkBox;
            if (Outside(under, Grow(w.rect, 1, 1)) == 0) continue;  // spans it all: an overlay
            by += (by.empty() ? "" : ", ") + PathOf(w.widget->object());
        }
        if (by.empty()) {
            d.hidden = share >= 0.9;  // under a popup (or partly: what shows is checked)
            return;
        }
        std::ostringstream s;
        s << "is " << std::lround(share * 100) << "% covered by " << by;
        Fault(d, "covered", s.str());
        d.hidden = share >= 0.9;
    }

    // The widget it sits on: of the widgets drawn under it that hold its anchor point, on its
    // parent or a sibling (a card's background beside its name), else one level further up,
    // the largest (the card, not a glow or an icon on it); -1 for none.
    int HostOf(const Drawn& d) const {
        const qx::Vec2 anchor = qx::UIRoot::ToScreen(d.label->object()).apply({0, 0});
        auto holds = [&](const qx::Object* o, int& best) {
            for (qx::UIWidget* w : o->GetComponents<qx::UIWidget>()) {
                if (dynamic_cast<qx::UILabel*>(w)) continue;
                const auto at = index_.find(w);
                if (at == index_.end() || at->second > d.order) continue;
                const RectF r = widgets_[at->second].rect;
                if (anchor.x < r.x || anchor.x > r.x + r.w || anchor.y < r.y || anchor.y > r.y + r.h) continue;
                const auto area = [&](int i) {
                    const RectF& b = widgets_[static_cast<size_t>(i)].rect;
                    return b.w * b.h;
                };
                if (best < 0 || r.w * r.h > area(best)) best = static_cast<int>(at->second);
            }
        };
        for (const qx::Object* o = d.label->object()->parent(); o; o = o->parent()) {
            int best = -1;
            holds(o, best);
            for (const qx::Object* c : o->children()) holds(c, best);
            if (best >= 0) return best;
        }
        return -1;
    }

    // Within its own box: a fixed box holds the laid-out text, a wrapping label keeps to its
    // wrap width, and a text shrunk to fit stays legible.
    void Box(const Drawn& d) {
        qx::UILabel* l = d.label;
        const qx::TextLayout& layout = l->layout();
        if (l->overflow() == qx::TextOverflow::ResizeFreely) {
            if (l->maxWidth() > 0 && layout.width > l->maxWidth() + 1.0f)
                Fault(d, "box", "is " + std::to_string(std::lround(layout.width)) + " wide, wider than its wrap width " +
                                    std::to_string(l->maxWidth()));
        } else {
            const RectF box = ScreenRect(qx::UIRoot::ToScreen(l->object()), l->localMin(), l->localMax());
            const float out = Outside(d.text, Grow(box, 1.5f, 1.5f));
            if (out > 0)
                Fault(d, "box", "reaches " + std::to_string(std::lround(out)) + " px out of its box " + Describe(box) +
                                    ": text " + Describe(d.text));
        }
        if (layout.fontSize < kMinFontSize)
            Fault(d, "box", "is shrunk to size " + std::to_string(layout.fontSize) + " (from " +
                                std::to_string(l->fontSize()) + ") to fit");
        const RectF screen{kEdge, kEdge, qx::Renderer::kLogicalWidth - 2 * kEdge,
                           qx::Renderer::kLogicalHeight - 2 * kEdge};
        if (Outside(d.inkBox, screen) > 0)
            Fault(d, "screen", "runs to the edge of the screen: letters at " + Describe(d.inkBox));
    }

    // Within the widget it sits on.
    void Host(const Drawn& d) {
        const int host = HostOf(d);
        if (host < 0) return;
        const WidgetBox& w = widgets_[static_cast<size_t>(host)];
        const float out = Outside(d.inkBox, Grow(w.rect, 1, 1));
        if (out >= 1)
            Fault(d, "host", "reaches " + std::to_string(std::lround(out)) + " px out of " + PathOf(w.widget->object()) +
                                 " " + Describe(w.rect) + ": letters at " + Describe(d.inkBox));
        // A button's caption keeps off the ends of its plate, which has its rim there.
        else if (w.widget->object()->GetComponent<qx::UIEventListener>()) {
            const float room = std::min(d.inkBox.x - w.rect.x, w.rect.x + w.rect.w - (d.inkBox.x + d.inkBox.w));
            if (room < kButtonMargin)
                Fault(d, "host", "leaves " + std::to_string(std::lround(room)) + " px to the ends of its button " +
                                     PathOf(w.widget->object()) + " " + Describe(w.rect) + " (needs " +
                                     std::to_string(static_cast<int>(kButtonMargin)) + "): letters at " +
                                     Describe(d.inkBox));
        }
    }

    void Contrast(const Drawn& d) {
        if (d.label->finalAlpha() < 0.6f) return;  // fading in or out
        const bool bold = d.label->text().find("[b]") != std::string::npos;
        const int size = d.label->layout().fontSize;
        const double need = size >= 32 || (bold && size >= 25) ? 3.0 : 4.5;
        const bool outline = d.label->effect == qx::LabelEffect::Outline && d.label->effectDistance.x >= 1 &&
                             d.label->effectDistance.y >= 1;
        for (const Piece& p : d.pieces) {
            const RectF r = Intersect(p.rect, Intersect(d.text, d.clip));
            if (Empty(r)) continue;
            std::vector<double> under, inkUnder;
            for (int y = static_cast<int>(r.y); y < static_cast<int>(std::ceil(r.y + r.h)); ++y)
                for (int x = static_cast<int>(r.x); x < static_cast<int>(std::ceil(r.x + r.w)); ++x) {
                    if (x < d.px.x || y < d.px.y || x >= d.px.x + d.px.w || y >= d.px.y + d.px.h) continue;
                    const Rgb bg = FromPixel(d.At(d.before, x, y));
                    const double a = p.color.a;
                    const double lt = Luminance(a * p.color.r + (1 - a) * bg.r, a * p.color.g + (1 - a) * bg.g,
                                                a * p.color.b + (1 - a) * bg.b);
                    double ratio = Ratio(lt, Luminance(bg.r, bg.g, bg.b));
                    if (outline) {
                        // The outline laid over the background right round the letters.
                        const qx::Color e = d.label->effectColor;
                        const double ea = e.a * d.label->finalAlpha();
                        ratio = std::max(ratio, Ratio(lt, Luminance(ea * e.r + (1 - ea) * bg.r, ea * e.g + (1 - ea) * bg.g,
                                                                    ea * e.b + (1 - ea) * bg.b)));
                    }
                    (d.Ink(x, y) ? inkUnder : under).push_back(ratio);
                }
            std::vector<double>& v = inkUnder.size() >= 8 ? inkUnder : under;
            if (v.empty()) continue;
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            const double ratio = v[v.size() / 2];
            if (ratio < need) {
                std::ostringstream s;
                s.precision(2);
                s << "has contrast " << std::fixed << ratio << ":1 against what is behind it (needs " << need
                  << ":1 at size " << size << (bold ? " bold" : "") << ")";
                Fault(d, "contrast", s.str());
                return;
            }
        }
    }

    // Two labels whose letters come within a gap of each other's lines, where the first's
    // letters still show when the second is drawn.
    void Overlaps() {
        for (size_t i = 0; i < labels_.size(); ++i) {
            const Drawn& a = labels_[i];
            if (a.hidden || a.inkCount == 0) continue;
            for (size_t j = i + 1; j < labels_.size(); ++j) {
                const Drawn& b = labels_[j];
                if (b.hidden || b.inkCount == 0 || Empty(Intersect(Grow(a.text, 3, 1), Grow(b.text, 3, 1)))) continue;
                if (Touch(a, b)) {
                    const std::string what = "runs into \"" + b.label->text() + "\" (" + b.path + ")";
                    if (!Excepted(shot_.name, b.path, "overlap")) Fault(a, "overlap", what);
                }
            }
        }
    }

    // Whether a's letters and b's come within a gap of each other on some line of each, with
    // a's still showing when b is drawn: not painted over since, and under no solid widget
    // drawn between them (a box's frame over the screen behind it).
    bool Touch(const Drawn& a, const Drawn& b) const {
        for (RectF la : a.lines)
            for (RectF lb : b.lines) {
                const RectF r = Intersect(Grow(la, 2, 0), Grow(lb, 2, 0));
                if (Empty(r)) continue;
                std::vector<RectF> between;
                for (size_t i = a.order + 1; i < b.order && i < widgets_.size(); ++i) {
                    const WidgetBox& w = widgets_[i];
                    if (dynamic_cast<qx::UILabel*>(w.widget) || w.widget->finalAlpha() < 0.9f) continue;
                    if (!Empty(Intersect(w.rect, r))) between.push_back(w.rect);
                }
                int inkA = 0, inkB = 0, shownA = 0;
                for (int y = static_cast<int>(r.y); y < static_cast<int>(std::ceil(r.y + r.h)); ++y)
                    for (int x = static_cast<int>(r.x); x < static_cast<int>(std::ceil(r.x + r.w)); ++x) {
                        if (b.Ink(x, y)) ++inkB;
                        if (!a.Ink(x, y)) continue;
                        ++inkA;
                        if (x < b.px.x || y < b.px.y || x >= b.px.x + b.px.w || y >= b.px.y + b.px.h) continue;
                        if (Difference(a.At(a.after, x, y), b.At(b.before, x, y)) > kPainted) continue;
                        const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                        const bool under = std::any_of(between.begin(), between.end(), [&](const RectF& w) {
                            return cx >= w.x && cx <= w.x + w.w && cy >= w.y && cy <= w.y + w.h;
                        });
                        if (!under) ++shownA;
                    }
                if (inkA >= 3 && inkB >= 3 && shownA * 2 >= inkA) return true;
            }
        return false;
    }

    static constexpr int kMinFontSize = 16;
    static constexpr float kButtonMargin = 7;
    static constexpr float kEdge = 6;

    const shots::Shot& shot_;
    std::string tag_;
    qx::Renderer* renderer_ = nullptr;
    std::vector<WidgetBox> widgets_;
    std::unordered_map<const qx::UIWidget*, size_t> index_;
    std::vector<Drawn> labels_;
    std::vector<uint32_t> final_;
    std::vector<std::string> faults_;
};

using Case = std::tuple<size_t, TD::LANGUAGE_TYPE>;

class LayoutTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutTest, LabelsFitTheirWidgetsDoNotOverlapAndRead) {
    const auto [index, lang] = GetParam();
    const shots::NamedSet& set = shots::AllSets()[index];
    const std::string scratch =
        (std::filesystem::temp_directory_path() /
         ("qx_layout_" + std::to_string(::getpid()) + "_" + set.name + "_" + TD::LanguageTypeName(lang)))
            .string();
    int screens = 0, labels = 0;
    std::vector<std::string> faults;
    const int failed = set.set(lang, scratch, [&](const shots::Shot& shot) {
        ++screens;
        Checker check(shot, shot.name + "_" + TD::LanguageTypeName(lang));
        for (std::string& f : check.Run()) faults.push_back(std::move(f));
        labels += check.labelsChecked();
        return true;
    });
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    EXPECT_EQ(failed, 0) << "screens that could not be built";
    EXPECT_GT(screens, 0);
    EXPECT_GE(labels, screens);  // every screen shows a label
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Shots, LayoutTest,
                         ::testing::Combine(::testing::Range<size_t>(0, shots::AllSets().size()),
                                            ::testing::ValuesIn(shots::AllLanguages())),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(shots::AllSets()[std::get<0>(info.param)].name) + "_" +
                                    TD::LanguageTypeName(std::get<1>(info.param));
                         });

}  // namespace
