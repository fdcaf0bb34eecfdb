// The headless game's digests for a few seeds, pinned. Two runs of one build always agree (the
// determinism tests check that); this catches a change that stays deterministic but plays
// differently: a reordered update, a changed constant, a physics query that sees another pose.
//
// Each line holds two digests: `digest=` is play (the field and the run's stats, what the seed
// decides), `screens=` the UI (labels, layout, panels, the lobby). A change to a text or a
// screen's layout moves only the screens digest; the play digest must not move unless play
// itself changes.
//
// When play or the screens change on purpose, run the lines below with the new build and paste
// their lines here, saying in the commit what changed and why:
//   build/quellix --headless --autoplay --seed 1 --frames 6000
//   build/quellix --headless --autoplay --seed 3 --frames 6000
//   build/quellix --headless --autoplay --seed 5 --frames 6000
//   build/quellix --headless --autoplay --seed 3 --frames 20000
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <string>

#include "app/app.h"
#include "engine/scene.h"
#include "engine/ui/label.h"

namespace {

qx::app::RunResult Play(int seed, long frames,
                        std::function<void(qx::Scene&, std::chrono::nanoseconds)> afterStep = nullptr) {
    qx::app::Options o;
    o.headless = true;
    o.autoplay = true;  // a fresh profile in a scratch folder of its own
    o.frames = frames;
    o.seed = seed;
    o.seedGiven = true;
    o.afterStep = std::move(afterStep);
    qx::app::RunResult r;
    EXPECT_EQ(qx::app::Run(o, &r), 0);
    return r;
}

std::string Line(int seed, long frames) {
    const qx::app::RunResult r = Play(seed, frames);
    char buf[128];
    std::snprintf(buf, sizeof buf, "frames=%ld cleared=%d digest=%016" PRIx64 " screens=%016" PRIx64, r.frames,
                  r.cleared, r.digest, r.screens);
    return buf;
}

TEST(PinnedDigest, SeedsPlayAsTheyDidWhenPinned) {
    const struct {
        int seed;
        long frames;
        const char* line;
    } pins[] = {
        {1, 6000, "frames=6000 cleared=4 digest=e22364af80fc3190 screens=96809bceae591404"},
        {3, 6000, "frames=6000 cleared=4 digest=63bc6292d458f645 screens=d0796f9d11f071ee"},
        {5, 6000, "frames=6000 cleared=4 digest=e35b1299e95def95 screens=7218903bb16dd96a"},
        {3, 20000, "frames=20000 cleared=12 digest=511eefdd1706f652 screens=2e86f29edb26c746"},
    };
    for (const auto& p : pins) EXPECT_EQ(Line(p.seed, p.frames), p.line) << "seed " << p.seed;
}

// A run whose labels read otherwise and stand elsewhere (the loading bar's, and the pause
// button's on the run's HUD, rewritten and moved after every frame) plays the same game: its
// play digest stays and its screens digest moves. Another seed plays another game.
TEST(PinnedDigest, ALabelsTextOrPlaceMovesOnlyTheScreensDigestAndASeedThePlayDigest) {
    constexpr long kFrames = 3000;  // the title, the lobby and the first stages of a run
    const qx::app::RunResult plain = Play(3, kFrames);
    bool hudSeen = false;
    const qx::app::RunResult relabelled = Play(3, kFrames, [&](qx::Scene& scene, std::chrono::nanoseconds) {
        for (const char* holder : {"UI_Progressbar_Normal", "Trs_Button_Pause"})
            if (qx::Object* o = scene.FindIncludingInactive(holder))
                if (auto* label = o->GetComponentInChildren<qx::UILabel>(true)) {
                    label->setText("Another text");
                    label->object()->setLocalPosition({7.0f, -3.0f});
                    hudSeen = hudSeen || o->name() == "Trs_Button_Pause";
                }
    });
    ASSERT_GE(plain.cleared, 1) << "the bot played on the field";
    EXPECT_TRUE(hudSeen);
    EXPECT_EQ(relabelled.cleared, plain.cleared);
    EXPECT_EQ(relabelled.digest, plain.digest);
    EXPECT_NE(relabelled.screens, plain.screens);

    const qx::app::RunResult otherSeed = Play(5, kFrames);
    EXPECT_NE(otherSeed.digest, plain.digest);
}

}  // namespace
