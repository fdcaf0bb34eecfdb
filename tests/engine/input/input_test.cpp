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

// The wheel turns over where the pointer last moved (held or not, and a bare move makes no
// touch), for the frame it is sampled in; the run's record sees each turn; a wheel from a touch
// screen's emulated mouse and a turn of no notches are nothing, and a wild one is bounded.
TEST_F(InputFixture, TheMouseWheelTurnsOverThePointerForOneFrame) {
    std::vector<InputEvent> applied;
    in.onApplied = [&](int64_t, const InputEvent& e) { applied.push_back(e); };
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    m.motion.y = 200;
    in.FeedSdlEvent(m);
    auto wheel = [&](int y, Uint32 which = 0) {
        SDL_Event w{};
        w.type = SDL_MOUSEWHEEL;
        w.wheel.which = which;
        w.wheel.y = y;
        w.wheel.mouseX = 700;  // where the window reports it, before any mapping
        w.wheel.mouseY = 700;
        in.FeedSdlEvent(w);
    };
    wheel(-2);
    wheel(0);
    wheel(3, SDL_TOUCH_MOUSEID);
    wheel(100000);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    ASSERT_EQ(in.wheelTurns().size(), 2u);
    EXPECT_EQ(in.wheelTurns()[0].uiPosition, screen::ScreenToUi({100, 200}));
    EXPECT_EQ(in.wheelTurns()[0].steps, -2);
    EXPECT_EQ(in.wheelTurns()[1].steps, WheelTurn::kMaxSteps);
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].kind, InputEvent::Kind::Wheel);
    EXPECT_EQ(applied[0].wheelSteps, -2);
    in.EndFrame();
    in.BeginFrame();
    EXPECT_TRUE(in.wheelTurns().empty());
    in.EndFrame();
}

}  // namespace

namespace {

using namespace qx;

// Every application focus and pause call a behaviour gets, in order.
struct AppProbe : Behaviour {
    std::vector<std::string> calls;
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "unfocus"); }
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The window's focus and minimising become the application's focus and pause, once each, in
// the order a phone's game sees them, when the frame after them begins; the run's record sees
// them as it sees keys.
TEST_F(InputFixture, WindowFocusAndMinimisingBecomeTheApplicationsFocusAndPause) {
    auto* probe = scene.CreateObject("probe")->AddComponent<AppProbe>();
    std::vector<std::pair<int64_t, InputEvent::Kind>> recorded;
    in.onApplied = [&](int64_t f, const InputEvent& e) { recorded.emplace_back(f, e.kind); };
    struct Case {
        std::vector<Uint8> events;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {{SDL_WINDOWEVENT_FOCUS_LOST}, {"unfocus", "pause"}},
        {{SDL_WINDOWEVENT_FOCUS_LOST}, {}},  // already away
        {{SDL_WINDOWEVENT_FOCUS_GAINED}, {"resume", "focus"}},
        // The window being made shows, hides and shows it again: nothing to the game.
        {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {}},
        // Minimised with the focus kept (a window manager may leave it): paused, still focused.
        {{SDL_WINDOWEVENT_MINIMIZED}, {"pause"}},
        {{SDL_WINDOWEVENT_FOCUS_LOST}, {"unfocus"}},
        {{SDL_WINDOWEVENT_RESTORED}, {}},  // back on screen but another window has the focus
        {{SDL_WINDOWEVENT_FOCUS_GAINED}, {"resume", "focus"}},
        // Away and back within one frame: both, in order.
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {"unfocus", "pause", "resume", "focus"}},
        {{SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_EXPOSED}, {}},
    };
    for (const Case& c : cases) {
        probe->calls.clear();
        for (Uint8 w : c.events) in.FeedSdlEvent(WindowEvent(w));
        EXPECT_TRUE(probe->calls.empty()) << "nothing before the frame samples its input";
        scene.Step();
        EXPECT_EQ(probe->calls, c.calls) << "after window event " << int(c.events.front());
    }
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.front(), (std::pair<int64_t, InputEvent::Kind>{1, InputEvent::Kind::Focus}));
    EXPECT_EQ(recorded[1], (std::pair<int64_t, InputEvent::Kind>{1, InputEvent::Kind::Pause}));

    // A recorded focus change replays from the timeline into the same calls.
    probe->calls.clear();
    InputEvent away;
    away.kind = InputEvent::Kind::Pause;
    away.down = true;
    in.Schedule(scene.clock().frameCount() + 1, away);
    scene.Step();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"pause"}));
}

TEST_F(InputFixture, FocusLossLetsGoOfEverythingHeld) {
    in.InjectKey(Key::Left, true);
    in.InjectTouch(TouchPhase::Began, {0, 0});
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    in.FeedSdlEvent(b);
    scene.Step();
    ASSERT_TRUE(in.GetKey(Key::Left));
    ASSERT_TRUE(in.GetKey(Key::LeftShift));
    in.FeedSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    scene.Step();
    EXPECT_FALSE(in.GetKey(Key::Left));
    EXPECT_FALSE(in.GetKey(Key::LeftShift));
    EXPECT_FALSE(in.anyTouch());
    // The pad's button let go while away presses nothing afresh when it comes down again.
    b.type = SDL_CONTROLLERBUTTONUP;
    in.FeedSdlEvent(b);
    scene.Step();
    b.type = SDL_CONTROLLERBUTTONDOWN;
    in.FeedSdlEvent(b);
    scene.Step();
    EXPECT_TRUE(in.GetKey(Key::LeftShift));
}

SDL_Event PadButton(SDL_JoystickID pad, Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}
SDL_Event PadAxis(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// A controller plays through the game's own keys: its events go down the keys' path, and a
// key held by two sources (the pad and the stick, or two pads) is let go with the last.
TEST_F(InputFixture, AGameControllerPressesTheGamesKeys) {
    struct Case {
        Uint8 button;
        std::vector<Key> keys;
    };
    const Case buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, {Key::Space, Key::Enter}},       // serve; confirm in boxes
        {SDL_CONTROLLER_BUTTON_B, {Key::Escape}},                  // cancel, back
        {SDL_CONTROLLER_BUTTON_START, {Key::Escape}},              // pause
        {SDL_CONTROLLER_BUTTON_X, {Key::LeftShift}},               // dash
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {Key::LeftShift}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Key::Left}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Key::Right}},
        {SDL_CONTROLLER_BUTTON_Y, {}},
        {SDL_CONTROLLER_BUTTON_GUIDE, {}},
    };
    for (const Case& c : buttons) {
        in.FeedSdlEvent(PadButton(3, c.button, true));
        scene.Step();
        std::vector<Key> down;
        for (int k = 1; k < kKeyCount; ++k)
            if (in.GetKey(static_cast<Key>(k))) down.push_back(static_cast<Key>(k));
        EXPECT_EQ(down, c.keys) << "button " << int(c.button);
        in.FeedSdlEvent(PadButton(3, c.button, false));
        scene.Step();
        for (Key k : c.keys) EXPECT_FALSE(in.GetKey(k)) << "button " << int(c.button);
    }

    // The stick: past the press line it holds, back inside the release line it lets go, and in
    // between it keeps what it was.
    const std::pair<Sint16, bool> stick[] = {{-9000, false}, {-20000, true}, {-12000, true}, {-5000, false},
                                             {-12000, false}, {-32768, true}, {0, false}};
    for (auto [value, held] : stick) {
        in.FeedSdlEvent(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, value));
        scene.Step();
        EXPECT_EQ(in.GetKey(Key::Left), held) << "stick at " << value;
        EXPECT_FALSE(in.GetKey(Key::Right));
    }
    in.FeedSdlEvent(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    in.FeedSdlEvent(PadAxis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    scene.Step();
    EXPECT_TRUE(in.GetKey(Key::Right));
    EXPECT_TRUE(in.GetKey(Key::LeftShift));

    // Stick and pad hold Right together; the second pad holds it too.
    in.FeedSdlEvent(PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    in.FeedSdlEvent(PadButton(4, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    scene.Step();
    in.FeedSdlEvent(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0));
    in.FeedSdlEvent(PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
    scene.Step();
    EXPECT_TRUE(in.GetKey(Key::Right)) << "the second pad still holds it";
    // Unplugging a pad lets go of what it held.
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 4;
    in.FeedSdlEvent(gone);
    gone.cdevice.which = 3;
    in.FeedSdlEvent(gone);
    scene.Step();
    EXPECT_FALSE(in.GetKey(Key::Right));
    EXPECT_FALSE(in.GetKey(Key::LeftShift));
}

// F11 and Alt+Enter are the full-screen switch; Alt+Enter is then no Enter, even when Alt is
// let go before Enter is.
TEST_F(InputFixture, FullScreenKeysAreNoEnter) {
    auto key = [&](SDL_Keycode sym, bool down, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        in.FeedSdlEvent(e);
        scene.Step();
    };
    key(SDLK_F11, true);
    EXPECT_TRUE(in.GetKey(Key::Fullscreen));
    key(SDLK_F11, false);
    key(SDLK_RETURN, true, KMOD_LALT);
    EXPECT_TRUE(in.GetKey(Key::Fullscreen));
    EXPECT_FALSE(in.GetKey(Key::Enter));
    key(SDLK_RETURN, false);  // Alt already up
    EXPECT_FALSE(in.GetKey(Key::Fullscreen));
    key(SDLK_RETURN, true);
    EXPECT_TRUE(in.GetKey(Key::Enter));
    key(SDLK_RETURN, false);
    EXPECT_FALSE(in.GetKey(Key::Enter));
}

// A screen on top takes a press from the readers after it in the frame; the key stays held.
TEST_F(InputFixture, ATakenPressIsSeenByNoneAfter) {
    struct Taker : Behaviour {
        bool took = false;
        void Update() override { took = Input::Of(scene()).TakeKeyDown(Key::Enter); }
    };
    struct Reader : Behaviour {
        bool saw = false;
        void Update() override { saw = Input::Of(scene()).GetKeyDown(Key::Enter); }
    };
    auto* taker = scene.CreateObject("taker")->AddComponent<Taker>();
    auto* reader = scene.CreateObject("reader")->AddComponent<Reader>();
    in.InjectKey(Key::Enter, true);
    scene.Step();
    EXPECT_TRUE(taker->took);
    EXPECT_FALSE(reader->saw);
    EXPECT_TRUE(in.GetKey(Key::Enter));
    taker->setEnabled(false);
    in.InjectKey(Key::Enter, false);
    scene.Step();
    in.InjectKey(Key::Enter, true);
    scene.Step();
    EXPECT_TRUE(reader->saw);
}

// The real event path: controller events SDL delivers (a virtual controller plugged in, its
// button pressed, then unplugged) reach the keys through PumpSdlEvents.
TEST_F(InputFixture, APluggedInControllerIsOpenedAndItsButtonsReachTheKeys) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    in.PumpSdlEvents();  // opens the controller subsystem
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no game controller support here";
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    in.PumpSdlEvents();
    ASSERT_EQ(in.gamepadCount(), 1);
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joy, nullptr);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickUpdate();
    in.PumpSdlEvents();
    scene.Step();
    EXPECT_TRUE(in.GetKey(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Enter));
    SDL_JoystickDetachVirtual(index);
    in.PumpSdlEvents();
    scene.Step();
    EXPECT_EQ(in.gamepadCount(), 0);
    EXPECT_FALSE(in.GetKey(Key::Space));

    // An event pushed into SDL's queue takes the same path.
    SDL_Event pushed = PadButton(9, SDL_CONTROLLER_BUTTON_START, true);
    SDL_PushEvent(&pushed);
    in.PumpSdlEvents();
    scene.Step();
    EXPECT_TRUE(in.GetKey(Key::Escape));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

}  // namespace
