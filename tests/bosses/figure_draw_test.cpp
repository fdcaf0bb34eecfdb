// Every boss class's figure drawn off-screen in the poses and paints the field uses (idle and
// attacking, angry with the eyes turned, the rage copy's flat red, the fragment's pale copy, the
// hit flash), held to the pixel by a hash per class. A change of the picture on purpose, or of
// the renderer's rasterising, re-pins them: the failure prints every class's new hash.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "bosses/BossForms.h"
#include "engine/render/renderer.h"
#include "run/BossFigureDraw.h"

namespace {

uint64_t Hash(const std::vector<uint32_t>& px) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t v : px) {
        h ^= v;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t DrawAll(qx::Renderer& r, BossClass cls) {
    using bossdraw::Paint;
    using bossdraw::Pose;
    const qx::Color body{0.55f, 0.35f, 0.8f, 1.0f}, accent{1.0f, 0.85f, 0.3f, 1.0f};
    Paint ghost = Paint::Of(body, accent, 0.75f);
    ghost.body = {0.6875f, 0.4375f, 1.0f, 0.75f};
    Paint flash = Paint::Of(body, accent, 1.0f);
    flash.body = flash.accent = qx::Color::White();
    struct Variant {
        Pose pose;
        Paint paint;
        float size;
    };
    const Variant variants[] = {
        {{false, false, 0.0f, 0.0f}, Paint::Of(body, accent, 1.0f), 90.0f},
        {{true, true, 0.6f, 1.3f}, Paint::Of(body, accent, 1.0f), 90.0f},
        {{false, true, -1.0f, -0.9f}, Paint::Flat({1.0f, 0.0f, 0.0f, 0.55f}), 117.0f},
        {{true, false, 0.25f, 0.4f}, ghost, 63.0f},
        {{false, true, 1.0f, 1.8f}, flash, 90.0f},
    };
    uint64_t h = 0;
    for (const Variant& v : variants) {
        r.Clear(qx::Color::Bytes(20, 30, 40));
        bossdraw::DrawFigure(r, cls, {160.0f, 160.0f}, v.size, v.pose, v.paint);
        h = h * 31 + Hash(r.ReadPixels());
    }
    return h;
}

}  // namespace

TEST(BossFigure, EveryClassDrawsAsPinned) {
    auto r = qx::Renderer::CreateOffscreen(320, 320);
    ASSERT_NE(r, nullptr);
    const uint64_t pinned[] = {
        0xbdf5d4e64f3609c0ull,  // Base
        0x8d0f805192c00600ull,  // New_001
        0x4aa0a758e3f6cd2aull,  // New_002
        0x056475569532aafeull,  // New_003
        0x3cfcc276633c815bull,  // New_004
        0x359fbe2beb979a77ull,  // New_009
        0xa9d95010b50d80cdull,  // New_010
        0x9d89f16748dfc4d5ull,  // New_011
        0xda46f2281918d064ull,  // New_012
        0x965a7b5708af2afcull,  // New_013
        0xadcc7965021934bbull,  // New_014
        0x98affbe35304e2cfull,  // New_015
        0xe3de6aeff6da820aull,  // New_016
        0x6886619171de5c94ull,  // 004
        0x335e67b75ea7e497ull,  // 005
        0xa18e2838af0c62f8ull,  // 006
        0x19d2a77a8d729927ull,  // 007
        0x6b97a37c731b6332ull,  // 008
        0x73a19614e2d74b17ull,  // 009
    };
    int count = 0;
    bossforms::All(count);
    std::string now;
    bool same = static_cast<int>(std::size(pinned)) == count;
    for (int i = 0; i < count; ++i) {
        const uint64_t h = DrawAll(*r, static_cast<BossClass>(i));
        char line[64];
        std::snprintf(line, sizeof line, "        0x%016" PRIx64 "ull,  // %s\n", h, bossforms::Of(static_cast<BossClass>(i)).name);
        now += line;
        if (same && pinned[i] != h) same = false;
    }
    EXPECT_TRUE(same) << "the figures now draw as:\n" << now;
}
