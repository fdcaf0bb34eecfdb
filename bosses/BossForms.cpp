/*
 * Holds the boss roster as constant data: one row per BossClass with its settings, its figure and,
 * for some classes, a function that attaches a component of its own. The small constexpr builders
 * at the top turn shares of the figure's size into terms, lengths and shapes, and each figure is
 * an array of those shapes, listed back to front. The rows point at these arrays, and a
 * compile-time check ties each row's position to its class number. The lookups at the end read
 * that table by class, by name or as a whole, and AddBoss uses a row to choose the component to
 * attach. Nothing here changes at run time.
 */
#include "bosses/BossForms.h"

#include <array>
#include <initializer_list>

#include "bosses/SC_Boss.h"
#include "bosses/SC_BossRevival.h"
#include "bosses/SC_Boss_005.h"
#include "bosses/SC_Boss_006.h"
#include "bosses/SC_Boss_007.h"
#include "bosses/SC_Boss_009.h"
#include "bosses/SC_Boss_New_003.h"
#include "bosses/SC_Boss_New_009.h"
#include "bosses/SC_Boss_New_010.h"
#include "bosses/SC_Boss_New_012.h"
#include "bosses/SC_Boss_New_013.h"

namespace {

// ---- writing a figure -----------------------------------------------------------------------

using namespace bossfig;

// Terms: a share of the size; of the side; of the index; of the eyes' turn; of the repeat's
// angle's cosine or sine; a share stepped by the index; a share swinging with the breath.
constexpr Term S(float k) { return {k, k, By::One}; }
// Posed share: S(0.05f, -0.35f) on a figure of size 100 is 5 pixels below the centre while idle
// and 35 above it while attacking. The one-argument form stores the same share twice, so the point
// holds still.
constexpr Term S(float idle, float attack) { return {idle, attack, By::One}; }
// Sd(0.44f) gives -0.44 of the size on a mirrored group's first pass and 0.44 on its second, so
// one shape serves both sides. It belongs between Mirror() and its End().
constexpr Term Sd(float k) { return {k, k, By::Side}; }
constexpr Term Sd(float idle, float attack) { return {idle, attack, By::Side}; }
// Multiplies the share by the index, so index 0 stays on the centre: Ix(0.16f) over -2 to 2 gives
// -0.32, -0.16, 0, 0.16 and 0.32.
constexpr Term Ix(float k) { return {k, k, By::Index}; }
constexpr Term Lk(float k) { return {k, k, By::Look}; }
constexpr Term Cs(float k) { return {k, k, By::Cos}; }
constexpr Term Sn(float k) { return {k, k, By::Sin}; }
// Unlike Ix, it starts from a base share: Stp(0.35f, 0.1f) over -1 to 1 gives 0.25, 0.35 and 0.45.
constexpr Term Stp(float k, float step) { return {k, k, By::Stepped, step}; }
// The index is part of the sine's argument, so neighbours in a repeated group swing one radian
// apart instead of in step. Only the idle share swings.
constexpr Term Sw(float idle, float attack) { return {idle, attack, By::Sway}; }
// Keeps thin lines visible on small figures: W(1.5f, S(0.015f)) is 1.5 pixels wide up to size 100
// and grows with the size beyond that.
constexpr Len W(float floor, Term t) {
    Len l(t);
    l.floor = floor;
    return l;
}
// It has no terms at all, so the sum adds nothing to the centre.
constexpr Len C0{};  // the centre's own x or y

// A `mul` of 0 means the paint's colour unchanged, not black. Below 1 darkens it and above 1
// brightens it, as in Body(0.8f) for a wing behind the body and Body(1.35f) for a belly.
constexpr Ink Body(float mul = 0.0f) { return {Tone::Body, mul}; }
constexpr Ink Accent(float mul = 0.0f) { return {Tone::Accent, mul}; }
constexpr Ink Dark() { return {Tone::Dark}; }
constexpr Ink Light() { return {Tone::Light}; }
// The 0.0f fills `mul`, which comes before the colour in Ink; without it `r` would land in `mul`
// and the other components would shift by one.
constexpr Ink Fixed(float r, float g, float b) { return {Tone::Fixed, 0.0f, r, g, b}; }

// Copies the points in order and counts them in `np`; the builders that place points all go
// through here. A shape has room for six, and as the figures are constexpr, a seventh point stops
// the build instead of writing past the array.
constexpr Shape Points(Kind k, Ink i, std::initializer_list<Pt> pts) {
    Shape s{k, i};
    for (const Pt& p : pts) s.p[static_cast<size_t>(s.np++)] = p;
    return s;
}
constexpr Shape Poly(Ink i, std::initializer_list<Pt> pts) { return Points(Kind::Poly, i, pts); }
constexpr Shape Ellipse(Pt c, Len rx, Len ry, Ink i) {
    Shape s = Points(Kind::Ellipse, i, {c});
    s.a = rx, s.b = ry;
    return s;
}
constexpr Shape Circle(Pt c, Len r, Ink i) {
    Shape s = Points(Kind::Circle, i, {c});
    s.a = r;
    return s;
}
// Part of an ellipse from angle `from` to `to` in n steps, closed through `extra`.
constexpr Shape Arc(Pt c, Len rx, Len ry, int n, float from, float to, Ink i, std::initializer_list<Pt> extra = {}) {
    // Points leaves the centre in p[0] and `np` at 1, so the extra points follow from p[1]. That
    // leaves room for five of them.
    Shape s = Points(Kind::Arc, i, {c});
    for (const Pt& p : extra) s.p[static_cast<size_t>(s.np++)] = p;
    s.a = rx, s.b = ry, s.n = n, s.from = from, s.to = to;
    return s;
}
constexpr Shape Rect(Pt tl, Len w, Len h, Ink i) {
    Shape s = Points(Kind::Rect, i, {tl});
    s.a = w, s.b = h;
    return s;
}
// Starts as a plain Rect for the corner and the two sizes, then changes the kind, so both place
// their top left corner the same way.
constexpr Shape RoundRect(Pt tl, Len w, Len h, Len radius, Ink i) {
    Shape s = Rect(tl, w, h, i);
    s.kind = Kind::RoundRect;
    s.c = radius;
    return s;
}
constexpr Shape Line(Pt a, Pt b, Len w, Ink i) {
    Shape s = Points(Kind::Line, i, {a, b});
    s.a = w;
    return s;
}
// `size` is wrapped in S, so eyes keep the same size in both poses. `spread` stays a bare number
// because it is a plain float in Shape, not a length with terms. No ink is chosen here.
constexpr Shape Eyes(Pt c, float size, float spread) {
    Shape s = Points(Kind::Eyes, {}, {c});
    s.a = S(size), s.spread = spread;
    return s;
}
constexpr Shape Mouth(Pt c, float size) {
    Shape s = Points(Kind::Mouth, {}, {c});
    s.a = S(size);
    return s;
}
// Takes no points or sizes: only the ink is set, and `np` stays 0.
constexpr Shape Arms(Ink i) { return {Kind::Arms, i}; }
// Opens a group that its own End() must close. `show` sits on the opener, so Show::Attacking
// covers the group without marking each shape inside it.
constexpr Shape Mirror(Show show = Show::Always) {
    Shape s{Kind::Mirror};
    s.show = show;
    return s;
}
// Both ends are included, so Repeat(-3, 3) draws its group seven times. The indexes are stored as
// floats because `from` and `to` are the fields an Arc uses for its angles. The angles matter only
// to Cs and Sn terms.
constexpr Shape Repeat(int from, int to, float angle0 = 0.0f, float angleStep = 0.0f) {
    Shape s{Kind::Repeat};
    s.from = static_cast<float>(from), s.to = static_cast<float>(to), s.angle0 = angle0, s.angleStep = angleStep;
    return s;
}
// Closes the nearest open group. Groups nest, as in the cat's whiskers, where a Repeat inside a
// Mirror needs two of these in a row.
constexpr Shape End() { return {Kind::End}; }
// Works on a copy of one shape and returns it. To limit a whole group to the attack, pass
// Show::Attacking to Mirror instead.
constexpr Shape WhenAttacking(Shape s) {
    s.show = Show::Attacking;
    return s;
}
constexpr Pt Mid{C0, C0};
// Half a turn and a full turn in radians, used as end angles for arcs: kHalf gives a dome, kFull a
// closed ellipse.
constexpr float kHalf = 3.14159f, kFull = 6.2831853f;

// ---- the figures ----------------------------------------------------------------------------

constexpr Shape kCat[] = {
    Line({S(0.35f), S(0.3f)}, {S(0.7f), S(-0.1f)}, S(0.09f), Body(0.85f)),
    Arms(Body(0.9f)),
    Mirror(),
    Poly(Body(), {{Sd(0.44f), S(-0.2f)}, {Sd(0.38f), S(-0.66f)}, {Sd(0.1f), S(-0.4f)}}),
    Poly(Accent(), {{Sd(0.36f), S(-0.3f)}, {Sd(0.34f), S(-0.55f)}, {Sd(0.18f), S(-0.4f)}}),
    End(),
    Circle(Mid, S(0.46f), Body()),
    Ellipse({C0, S(0.14f)}, S(0.24f), S(0.16f), Accent()),
    Eyes({C0, S(-0.1f)}, 1.0f, 0.19f),
    Mirror(),
    Repeat(0, 1),
    Line({Sd(0.14f), Stp(0.1f, 0.06f)}, {Sd(0.4f), Stp(0.06f, 0.1f)}, W(1.5f, S(0.015f)), Dark()),
    End(),
    End(),
    Mouth({C0, S(0.2f)}, 1.0f),
};

constexpr Shape kBird[] = {
    Mirror(),
    Poly(Body(0.8f), {{Sd(0.3f), S(-0.05f)}, {Sd(0.78f), S(0.05f, -0.35f)}, {Sd(0.3f), S(0.3f)}}),
    End(),
    Ellipse(Mid, S(0.4f), S(0.45f), Body()),
    Ellipse({C0, S(0.15f)}, S(0.26f), S(0.24f), Light()),
    Poly(Accent(), {{S(-0.08f), S(-0.42f)}, {C0, S(-0.68f)}, {S(0.1f), S(-0.42f)}}),
    Eyes({C0, S(-0.15f)}, 1.0f, 0.16f),
    Poly(Accent(), {{S(-0.1f), S(-0.03f)}, {C0, {S(0.12f), S(0.0f, 0.08f)}}, {S(0.1f), S(-0.03f)}}),
};

// The eyes repeat the discs' numbers, 0.15 to the side and 0.17 up, so they sit on the discs;
// change both together. The wing tips and the beak's lower point are the parts that move on
// attack.
constexpr Shape kOwl[] = {
    Mirror(),
    Poly(Body(0.75f), {{Sd(0.32f), S(-0.1f)}, {Sd(0.7f), S(0.1f, -0.3f)}, {Sd(0.36f), S(0.38f)}}),
    Poly(Body(), {{Sd(0.16f), S(-0.4f)}, {Sd(0.32f), S(-0.68f)}, {Sd(0.36f), S(-0.34f)}}),
    End(),
    Ellipse({C0, S(0.02f)}, S(0.4f), S(0.46f), Body()),
    Ellipse({C0, S(0.2f)}, S(0.26f), S(0.24f), Body(1.35f)),
    Mirror(),
    Circle({Sd(0.15f), S(-0.17f)}, S(0.14f), Accent()),
    End(),
    Eyes({C0, S(-0.17f)}, 1.0f, 0.15f),
    Poly(Dark(), {{S(-0.05f), S(-0.06f)}, {S(0.05f), S(-0.06f)}, {C0, S(0.04f, 0.1f)}}),
};

// The grey triangle's three points share the posed term S(0.3f, -0.25f), so it rises as one piece
// by 0.55 of the size. Each tooth is placed by its left edge, so the unmirrored S(-0.05f) pulls it
// back by half its width: the teeth span -0.105 to -0.005 and 0.005 to 0.105. Mirroring that term
// too would push them off balance.
constexpr Shape kBeaver[] = {
    Arc({S(0.45f), S(0.35f)}, S(0.32f), S(0.14f), 20, 0.0f, kFull, Body(0.55f)),
    Repeat(-1, 1),
    Line({Stp(0.35f, 0.1f), S(0.25f)}, {Stp(0.35f, 0.1f), S(0.45f)}, W(1.5f, S(0.015f)), Body(0.35f)),
    End(),
    Arms(Body(0.85f)),
    Poly(Fixed(0.75f, 0.78f, 0.82f), {{{S(-0.62f), S(-0.1f)}, {S(0.3f, -0.25f), S(-0.05f)}},
                                      {{S(-0.62f), S(0.02f)}, {S(0.3f, -0.25f), S(-0.3f)}},
                                      {{S(-0.62f), S(0.12f)}, {S(0.3f, -0.25f), S(-0.05f)}}}),
    Ellipse({C0, S(0.05f)}, S(0.42f), S(0.46f), Body()),
    Ellipse({C0, S(0.18f)}, S(0.24f), S(0.22f), Body(1.3f)),
    Eyes({C0, S(-0.12f)}, 1.0f, 0.17f),
    Circle({C0, S(0.02f)}, S(0.06f), Dark()),
    Mirror(),
    Rect({{Sd(0.055f), S(-0.05f)}, S(0.1f)}, S(0.1f), S(0.12f, 0.16f), Light()),
    End(),
    Arc({C0, S(-0.32f)}, S(0.36f), S(0.26f), 20, 0.0f, kHalf, Accent()),
    Rect({S(-0.46f), S(-0.35f)}, S(0.92f), S(0.07f), Accent(0.8f)),
};

// The lamps add a Lk term to their side, so both shift the same way when the eyes turn. The
// mouth's three slots start at Ix(0.14f) less half their 0.08 width, which centres them on -0.14,
// 0 and 0.14. Their tops are fixed, so they open downwards, from 0.07 to 0.16.
constexpr Shape kRobot[] = {
    Arms(Body(0.75f)),
    RoundRect({S(-0.42f), S(-0.4f)}, S(0.84f), S(0.8f), S(0.1f), Body()),
    Line({C0, S(-0.4f)}, {C0, S(-0.62f)}, S(0.04f), Body(0.6f)),
    Circle({C0, S(-0.64f)}, S(0.07f), Accent()),
    RoundRect({S(-0.32f), S(-0.26f)}, S(0.64f), S(0.22f), S(0.05f), Dark()),
    Mirror(),
    Circle({{Sd(0.14f), Lk(0.04f)}, S(-0.15f)}, S(0.06f), Accent()),
    End(),
    Repeat(-1, 1),
    Rect({{Ix(0.14f), S(-0.04f)}, S(0.12f)}, S(0.08f), S(0.07f, 0.16f), Dark()),
    End(),
    Mirror(),
    Circle({Sd(0.34f), S(0.32f)}, S(0.035f), Light()),
    End(),
};

// The attack share works out as -(0.55 + 0.2) = -0.75, so the upper wing tips lift from 0.55 to
// 0.75 above the centre. The body and head are drawn after the wings and hide their inner corners.
constexpr Shape kMoth[] = {
    Mirror(),
    Poly(Body(), {{Sd(0.08f), S(-0.1f)}, {Sd(0.7f), S(-0.55f, -(0.55f - -0.2f))}, {Sd(0.6f), S(0.05f)}}),
    Poly(Body(0.8f), {{Sd(0.08f), S(0.05f)}, {Sd(0.5f), S(0.2f)}, {Sd(0.3f), S(0.5f)}}),
    Circle({Sd(0.42f), S(-0.25f)}, S(0.09f), Accent()),
    Line({Sd(0.05f), S(-0.35f)}, {Sd(0.2f), S(-0.6f)}, S(0.025f), Dark()),
    End(),
    Ellipse({C0, S(0.05f)}, S(0.13f), S(0.4f), Accent(0.7f)),
    Circle({C0, S(-0.3f)}, S(0.16f), Accent(0.8f)),
    Eyes({C0, S(-0.3f)}, 0.7f, 0.12f),
};

// A round nurse-jelly: a domed cap with a cross, trailing tendrils that curl up to attack.
constexpr Shape kMedic[] = {
    Repeat(-2, 2),
    Line({Ix(0.16f), S(0.1f)}, {{Ix(0.16f), Sw(0.06f, -0.1f)}, S(0.55f)}, S(0.06f), Body(0.8f)),
    Circle({{Ix(0.16f), Sw(0.06f, -0.1f)}, S(0.55f)}, S(0.05f), Accent()),
    End(),
    Arc({C0, S(0.1f)}, S(0.5f), S(0.55f), 24, 0.0f, kHalf, Body()),
    Ellipse({C0, S(0.1f)}, S(0.5f), S(0.08f), Body(0.8f)),
    Rect({S(-0.05f), S(-0.42f)}, S(0.1f), S(0.26f), Light()),
    Rect({S(-0.13f), S(-0.34f)}, S(0.26f), S(0.1f), Light()),
    Eyes({C0, S(-0.04f)}, 1.0f, 0.2f),
    Mouth({C0, S(0.04f)}, 0.7f),
};

// The bill's second radius grows from 0.06 to 0.06 + 0.07 = 0.13 on attack, and being a radius it
// opens both up and down. The cap's crown ends at -0.72 + 0.18 = -0.54, just below the brim's top
// at -0.56, so no gap shows between them.
constexpr Shape kDuck[] = {
    Arms(Body(0.85f)),
    Ellipse({C0, S(0.12f)}, S(0.45f), S(0.34f), Body()),
    Circle({C0, S(-0.25f)}, S(0.28f), Body()),
    Eyes({C0, S(-0.32f)}, 1.0f, 0.12f),
    Ellipse({C0, S(-0.16f)}, S(0.2f), {S(0.06f), S(0.0f, 0.07f)}, Accent()),
    Rect({S(-0.3f), S(-0.56f)}, S(0.6f), S(0.07f), Dark()),  // a sailor's cap brim
    RoundRect({S(-0.2f), S(-0.72f)}, S(0.4f), S(0.18f), S(0.05f), Light()),
};

// A masked brawler: broad shoulders, a belt, fists up when it attacks.
constexpr Shape kWrestler[] = {
    Mirror(),
    Line({Sd(0.4f), S(-0.05f)}, {Sd(0.62f, 0.4f), S(0.25f, -0.38f)}, S(0.16f), Body(0.9f)),
    Circle({Sd(0.62f, 0.4f), S(0.25f, -0.38f)}, S(0.13f), Accent()),
    End(),
    RoundRect({S(-0.46f), S(-0.2f)}, S(0.92f), S(0.62f), S(0.18f), Body()),
    Rect({S(-0.46f), S(0.22f)}, S(0.92f), S(0.1f), Accent()),
    Circle({C0, S(0.27f)}, S(0.08f), Fixed(1.0f, 0.85f, 0.25f)),
    Circle({C0, S(-0.32f)}, S(0.27f), Accent()),  // the mask
    Mirror(),
    Poly(Light(), {{Sd(0.04f), S(-0.4f)}, {Sd(0.22f), S(-0.44f)}, {Sd(0.18f), S(-0.28f)}}),
    End(),
    Eyes({C0, S(-0.36f)}, 0.8f, 0.16f),
    Mouth({C0, S(-0.18f)}, 0.8f),
};

// A crab with two great claws, the rake: they swing out to the sides as it winds up.
constexpr Term kClawX = Sd(0.62f, 0.9f), kClawY = S(-0.55f, -0.2f);
constexpr Shape kCrab[] = {
    Mirror(),
    Repeat(0, 2),
    Line({Sd(0.3f), Stp(0.1f, 0.1f)}, {Sd(0.62f), Stp(0.3f, 0.12f)}, S(0.05f), Body(0.75f)),
    End(),
    Line({Sd(0.3f), C0}, {Sd(0.55f), S(-0.2f)}, S(0.1f), Body(0.9f)),
    Line({Sd(0.55f), S(-0.2f)}, {kClawX, kClawY}, S(0.1f), Body(0.9f)),
    Circle({kClawX, kClawY}, S(0.17f), Accent()),
    Poly(Dark(), {{kClawX, kClawY}, {{kClawX, Sd(0.22f)}, {kClawY, S(-0.14f)}}, {{kClawX, Sd(0.08f)}, {kClawY, S(0.04f)}}}),
    End(),
    Ellipse({C0, S(0.08f)}, S(0.46f), S(0.3f), Body()),
    Mirror(),
    Line({Sd(0.14f), S(-0.14f)}, {Sd(0.18f), S(-0.34f)}, S(0.04f), Body(0.8f)),
    Circle({Sd(0.18f), S(-0.36f)}, S(0.08f), Light()),
    Circle({{Sd(0.18f), Lk(0.03f)}, S(-0.36f)}, S(0.04f), Dark()),
    End(),
    Mouth({C0, S(0.12f)}, 0.8f),
};

// The hood's arc ends on the left after half a turn, so the lower left corner comes first in the
// extra points; swapped, the outline would cross itself. The tongue shows only during an attack:
// its stem is a single marked shape, and its two forks take the mark from their group.
constexpr Shape kCobra[] = {
    Arc({C0, S(-0.05f)}, S(0.55f), S(0.5f), 24, 0.0f, kHalf, Body(), {{S(-0.3f), S(0.45f)}, {S(0.3f), S(0.45f)}}),
    Poly(Accent(), {{C0, S(-0.05f)}, {S(-0.12f), S(0.15f)}, {C0, S(0.35f)}, {S(0.12f), S(0.15f)}}),
    Ellipse({C0, S(-0.3f)}, S(0.22f), S(0.18f), Body(1.15f)),
    Eyes({C0, S(-0.34f)}, 1.0f, 0.1f),
    WhenAttacking(Line({C0, S(-0.16f)}, {C0, S(-0.02f)}, S(0.025f), Fixed(0.9f, 0.1f, 0.2f))),
    Mirror(Show::Attacking),
    Line({C0, S(-0.02f)}, {Sd(0.04f), S(0.04f)}, S(0.02f), Fixed(0.9f, 0.1f, 0.2f)),
    End(),
};

// The patch uses S, not Sd, and sits outside any mirrored group, so it covers one side only. It
// repeats the eyes' 0.18 and -0.08 and must come after them to lie on top.
constexpr Shape kCaptain[] = {
    Arms(Body(0.8f)),
    Circle(Mid, S(0.46f), Body()),
    Poly(Accent(), {{S(-0.55f), S(-0.32f)}, {S(0.55f), S(-0.32f)}, {S(0.3f), S(-0.7f)}, {C0, S(-0.55f)}, {S(-0.3f), S(-0.7f)}}),
    Circle({C0, S(-0.48f)}, S(0.06f), Light()),
    Eyes({C0, S(-0.08f)}, 1.0f, 0.18f),
    Circle({S(0.18f), S(-0.08f)}, S(0.11f), Dark()),  // the eyepatch
    Line({S(-0.35f), S(-0.22f)}, {S(0.35f), S(0.02f)}, S(0.025f), Dark()),
    Mouth({C0, S(0.22f)}, 1.0f),
};

// Each tail's line and its tip use the same Cs and Sn terms, so the tip stays on the end of the
// line. At an angle of 1.5708 the cosine is about 0 and the sine 1, which puts the tip straight up
// at 0.2 - 0.7 = -0.5.
constexpr Shape kFox[] = {
    Repeat(-2, 2, 1.5708f, 0.38f),  // a fan of tails behind it
    Line({C0, S(0.2f)}, {Cs(0.8f), {S(0.2f), Sn(-0.7f)}}, S(0.16f), Body(0.9f)),
    Circle({Cs(0.8f), {S(0.2f), Sn(-0.7f)}}, S(0.09f), Accent()),
    End(),
    Poly(Body(), {{S(-0.45f), S(-0.25f)}, {S(0.45f), S(-0.25f)}, {C0, S(0.42f)}}),
    Mirror(),
    Poly(Body(), {{Sd(0.42f), S(-0.22f)}, {Sd(0.36f), S(-0.66f)}, {Sd(0.14f), S(-0.25f)}}),
    End(),
    Poly(Accent(), {{S(-0.2f), S(0.05f)}, {S(0.2f), S(0.05f)}, {C0, S(0.42f)}}),
    Eyes({C0, S(-0.08f)}, 1.0f, 0.18f),
    Circle({C0, S(0.38f)}, S(0.05f), Dark()),
};

// The ears are drawn before the head, which hides their lower parts. The scar comes after the eyes
// so it crosses one of them, and its plain S terms keep it to that side.
constexpr Shape kBear[] = {
    Arms(Body(0.85f)),
    Mirror(),
    Circle({Sd(0.32f), S(-0.4f)}, S(0.14f), Body()),
    Circle({Sd(0.32f), S(-0.4f)}, S(0.07f), Accent()),
    End(),
    Circle(Mid, S(0.48f), Body()),
    Ellipse({C0, S(0.12f)}, S(0.2f), S(0.15f), Accent()),
    Circle({C0, S(0.06f)}, S(0.05f), Dark()),
    Eyes({C0, S(-0.12f)}, 1.0f, 0.2f),
    Mouth({C0, S(0.2f)}, 1.0f),
    Line({S(0.12f), S(-0.26f)}, {S(0.3f), S(-0.02f)}, S(0.03f), Body(0.5f)),  // scars across one eye
};

// A hawk in a scope visor: broad wings, hooked beak, talons forward to fire.
constexpr Shape kHawk[] = {
    Mirror(),
    Poly(Body(0.8f), {{Sd(0.25f), S(-0.1f)}, {Sd(0.85f), S(-0.05f, -0.4f)}, {Sd(0.7f), S(0.15f)}, {Sd(0.3f), S(0.3f)}}),
    End(),
    Ellipse(Mid, S(0.34f), S(0.46f), Body()),
    Ellipse({C0, S(0.15f)}, S(0.2f), S(0.25f), Body(1.4f)),
    RoundRect({S(-0.26f), S(-0.28f)}, S(0.52f), S(0.14f), S(0.05f), Dark()),
    Mirror(),
    Circle({Sd(0.12f), S(-0.21f)}, S(0.05f), Fixed(1.0f, 0.2f, 0.15f)),
    End(),
    Poly(Accent(), {{S(-0.07f), S(-0.1f)}, {S(0.07f), S(-0.1f)}, {S(0.02f), S(0.08f)}}),
};

// A shark standing tall: dorsal fin, side fins, a toothy grin that opens to fire.
constexpr Term kGrin = S(-0.04f, -0.1f);
// The teeth hang from the upper lip: the mouth's centre is at 0.1 and kGrin is the negative of its
// height radius, so their roots move from 0.06 to 0 as the mouth opens. Change that radius and
// kGrin together. A tooth's point uses three terms, the most a length can hold.
constexpr Shape kShark[] = {
    Poly(Body(0.8f), {{S(-0.1f), S(-0.42f)}, {S(0.05f), S(-0.78f)}, {S(0.18f), S(-0.4f)}}),
    Mirror(),
    Poly(Body(0.85f), {{Sd(0.36f), C0}, {Sd(0.72f), S(0.25f, -0.2f)}, {Sd(0.34f), S(0.2f)}}),
    End(),
    Ellipse(Mid, S(0.42f), S(0.5f), Body()),
    Ellipse({C0, S(0.15f)}, S(0.28f), S(0.3f), Accent()),
    Eyes({C0, S(-0.2f)}, 1.0f, 0.2f),
    Ellipse({C0, S(0.1f)}, S(0.22f), S(0.04f, 0.1f), Dark()),
    Repeat(-3, 3),
    Poly(Light(), {{{Ix(0.06f), S(-0.025f)}, {S(0.1f), kGrin}},
                   {Ix(0.06f), {S(0.1f), kGrin, S(0.05f)}},
                   {{Ix(0.06f), S(0.025f)}, {S(0.1f), kGrin}}}),
    End(),
};

// A turtle knight: a domed, plated shell, a helmeted head and stubby arms.
constexpr Shape kTurtle[] = {
    Arms(Body(0.9f)),
    Arc({C0, S(0.2f)}, S(0.52f), S(0.55f), 24, 0.0f, kHalf, Accent()),
    Repeat(-1, 1),
    Circle({Ix(0.22f), S(-0.02f)}, S(0.09f), Accent(0.7f)),
    End(),
    Circle({C0, S(-0.22f)}, S(0.1f), Accent(0.7f)),
    Rect({S(-0.52f), S(0.18f)}, S(1.04f), S(0.08f), Accent(0.6f)),
    Circle({C0, S(0.42f)}, S(0.2f), Body()),
    Eyes({C0, S(0.4f)}, 0.7f, 0.14f),
    Rect({S(-0.2f), S(0.26f)}, S(0.4f), S(0.07f), Fixed(0.75f, 0.78f, 0.82f)),
};

// A bulldog in a spiked collar: heavy jowls, an underbite, ears flopped down.
constexpr Shape kBulldog[] = {
    Arms(Body(0.85f)),
    Mirror(),
    Poly(Body(0.6f), {{Sd(0.3f), S(-0.38f)}, {Sd(0.56f), S(-0.3f)}, {Sd(0.44f), S(-0.08f)}}),
    End(),
    Ellipse(Mid, S(0.48f), S(0.42f), Body()),
    Ellipse({C0, S(0.16f)}, S(0.34f), S(0.2f), Body(1.25f)),
    Circle({C0, S(0.02f)}, S(0.07f), Dark()),
    Eyes({C0, S(-0.14f)}, 1.0f, 0.18f),
    Ellipse({C0, S(0.22f)}, S(0.16f), S(0.05f, 0.1f), Dark()),
    Mirror(),
    Poly(Light(), {{Sd(0.1f), S(0.2f)}, {Sd(0.06f), S(0.1f)}, {Sd(0.14f), S(0.2f)}}),
    End(),
    Rect({S(-0.4f), S(0.36f)}, S(0.8f), S(0.08f), Accent()),
    Repeat(-3, 3),
    Poly(Light(), {{{Ix(0.11f), S(-0.03f)}, S(0.36f)}, {Ix(0.11f), S(0.3f)}, {{Ix(0.11f), S(0.03f)}, S(0.36f)}}),
    End(),
};

// A walrus in a sailor's knit cap: whiskered snout and two long tusks.
constexpr Shape kWalrus[] = {
    Arms(Body(0.8f)),
    Ellipse({C0, S(0.08f)}, S(0.5f), S(0.44f), Body()),
    Ellipse({S(-0.12f), S(0.1f)}, S(0.15f), S(0.12f), Body(1.3f)),
    Ellipse({S(0.12f), S(0.1f)}, S(0.15f), S(0.12f), Body(1.3f)),
    Mirror(),
    Poly(Accent(), {{Sd(0.1f), S(0.18f)}, {Sd(0.16f), S(0.18f)}, {Sd(0.13f), S(0.52f, 0.62f)}}),
    Repeat(0, 2),
    Line({Sd(0.2f), Stp(0.06f, 0.05f)}, {Sd(0.38f), Stp(0.03f, 0.07f)}, W(1.5f, S(0.012f)), Dark()),
    End(),
    End(),
    Circle({C0, S(0.02f)}, S(0.05f), Dark()),
    Eyes({C0, S(-0.15f)}, 1.0f, 0.16f),
    Arc({C0, S(-0.3f)}, S(0.34f), S(0.22f), 20, 0.0f, kHalf, Fixed(0.2f, 0.3f, 0.7f)),
    Circle({C0, S(-0.54f)}, S(0.07f), Light()),
};

// ---- the rows -------------------------------------------------------------------------------

using V = BossForm::Version;
using Sc = BossForm::Scheduler;
using F = BossForm::Firing;
using PF = BossForm::PerFrame;
using P = BossForm::Path;
using C = BossClass;

// Gives the rows a plain function pointer for each component type. T must derive from SC_Boss for
// the return to compile, and it is added without arguments.
template <class T>
SC_Boss* Make(qx::Object* o) {
    return o->AddComponent<T>();
}

// One row per class, in the order of BossClass; what a row does not name is as in the
// template's row (Base).
constexpr auto kRows = std::to_array<BossForm>({
    {.cls = C::Base, .name = "Base", .festivalPoolBuilt = true, .figure = kCat},
    {.cls = C::New_001, .name = "New_001", .scheduler = Sc::ContainsBursts, .headNextPass = true, .firing = F::O,
     .perFrame = PF::Phases0To4, .path = P::New001, .bulletName = "Boss_New_001_Bullet_", .figure = kBird},
    {.cls = C::New_002, .name = "New_002", .scheduler = Sc::ContainsBursts, .headNextPass = true, .firing = F::O,
     .defaultAngles = true, .perFrame = PF::Own, .path = P::New002, .bulletName = "Boss_New_002_Bullet_",
     .revivalIndex = 100100, .make = Make<SC_Boss_New_002>, .figure = kOwl},
    {.cls = C::New_003, .name = "New_003", .headNextPass = true, .firing = F::M, .spacing = true, .perFrame = PF::Phases0To4,
     .radiusX = 100, .bulletName = "Boss_New_003_Bullet_", .make = Make<SC_Boss_New_003>, .figure = kBeaver},
    {.cls = C::New_004, .name = "New_004", .scheduler = Sc::Contains, .firing = F::M, .bulletName = "Boss_004_Bullet_",
     .figure = kRobot},
    {.cls = C::New_009, .name = "New_009", .scheduler = Sc::Contains, .timerZeroOnQueue = true, .firing = F::O,
     .perFrame = PF::Phases0To4, .radiusX = 130, .radiusY = 100, .posY = 500, .poolSize = 30,
     .bulletName = "Boss_New_009_Bullet_", .make = Make<SC_Boss_New_009>, .figure = kMoth},
    {.cls = C::New_010, .name = "New_010", .scheduler = Sc::Contains, .timerZeroOnQueue = true, .firing = F::O,
     .perFrame = PF::Phases0To4, .poolSize = 30, .bulletName = "Boss_New_010_Bullet_", .make = Make<SC_Boss_New_010>,
     .figure = kMedic},
    {.cls = C::New_011, .name = "New_011", .scheduler = Sc::Contains, .timerZeroOnQueue = true, .firing = F::O,
     .perFrame = PF::Phases0To4, .figure = kDuck},
    {.cls = C::New_012, .name = "New_012", .scheduler = Sc::Contains, .timerZeroOnQueue = true, .firing = F::O,
     .perFrame = PF::Own, .poolSize = 30, .bulletName = "Boss_New_012_Bullet_", .make = Make<SC_Boss_New_012>,
     .figure = kWrestler},
    {.cls = C::New_013, .name = "New_013", .scheduler = Sc::Contains, .firing = F::O, .path = P::New013, .radiusX = 0,
     .poolSize = 30, .attackAnimation = BossForm::AttackAnimation::IfNotPlaying, .make = Make<SC_Boss_New_013>,
     .figure = kCrab},
    {.cls = C::New_014, .name = "New_014", .spacing = true, .entrance = {"glass_down", 3.2f, 0.45f}, .figure = kCobra},
    {.cls = C::New_015, .name = "New_015", .festival = true, .festivalPoolBuilt = true, .figure = kCaptain},
    {.cls = C::New_016, .name = "New_016", .festivalPoolBuilt = true, .animatorTrigger = true,
     .attackAnimation = BossForm::AttackAnimation::IfNamed, .figure = kFox},
    {.cls = C::B004, .name = "004", .version = V::First, .scheduler = Sc::FirstBursts, .timerZeroOnQueue = true,
     .firing = F::O, .path = P::B004, .bulletName = "Boss_004_Bullet_", .figure = kBear},
    {.cls = C::B005, .name = "005", .version = V::HandCoded, .scheduler = Sc::None, .firing = F::None, .perFrame = PF::Own,
     .path = P::None, .radiusX = 100, .poolSize = 100, .bulletName = "", .make = Make<SC_Boss_005>, .figure = kHawk},
    {.cls = C::B006, .name = "006", .version = V::HandCoded, .scheduler = Sc::None, .firing = F::None, .perFrame = PF::Own,
     .path = P::None, .radiusX = 100, .poolSize = 30, .bulletName = "", .make = Make<SC_Boss_006>, .figure = kShark},
    {.cls = C::B007, .name = "007", .version = V::First, .scheduler = Sc::First, .timerZeroOnQueue = true, .firing = F::O,
     .perFrame = PF::Own, .path = P::B007, .radiusX = 100, .posY = 330, .poolSize = 30, .bulletName = "Boss_007_Bullet_",
     .make = Make<SC_Boss_007>, .figure = kTurtle},
    {.cls = C::B008, .name = "008", .version = V::First, .scheduler = Sc::First, .timerZeroOnQueue = true, .firing = F::O,
     .perFrame = PF::Own, .path = P::B008, .radiusX = 100, .poolSize = 21, .bulletName = "Boss_008_Bullet_",
     .rageMark = false, .revivalIndex = 10310, .make = Make<SC_Boss_008>, .figure = kBulldog},
    {.cls = C::B009, .name = "009", .version = V::First, .scheduler = Sc::First, .timerZeroOnQueue = true, .firing = F::O,
     .path = P::B009, .radiusX = 100, .bulletName = "Boss_009_Bullet_", .make = Make<SC_Boss_009>, .figure = kWalrus},
});

// Row k is the row of class k: `Of` reads the table by the class's number (a class added
// last moves the last class named here).
constexpr bool InOrder() {
    // Position and class number must agree, whatever the name says: New_009 is the sixth row, so
    // its class number has to be 5. An empty figure fails here as well.
    for (size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<size_t>(kRows[i].cls) != i || kRows[i].figure.empty()) return false;
    // The loop alone would accept a table cut short at the end. B009 is 18, so there must be 19
    // rows.
    return kRows.size() == static_cast<size_t>(BossClass::B009) + 1;
}
// Turns a misplaced, missing or figureless row into a build error, which is what lets `Of` index
// the table directly.
static_assert(InOrder(), "the roster's rows must follow BossClass, one each, every row with its figure");

}  // namespace

namespace bossforms {

// `c` must be a named BossClass value, since the index is not checked. The reference points into
// the constant table and stays valid for the whole program.
const BossForm& Of(BossClass c) { return kRows[static_cast<size_t>(c)]; }

// Compares whole names, case included: "004" finds B004 and "New_004" finds New_004, while "B004"
// matches no row. An unknown or empty name gives an empty result, not the Base row.
std::optional<BossClass> FromName(std::string_view name) {
    for (const BossForm& f : kRows)
        if (name == f.name) return f.cls;
    return std::nullopt;
}

// The rows come in BossClass order, `count` of them from the returned pointer. They are the table
// itself, not a copy, so the caller must not free them.
const BossForm* All(int& count) {
    count = static_cast<int>(kRows.size());
    return kRows.data();
}

}  // namespace bossforms

namespace bosses {

// An object that already has an SC_Boss gets that one back, whatever `c` asks for, so a repeated
// call does not add a second boss.
SC_Boss* AddBoss(qx::Object* o, BossClass c) {
    if (SC_Boss* b = o->GetComponent<SC_Boss>()) return b;
    const BossForm& f = bossforms::Of(c);
    // Rows without a `make` share the plain SC_Boss: New_001 gets that, while New_003 gets
    // SC_Boss_New_003.
    return f.make ? f.make(o) : o->AddComponent<SC_Boss>();
}

// Reads the same field AddBoss decides by, so the two cannot disagree: true for New_010, false for
// New_011.
bool HasOwnClass(BossClass c) { return bossforms::Of(c).make != nullptr; }

}  // namespace bosses
