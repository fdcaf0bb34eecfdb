// A boss's figure as data: the shapes the field draws it from, in drawing order, each placed
// and sized in shares of the figure's size around its centre. The field's boss pass reads it
// (run/FieldDrawBosses.cpp); every class's roster row names its figure.
//
// A length is a sum of up to three terms, added in order to the centre's x or y (or to 0 for
// a size); a term is a share k of the size s, taken as (m x s) x k, where m is 1, the side of
// a mirrored group (-1, then 1), the index of a repeated group, the eyes' turn, or the cosine
// or sine of a repeated group's angle. A posed term takes another share while the boss attacks.
#pragma once

#include <array>
#include <span>

namespace bossfig {

enum class By { One, Side, Index, Look, Cos, Sin, Stepped, Sway };

struct Term {
    float idle = 0.0f, attack = 0.0f;  // the share of the size while idle and while attacking
    By by = By::One;
    float step = 0.0f;  // Stepped: the share is idle + index x step; Sway: the idle share swings by sin(index + bob)
};

struct Len {
    std::array<Term, 3> t{};
    int n = 0;
    float floor = 0.0f;  // a width at least this many pixels (0: none)
    constexpr Len() = default;
    constexpr Len(Term a) : t{a}, n(1) {}
    constexpr Len(Term a, Term b) : t{a, b}, n(2) {}
    constexpr Len(Term a, Term b, Term c) : t{a, b, c}, n(3) {}
};

struct Pt {
    Len x, y;
};

// A colour of the figure's paint (or a fixed one at the body's alpha), brightened or darkened by `mul`.
enum class Tone { Body, Accent, Dark, Light, Fixed };
struct Ink {
    Tone tone = Tone::Body;
    float mul = 0.0f;  // 0: as it is
    float r = 0.0f, g = 0.0f, b = 0.0f;
};

enum class Kind {
    Ellipse,    // p[0] the centre, a and b the radii
    Circle,     // p[0] the centre, a the radius
    Poly,       // p[0..np)
    Arc,        // the ellipse p[0], a, b from angle `from` to `to` in n steps, then p[1..np)
    Rect,       // p[0] the top left, a by b
    RoundRect,  // p[0] the top left, a by b, corners of c
    Line,       // p[0] to p[1], a wide
    Eyes,       // at p[0], for a figure of size a (a share of s), `spread` apart
    Mouth,      // at p[0], for a figure of size a
    Arms,       // either side of the centre, lifted while attacking
    Mirror,     // the shapes up to the matching End, once for each side (-1, then 1)
    Repeat,     // the shapes up to the matching End, once for each index from `from` to `to`
    End,
};

enum class Show { Always, Attacking };

struct Shape {
    Kind kind = Kind::End;
    Ink ink{};
    std::array<Pt, 6> p{};
    int np = 0;
    Len a{}, b{}, c{};
    float spread = 0.0f;
    int n = 0;
    float from = 0.0f, to = 0.0f;  // Arc: its angles; Repeat: the first and last index
    float angle0 = 0.0f, angleStep = 0.0f;  // Repeat: the angle of each index, for Cos and Sin terms
    Show show = Show::Always;
};

using Figure = std::span<const Shape>;

}  // namespace bossfig
