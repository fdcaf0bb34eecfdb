// What a player can tell from a screen's picture: every button shown says what it does (a word
// on a visible label, or a drawn icon, above the button's own background), and every slider
// shown has a knob. Screen tests walk their screens with these and list what falls short.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/markup.h"
#include "engine/ui/progress.h"
#include "engine/ui/sprite.h"

namespace uicheck {

// "Root/Panel/Button" for a message.
inline std::string PathOf(const qx::Object* o) {
    std::string p = o ? o->name() : "";
    for (const qx::Object* a = o ? o->parent() : nullptr; a; a = a->parent()) p = a->name() + "/" + p;
    return p;
}

// A text that names something: two letters or digits, a count ("+1", "x3"), or one letter of a
// script beyond ASCII (a CJK word can be one character). A lone mark (">", "H", "~", "<>", "1")
// says nothing.
inline bool SaysSomething(const std::string& markup) {
    const std::string text = qx::StripMarkup(markup);
    int alnum = 0, digits = 0, marks = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xE0) return true;  // a three- or four-byte letter: Hangul, kana, ideographs
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0) ++alnum;
        if (c >= '0' && c <= '9') ++digits;
        if (c == '+' || c == 'x' || c == '%') ++marks;
    }
    return alnum >= 2 || (digits > 0 && marks > 0);
}

// A sprite that pictures something rather than fills a shape: a symbol or an inner shape on
// it, or a shape that reads as a symbol by itself (an arrow, a star, a cross). Letters on a
// badge ("AD", "P") are neither a picture nor a label.
inline bool IsIcon(const qx::UISprite& s) {
    const qx::SpriteDef* d = s.def();
    if (!d || d->placeholder) return false;
    if (d->inner) return true;
    for (char c : d->glyph) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (std::ispunct(u) && c != '.')) return true;  // a symbol, not a letter
    }
    return d->shape == qx::Shape::Triangle || d->shape == qx::Shape::Star || d->shape == qx::Shape::Cross;
}

inline bool Shown(const qx::UIWidget* w) { return w && w->isVisible() && w->object()->activeInHierarchy(); }

inline void Widgets(qx::Object* o, std::vector<qx::UIWidget*>& out) {
    if (!o->activeSelf()) return;
    for (qx::UIWidget* w : o->GetComponents<qx::UIWidget>()) out.push_back(w);
    for (qx::Object* c : o->children()) Widgets(c, out);
}

inline bool IsButton(qx::Object* o) {
    if (o->GetComponent<qx::UISlider>()) return false;
    if (auto* l = o->GetComponent<qx::UIEventListener>(); l && l->isActiveAndEnabled() && (l->onClick || l->onPress))
        return true;
    if (auto* b = o->GetComponent<qx::UIButton>(); b && b->isActiveAndEnabled() && (!b->onClick.empty() || b->onPress))
        return true;
    return false;
}

// What a button shows: nothing at all (an invisible touch area, not a button a player sees),
// a bare shape, or something that says what it does.
enum class Look { Nothing, Bare, Says };

// The button's rectangle in UI units: its own widget's, else its touch area's.
inline bool RectOf(qx::Object* button, qx::Vec2& lo, qx::Vec2& hi) {
    std::array<qx::Vec2, 4> c;
    if (auto* w = button->GetComponent<qx::UIWidget>()) {
        c = w->uiCorners();
    } else if (auto* h = button->GetComponent<qx::UIHitArea>()) {
        const qx::Affine2 m = qx::UIRoot::ToUi(button);
        const qx::Vec2 half = h->size * 0.5f;
        c = {m.apply(h->center - half), m.apply(h->center + qx::Vec2{-half.x, half.y}), m.apply(h->center + half),
             m.apply(h->center + qx::Vec2{half.x, -half.y})};
    } else {
        return false;
    }
    lo = hi = c[0];
    for (const qx::Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return true;
}

inline Look LookOf(qx::Object* button) {
    std::vector<qx::UIWidget*> ws;
    Widgets(button, ws);
    const size_t own = ws.size();
    // What stands on the button from beside it: a sibling's label or icon drawn inside it.
    qx::Vec2 lo, hi;
    if (button->parent() && RectOf(button, lo, hi))
        for (qx::Object* sib : button->parent()->children())
            if (sib != button) Widgets(sib, ws);
    const qx::UIWidget* back = nullptr;  // the button's own background: on it, else the first sprite
    for (size_t i = 0; i < own; ++i)
        if (Shown(ws[i]) && dynamic_cast<qx::UISprite*>(ws[i]) && (!back || ws[i]->object() == button)) {
            back = ws[i];
            if (ws[i]->object() == button) break;
        }
    bool any = false;
    for (size_t i = 0; i < ws.size(); ++i) {
        qx::UIWidget* w = ws[i];
        if (!Shown(w)) continue;
        if (i >= own) {
            const auto c = w->uiCorners();
            const qx::Vec2 mid = (c[0] + c[2]) * 0.5f;
            if (mid.x < lo.x || mid.x > hi.x || mid.y < lo.y || mid.y > hi.y) continue;
        } else {
            any = true;
        }
        const bool above = !back || w == back || back->drawKey() < w->drawKey();
        if (auto* l = dynamic_cast<qx::UILabel*>(w)) {
            if (above && SaysSomething(l->text())) return Look::Says;
        } else if (auto* sp = dynamic_cast<qx::UISprite*>(w)) {
            if (above && IsIcon(*sp)) return Look::Says;
        } else if (above) {
            return Look::Says;  // a widget that draws a picture of its own (a figure)
        }
    }
    return any ? Look::Bare : Look::Nothing;
}

// A sprite of the button rows ("btn_blue" …): what a player takes for a button, tappable or not.
inline bool LooksLikeAButton(qx::Object* o) {
    for (qx::UISprite* s : o->GetComponents<qx::UISprite>())
        if (Shown(s) && s->spriteName().rfind("btn_", 0) == 0 && s->spriteName() != "btn_close") return true;
    return false;
}

// The buttons shown on the screen (what takes a tap, and what is drawn as a button) whose
// picture says nothing about what they do; `seen` counts the buttons shown.
inline std::vector<std::string> BareButtons(qx::Scene& scene, int* seen = nullptr) {
    std::vector<std::string> out;
    std::vector<qx::Object*> buttons;
    for (qx::UIHitArea* h : scene.FindObjectsOfType<qx::UIHitArea>())
        if (h->isActiveAndEnabled() && !h->fullScreen && IsButton(h->object())) buttons.push_back(h->object());
    auto insideAButton = [&](qx::Object* o) {
        for (qx::Object* a = o; a; a = a->parent())
            if (std::find(buttons.begin(), buttons.end(), a) != buttons.end()) return true;
        return false;
    };
    // The button shapes that take no tap (a worn mark, a price plate), unless they are a part
    // of a button, whose own picture they are.
    for (qx::UISprite* s : scene.FindObjectsOfType<qx::UISprite>())
        if (LooksLikeAButton(s->object()) && !insideAButton(s->object())) buttons.push_back(s->object());
    for (qx::Object* o : buttons) {
        const Look look = LookOf(o);
        if (look != Look::Nothing && seen) ++*seen;
        if (look == Look::Bare) out.push_back(PathOf(o));
    }
    return out;
}

// The sliders shown whose knob is missing or not drawn.
inline std::vector<std::string> KnoblessSliders(qx::Scene& scene) {
    std::vector<std::string> out;
    for (qx::UISlider* s : scene.FindObjectsOfType<qx::UISlider>()) {
        if (!s->isActiveAndEnabled()) continue;
        qx::Object* t = s->thumb.get();
        bool drawn = false;
        if (t && t->activeInHierarchy()) {
            std::vector<qx::UIWidget*> ws;
            Widgets(t, ws);
            for (qx::UIWidget* w : ws) drawn = drawn || (Shown(w) && w->width() >= 16 && w->height() >= 16);
        }
        if (!drawn) out.push_back(PathOf(s->object()));
    }
    return out;
}

// A failure for each button shown that says nothing and each slider shown without its knob;
// a screen with nothing to press did not open.
inline void ExpectEverythingSaysWhatItDoes(qx::Scene& scene, const char* screenName) {
    SCOPED_TRACE(screenName);
    int seen = 0;
    for (const std::string& b : BareButtons(scene, &seen)) ADD_FAILURE() << "bare button " << b;
    for (const std::string& s : KnoblessSliders(scene)) ADD_FAILURE() << "slider without a knob " << s;
    EXPECT_GT(seen, 0) << "nothing to press: the screen did not open";
}

}  // namespace uicheck
