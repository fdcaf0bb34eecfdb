// The field's bounce and limit rules on their own: the mirror about a normal, the limits that
// put a ball back and turn it into the field, and the push off a wall met twice.
#include <gtest/gtest.h>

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

}  // namespace
