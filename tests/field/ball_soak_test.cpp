// Whole runs with the bot over every chapter and several seeds, watching the star ball after
// every frame: a moving ball is never outside the field that the walls and the floor bound,
// and it is never held along a limit (heading up, frame after frame, without rising).
//
// Some runs play with the play panel left off its place, as overlapping shakes of the panel
// can leave it (the frame's walls stay where they are): the ball must keep to the walls all
// the same. The first newbie stage, whose intro shakes the panel, is played too.
//
// The default covers chapters 0-7 with four seeds each (one in a sanitizer or debug build).
// A bigger soak for a manual look: QX_BALL_SOAK_SEEDS=N plays N seeds per chapter, say
//   QX_BALL_SOAK_SEEDS=30 build/qx_test_field --gtest_filter='*BallSoak*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/physics/collider.h"
#include "field/SC_Ball.h"
#include "run/BotSession.h"
#include "run/UIManagerPlay.h"
#include "tables/DB_Chapter.h"

namespace {

// A run is cut here: long enough for any chapter the bot finishes, short enough for the suite
// (a sanitizer or debug build plays ten times slower: one seed, and the first stages only).
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDefaultSeeds = 1;
constexpr long kFramesPerRun = 20000;
#else
constexpr int kDefaultSeeds = 4;
constexpr long kFramesPerRun = 160000;
#endif
// Heading up without rising for this many moving frames in a row is being held (a shake of the
// play panel carries the ball down for a fraction of a second at most).
constexpr int kHeldFrames = 90;
// Where the play panel is put, in its parent's units times 640 (the field's units at scale 1):
// at its place, and off it as the intro's overlapping shakes have left it (both ways).
constexpr qx::Vec2 kPanelOffsets[] = {{0.0f, 0.0f}, {-7.67f, -17.12f}, {15.81f, 10.06f}, {4.0f, -30.0f}};

int SeedsPerChapter() {
    if (const char* v = std::getenv("QX_BALL_SOAK_SEEDS")) {
        const int n = std::atoi(v);
        if (n >= 1 && n <= 1000) return n;
    }
    return kDefaultSeeds;
}

// The inner faces of the frame's walls and the floor's top, in world units, as they stand now.
struct Bounds {
    float left, right, top, floor;
};

float Half(const qx::Object* o, bool width) {
    const auto* box = o->GetComponent<qx::BoxCollider>();
    const qx::Vec2 s = o->lossyScale();
    return box ? (width ? box->size().x * s.x : box->size().y * s.y) * 0.5f : 0.0f;
}

Bounds Measure(const qx::Object* l, const qx::Object* r, const qx::Object* t, const qx::Object* f) {
    return {l->position().x + Half(l, true), r->position().x - Half(r, true), t->position().y - Half(t, false),
            f->position().y + Half(f, false)};
}

struct Watch {
    long moving = 0;    // frames a ball moved in
    long outside = 0;   // of those, frames it ended outside the field
    int held = 0;       // the longest run of frames it headed up without rising
    std::string first;  // where and when it first went wrong
};

struct Session {
    int chapter = 0;
    int seed = 0;
    qx::Vec2 panelOffset;
    std::string stage;  // a stage to start at; empty: the chapter's run

    std::string Name() const {
        return (stage.empty() ? "chapter " + std::to_string(chapter) : stage) + " seed " + std::to_string(seed) +
               " panel off by (" + std::to_string(panelOffset.x) + ", " + std::to_string(panelOffset.y) + ")";
    }
};

Watch Play(const Session& s) {
    Watch w;
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("qx_ball_soak_" + std::to_string(::getpid()) + "_" + std::to_string(s.chapter) + "_" +
                              std::to_string(s.seed)))
                                .string();
    {
        auto session = s.stage.empty() ? std::make_unique<BotSession>(dir, s.seed, true, true, s.chapter)
                                       : std::make_unique<BotSession>(dir, s.seed, true, true, s.stage);
        BotSession& run = *session;
        qx::Object* root = run.play().director->object();
        const qx::Object* left = root->FindChild("Wall_Left");
        const qx::Object* right = root->FindChild("Wall_Right");
        const qx::Object* top = root->FindChild("Wall_Top");
        const qx::Object* floor = root->FindChild("Floor");
        if (!left || !right || !top || !floor) {
            ADD_FAILURE() << "the play screen has no frame";
            return w;
        }
        qx::Object* panel = run.play().panel;
        panel->setLocalPosition(panel->localPosition() + s.panelOffset * (1.0f / 640.0f));
        SC_Ball* ball = run.play().ball;
        // A hair of float noise from the transforms; a real escape is a good part of a step.
        const float eps = 0.01f / 640.0f;
        int heldNow = 0;
        float lastY = 0.0f;
        bool wasMoving = false;
        while (run.frames() < kFramesPerRun && !run.runOver()) {
            run.Step();
            const bool moving = ball->object()->activeInHierarchy() && ball->stepEnabled() &&
                                ball->Speed_Ball_Move() > 0.0f && run.scene().clock().deltaTime() > 0.0f;
            if (!moving) {
                wasMoving = false;
                heldNow = 0;
                continue;
            }
            ++w.moving;
            const Bounds b = Measure(left, right, top, floor);
            const qx::Vec2 p = ball->object()->position();
            const auto where = [&] {
                return " at frame " + std::to_string(run.frames()) + ", stage " +
                       std::to_string(run.play().director->StageNumber()) + ", x " + std::to_string(p.x * 640.0f) +
                       " y " + std::to_string(p.y * 640.0f);
            };
            if (p.x < b.left - eps || p.x > b.right + eps || p.y > b.top + eps || p.y < b.floor - eps) {
                ++w.outside;
                if (w.first.empty()) w.first = "outside" + where();
            }
            heldNow = wasMoving && ball->Direction().y > 0.0f && p.y <= lastY ? heldNow + 1 : 0;
            if (heldNow > w.held) w.held = heldNow;
            if (heldNow == kHeldFrames && w.first.empty()) w.first = "held heading up" + where();
            lastY = p.y;
            wasMoving = true;

        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return w;
}

// One test a chapter (and one for the intro), so the runner plays them side by side.
class BallSoak : public ::testing::TestWithParam<int> {};
constexpr int kIntro = 8;

TEST_P(BallSoak, NoMovingBallLeavesTheFieldOrIsHeldAlongALimit) {
    const int chapter = GetParam();
    std::vector<Session> sessions;
    if (chapter == kIntro) {
        for (int s = 0; s < std::min(2, SeedsPerChapter()); ++s)
            sessions.push_back({0, 3 + s, {}, DB_Chapter::CHAPTER_01 + DB_Chapter::STAGE_TUTORIAL_000});
    } else {
        ASSERT_LT(chapter, DB_Chapter::CHAPTER_COUNT);
        for (int s = 0; s < SeedsPerChapter(); ++s)
            sessions.push_back({chapter, 1 + 2 * s + 7 * chapter, kPanelOffsets[(chapter + s) % 4], ""});
    }
    for (const Session& s : sessions) {
        const Watch w = Play(s);
        EXPECT_EQ(w.outside, 0) << s.Name() << ": " << w.first;
        EXPECT_LT(w.held, kHeldFrames) << s.Name() << ": " << w.first;
        // The run played: the ball flew for ten seconds at least.
        EXPECT_GT(w.moving, 600) << s.Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Chapters, BallSoak, ::testing::Range(0, kIntro + 1), [](const auto& info) {
    return info.param == kIntro ? std::string("Intro") : "Chapter" + std::to_string(info.param);
});

}  // namespace
