// Touch phases and key edges across frames, scripted and timeline input, and the screen
// mapping every layer shares.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/input.h"

namespace {

using namespace qx;

TEST(ScreenSpace, CornersAndCentreMapBetweenScreenUiAndWorld) {
    EXPECT_EQ(screen::ScreenToUi({360, 640}), Vec2(0, 0));
    EXPECT_EQ(screen::ScreenToUi({0, 0}), Vec2(-360, 640));
    EXPECT_EQ(screen::ScreenToUi({720, 1280}), Vec2(360, -640));
    EXPECT_EQ(screen::ScreenToWorld({360, 0}), Vec2(0, 1));  // the top of the play camera
    Vec2 p{123, 456};
    EXPECT_EQ(screen::UiToScreen(screen::ScreenToUi(p)), p);
    EXPECT_EQ(screen::ScreenFromUi().apply({-360, 640}), Vec2(0, 0));
}

struct InputFixture : ::testing::Test {
    Scene scene;
    Input& in = Input::Of(scene);
};

TEST_F(InputFixture, TouchGoesThroughBeganMovedStationaryEnded) {
    EXPECT_EQ(&Input::Of(scene), &in);  // one service per scene
    in.InjectTouch(TouchPhase::Began, {10, 20});
    scene.Step();
    // Sampled at the start of the frame, cleared after it: by now the touch is stationary.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Stationary);

    std::vector<TouchPhase> seen;
    struct Probe : Behaviour {
        std::vector<TouchPhase>* out = nullptr;
        std::vector<Vec2> positions;
        void Update() override {
            const Input& i = Input::Of(scene());
            for (auto& t : i.touches()) {
                out->push_back(t.phase);
                positions.push_back(t.uiPosition);
            }
        }
    };
    auto* probe = scene.CreateObject("probe")->AddComponent<Probe>();
    probe->out = &seen;
    in.InjectTouch(TouchPhase::Moved, {30, 20});
    scene.Step();
    scene.Step();
    in.InjectTouch(TouchPhase::Ended, {31, 21});
    scene.Step();
    scene.Step();
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended}));
    EXPECT_EQ(probe->positions.back(), Vec2(31, 21));
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.anyTouch());
}

TEST_F(InputFixture, TapInOneFrameIsSeenDownThenUp) {
    std::vector<std::pair<TouchPhase, bool>> seen;
    in.InjectTouch(TouchPhase::Began, {0, 0});
    in.InjectTouch(TouchPhase::Ended, {0, 0});
    in.InjectTouch(TouchPhase::Began, {5, 5});  // a second tap, after the first one ends
    for (int f = 0; f < 4; ++f) {
        in.BeginFrame();
        for (auto& t : in.touches()) seen.push_back({t.phase, in.anyTouch()});
        in.EndFrame();
    }
    using P = TouchPhase;
    EXPECT_EQ(seen, (std::vector<std::pair<P, bool>>{{P::Began, true}, {P::Ended, false}, {P::Began, true}, {P::Stationary, true}}));
}

TEST_F(InputFixture, KeyEdgesLastOneFrameAndHoldStaysUntilRelease) {
    struct Row {
        bool down, held, up, back;
    };
    std::vector<Row> rows;
    auto frame = [&] {
        in.BeginFrame();
        rows.push_back({in.GetKeyDown(Key::Escape), in.GetKey(Key::Escape), in.GetKeyUp(Key::Escape), in.backPressed()});
        in.EndFrame();
    };
    in.InjectKey(Key::Escape, true);
    in.InjectKey(Key::Escape, true);  // auto-repeat is not a new press
    frame();
    frame();
    in.InjectKey(Key::Escape, false);
    frame();
    frame();
    in.InjectKey(Key::Escape, true);  // press and release before one frame: down, then up
    in.InjectKey(Key::Escape, false);
    frame();
    frame();
    auto R = [](bool d, bool h, bool u) { return std::tuple(d, h, u); };
    std::vector<std::tuple<bool, bool, bool>> got;
    for (auto& r : rows) {
        got.push_back(R(r.down, r.held, r.up));
        EXPECT_EQ(r.back, r.down);
    }
    EXPECT_EQ(got, (std::vector<std::tuple<bool, bool, bool>>{R(1, 1, 0), R(0, 1, 0), R(0, 0, 1), R(0, 0, 0), R(1, 1, 0), R(0, 0, 1)}));
    EXPECT_FALSE(in.GetKey(Key::A));
}

TEST_F(InputFixture, TimelineDeliversOnItsFrameNumber) {
    in.ScheduleKey(3, Key::Space, true);
    in.ScheduleTouch(2, TouchPhase::Began, {1, 2});
    std::vector<int64_t> spaceFrames, touchFrames;
    struct Probe : Behaviour {
        std::vector<int64_t>*space, *touch;
        void Update() override {
            const Input& i = Input::Of(scene());
            if (i.GetKeyDown(Key::Space)) space->push_back(scene().clock().frameCount());
            for (auto& t : i.touches())
                if (t.phase == TouchPhase::Began) touch->push_back(scene().clock().frameCount());
        }
    };
    auto* p = scene.CreateObject("p")->AddComponent<Probe>();
    p->space = &spaceFrames;
    p->touch = &touchFrames;
    for (int i = 0; i < 5; ++i) scene.Step();
    EXPECT_EQ(spaceFrames, std::vector<int64_t>{3});
    EXPECT_EQ(touchFrames, std::vector<int64_t>{2});
}

TEST_F(InputFixture, WindowEventsFeedTheSameQueue) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = 360;
    e.button.y = 0;
    in.FeedSdlEvent(e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_LSHIFT;
    in.FeedSdlEvent(k);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0)->fingerId, 0);
    EXPECT_EQ(in.touch(0)->uiPosition, Vec2(0, 640));
    EXPECT_EQ(in.touch(0)->worldPosition(), Vec2(0, 1));
    EXPECT_TRUE(in.GetKeyDown(Key::LeftShift));
    in.EndFrame();

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.which = 0;
    m.motion.x = 370;
    m.motion.y = 10;
    in.FeedSdlEvent(m);
    SDL_Event f{};  // a second finger from a touch screen
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    in.FeedSdlEvent(f);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0)->deltaPosition, Vec2(10, -10));
    EXPECT_EQ(in.findTouch(1)->uiPosition, Vec2(0, 0));
    in.EndFrame();

    for (auto [sdl, key] : {std::pair{SDLK_a, Key::A}, {SDLK_7, Key::Num7}, {SDLK_ESCAPE, Key::Escape},
                            {SDLK_RETURN, Key::Enter}, {SDLK_F5, Key::Unknown}})
        EXPECT_EQ(Input::KeyFromSdl(sdl), key);
}

}  // namespace
