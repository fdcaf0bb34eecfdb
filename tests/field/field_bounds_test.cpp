// The field's bounce and limit rules on their own, without a world: the mirror about a normal,
// the bounce off a wall, the limits that put a ball, a bullet or a drop back (and turn the ball
// into the field), the push off a wall met twice, the nudge and the smash angle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "field/FieldBounds.h"

namespace {

TEST(FieldBounds, ReflectMirrorsAboutTheNormal) {
    const float h = 0.70710678f;
    const struct {
        qx::Vec2 d, n, want;
    } cases[] = {
        {{1, -1}, {0, 1}, {1, 1}},      // off the floor
        {{0.6f, 0.8f}, {-1, 0}, {-0.6f, 0.8f}},  // off the right wall
        {{1, 0}, {-h, h}, {0, 1}},      // off a slant
        {{0, 2}, {0, -1}, {0, -2}},     // the length is kept
        {{1, 0}, {0, 1}, {1, 0}},       // along the surface: unchanged
        {{1, 0}, {-1, 0}, {-1, 0}},     // a hit from inside (normal against the heading): back
    };
    for (const auto& c : cases) {
        const qx::Vec2 r = field::Reflect(c.d, c.n);
        EXPECT_NEAR(r.x, c.want.x, 1e-5f) << c.d.x << "," << c.d.y;
        EXPECT_NEAR(r.y, c.want.y, 1e-5f) << c.d.x << "," << c.d.y;
    }
}

TEST(FieldBounds, ALimitPutsTheBallBackAndTurnsItIntoTheField) {
    const field::FieldLimits lim{355.0f, 642.0f};
    const struct {
        const char* what;
        qx::Vec2 pos, dir, wantPos, wantDir;
        bool changed;
    } cases[] = {
        {"inside: untouched", {100, 300}, {0.6f, 0.8f}, {100, 300}, {0.6f, 0.8f}, false},
        {"on the limits: untouched", {355, 642}, {0.6f, 0.8f}, {355, 642}, {0.6f, 0.8f}, false},
        {"past the right, heading out", {360, 0}, {0.8f, 0.6f}, {350, 0}, {-0.8f, 0.6f}, true},
        {"past the left, heading out", {-370, 0}, {-0.8f, -0.6f}, {-350, 0}, {0.8f, -0.6f}, true},
        {"past the left, already heading in", {-356, 0}, {0.8f, 0.6f}, {-350, 0}, {0.8f, 0.6f}, true},
        // Rising along the ceiling: held on it for ever unless it turns down.
        {"above the top, rising", {0, 650}, {0.966f, 0.259f}, {0, 641}, {0.966f, -0.259f}, true},
        {"above the top, falling", {0, 650}, {0.6f, -0.8f}, {0, 641}, {0.6f, -0.8f}, true},
        {"past a top corner", {380, 660}, {0.6f, 0.8f}, {350, 641}, {-0.6f, -0.8f}, true},
        // A heading the correction lengthened keeps its length.
        {"lengthened", {0, 700}, {1.0f, 0.21f}, {0, 641}, {1.0f, -0.21f}, true},
        // A step long enough to leave the field altogether comes back just inside the corner.
        {"far past a corner", {5000, 9000}, {0.6f, 0.8f}, {350, 641}, {-0.6f, -0.8f}, true},
        {"just past the top", {0, 642.001f}, {0, 1}, {0, 641}, {0, -1}, true},
    };
    for (const auto& c : cases) {
        const field::KeptInField k = field::KeepInField(c.pos, c.dir, lim);
        EXPECT_EQ(k.changed, c.changed) << c.what;
        EXPECT_FLOAT_EQ(k.pos.x, c.wantPos.x) << c.what;
        EXPECT_FLOAT_EQ(k.pos.y, c.wantPos.y) << c.what;
        EXPECT_FLOAT_EQ(k.dir.x, c.wantDir.x) << c.what;
        EXPECT_FLOAT_EQ(k.dir.y, c.wantDir.y) << c.what;
    }
    // Without a top limit (the path ghosts) only the sides hold.
    const field::KeptInField k =
        field::KeepInField({0, 5000}, {0, 1}, {355.0f, std::numeric_limits<float>::infinity()});
    EXPECT_FALSE(k.changed);
    EXPECT_FLOAT_EQ(k.pos.y, 5000.0f);
}

TEST(FieldBounds, TheSameWallAgainPushesOffIt) {
    const field::FieldLimits lim{355.0f, 642.0f};
    const struct {
        int wall;
        qx::Vec2 want;
    } cases[] = {
        {field::kWallLeft, {-345, 600}},
        {field::kWallRight, {345, 600}},
        {field::kWallTop, {-200, 642}},
        {field::kWallBottom, {-200, 600}},
        {7, {-200, 600}},
    };
    for (const auto& c : cases) {
        const qx::Vec2 p = field::PushOffWall(c.wall, {-200, 600}, lim);
        EXPECT_FLOAT_EQ(p.x, c.want.x) << c.wall;
        EXPECT_FLOAT_EQ(p.y, c.want.y) << c.wall;
    }
}

TEST(FieldBounds, OffAWallOnlyThePartIntoItTurns) {
    using field::kWallLeft, field::kWallRight, field::kWallTop;
    const float h = 0.70710678f;
    const struct {
        const char* what;
        int wall;
        qx::Vec2 d, n, want;
    } cases[] = {
        {"head-on, right wall", kWallRight, {1, 0}, {-1, 0}, {-1, 0}},
        {"head-on, left wall", kWallLeft, {-1, 0}, {1, 0}, {1, 0}},
        {"glancing, climbing", kWallRight, {0.995f, 0.0998f}, {-1, 0}, {-0.995f, 0.0998f}},
        {"glancing, falling", kWallLeft, {-0.995f, -0.0998f}, {1, 0}, {0.995f, -0.0998f}},
        // A corner's slanted normal would send a climbing ball down; the climb is kept.
        {"corner normal, right wall", kWallRight, {0.6f, 0.8f}, {-h, -h}, {-0.8f, 0.6f}},
        // The same contact on the top wall turns it down.
        {"corner normal, top wall", kWallTop, {0.6f, 0.8f}, {-h, -h}, {-0.8f, -0.6f}},
        {"into the top", kWallTop, {0.6f, 0.8f}, {0, -1}, {0.6f, -0.8f}},
        // A normal reported from the wrong side still sends the heading back into the field.
        {"normal from inside", kWallRight, {0.8f, 0.6f}, {1, 0}, {-0.8f, 0.6f}},
        {"already leaving", kWallRight, {-0.8f, 0.6f}, {-1, 0}, {-0.8f, 0.6f}},
        // A wall without a field identifier (a boss's) only mirrors, its climb kept.
        {"another wall", -1, {0.6f, 0.8f}, {-1, 0}, {-0.6f, 0.8f}},
    };
    for (const auto& c : cases) {
        const qx::Vec2 r = field::OffWall(c.wall, c.d, c.n);
        EXPECT_NEAR(r.x, c.want.x, 1e-5f) << c.what;
        EXPECT_NEAR(r.y, c.want.y, 1e-5f) << c.what;
    }
    // A level heading stays level, not turned to a negative zero.
    const qx::Vec2 level = field::OffWall(kWallRight, {1, 0}, {-1, 0});
    EXPECT_EQ(level.y, 0.0f);
    EXPECT_FALSE(std::signbit(level.y));
}

TEST(FieldBounds, AHeadingIntoAWallTurnsBack) {
    const struct {
        int wall;
        qx::Vec2 d, want;
        bool turned;
    } cases[] = {
        {field::kWallLeft, {-0.6f, 0.8f}, {0.6f, 0.8f}, true},
        {field::kWallLeft, {0.6f, 0.8f}, {0.6f, 0.8f}, false},
        {field::kWallRight, {0.6f, -0.8f}, {-0.6f, -0.8f}, true},
        {field::kWallRight, {-0.6f, -0.8f}, {-0.6f, -0.8f}, false},
        {field::kWallTop, {0.6f, 0.8f}, {0.6f, -0.8f}, true},
        {field::kWallTop, {0.6f, -0.8f}, {0.6f, -0.8f}, false},
        {field::kWallBottom, {-0.6f, -0.8f}, {-0.6f, 0.8f}, true},
        {field::kWallBottom, {1, 0}, {1, 0}, false},  // along the floor
        {-1, {-0.6f, -0.8f}, {-0.6f, -0.8f}, false},
    };
    for (const auto& c : cases) {
        const field::Turned t = field::TurnFromWall(c.wall, c.d);
        EXPECT_EQ(t.turned, c.turned) << c.wall << " " << c.d.x << "," << c.d.y;
        EXPECT_FLOAT_EQ(t.dir.x, c.want.x) << c.wall;
        EXPECT_FLOAT_EQ(t.dir.y, c.want.y) << c.wall;
    }
}

TEST(FieldBounds, BackInsideByTheGaps) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        qx::Vec2 pos;
        field::FieldLimits lim;
        field::LimitGaps gaps;
        qx::Vec2 want;
    } cases[] = {
        // A bouncing bullet: five units inside a side, onto the top.
        {"bullet past the left", {-420, 0}, {400, 1000}, {5, 0}, {-395, 0}},
        {"bullet past the top", {0, 1200}, {400, 1000}, {5, 0}, {0, 1000}},
        {"bullet, no top limit", {0, 1200}, {400, inf}, {5, 0}, {0, 1200}},
        // A drop: onto its limits.
        {"drop past a corner", {-350, 700}, {300, 600}, {}, {-300, 600}},
        {"drop on the limit", {300, 600}, {300, 600}, {}, {300, 600}},
        {"drop below the field", {0, -5000}, {300, 600}, {}, {0, -5000}},  // no floor limit
        // The ball's gaps: one unit under the top wall.
        {"ball past the top", {10, 700}, {355, 642}, field::kBallGaps, {10, 641}},
        {"ball on the top", {10, 642}, {355, 642}, field::kBallGaps, {10, 642}},
    };
    for (const auto& c : cases) {
        const qx::Vec2 p = field::BackInside(c.pos, c.lim, c.gaps);
        EXPECT_FLOAT_EQ(p.x, c.want.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.want.y) << c.what;
    }
}

TEST(FieldBounds, NudgeAndSmashAngle) {
    const qx::Vec2 up{0.0f, 0.1f}, down{0.0f, -0.1f};
    const struct {
        qx::Vec2 d;
        float level;
        float wantY;
    } nudges[] = {
        {{1, 0.01f}, 0.0f, 0.11f},
        {{1, -0.01f}, 0.0f, -0.11f},
        {{1, 0}, 0.0f, -0.1f},           // level: down
        {{1, 5e-5f}, 1e-4f, -0.09995f},  // flat within the noise a bullet allows: down
        {{1, 5e-5f}, 0.0f, 0.10005f},
    };
    for (const auto& c : nudges) {
        const qx::Vec2 r = field::Nudge(c.d, up, down, c.level);
        EXPECT_FLOAT_EQ(r.x, c.d.x);
        EXPECT_NEAR(r.y, c.wantY, 1e-6f) << c.d.y << " level " << c.level;
    }
    const struct {
        float in, want;
    } angles[] = {
        {90, 90}, {15, 15}, {165, 165}, {165.5f, 165}, {269.9f, 165},
        {270, 15}, {350, 15}, {0, 15}, {14.9f, 15}, {30, 30},
    };
    for (const auto& c : angles) EXPECT_FLOAT_EQ(field::SmashAngle(c.in), c.want) << c.in;
}

}  // namespace
