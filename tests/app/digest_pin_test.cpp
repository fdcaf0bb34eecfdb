// The headless game's digests for a few seeds, pinned. Two runs of one build always agree (the
// determinism tests check that); this catches a change that stays deterministic but plays
// differently: a reordered update, a changed constant, a physics query that sees another pose.
//
// When play changes on purpose, run the lines below with the new build and paste its digests
// here, saying in the commit what changed in play and why:
//   build/quellix --headless --autoplay --seed 1 --frames 6000
//   build/quellix --headless --autoplay --seed 3 --frames 6000
//   build/quellix --headless --autoplay --seed 5 --frames 6000
//   build/quellix --headless --autoplay --seed 3 --frames 20000
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "app/app.h"

namespace {

std::string Line(int seed, long frames) {
    qx::app::Options o;
    o.headless = true;
    o.autoplay = true;  // a fresh profile in a scratch folder of its own
    o.frames = frames;
    o.seed = seed;
    o.seedGiven = true;
    qx::app::RunResult r;
    EXPECT_EQ(qx::app::Run(o, &r), 0);
    char buf[96];
    std::snprintf(buf, sizeof buf, "frames=%ld cleared=%d digest=%016" PRIx64, r.frames, r.cleared, r.digest);
    return buf;
}

TEST(PinnedDigest, SeedsPlayAsTheyDidWhenPinned) {
    const struct {
        int seed;
        long frames;
        const char* line;
    } pins[] = {
        {1, 6000, "frames=6000 cleared=4 digest=6be5d8c9e666d80e"},
        {3, 6000, "frames=6000 cleared=4 digest=f9064878d3e53669"},
        {5, 6000, "frames=6000 cleared=4 digest=043c6f7af67fe4dc"},
        {3, 20000, "frames=20000 cleared=11 digest=ec4e7da410d25474"},
    };
    for (const auto& p : pins) EXPECT_EQ(Line(p.seed, p.frames), p.line) << "seed " << p.seed;
}

}  // namespace
