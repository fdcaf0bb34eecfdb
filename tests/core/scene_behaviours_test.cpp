// The small scene behaviours, the angle helpers, the safe area, the camera filters and the
// developer aids, on the headless clock.
#include <cmath>

#include "core/GControl.h"
#include "core/HXAngle.h"
#include "core/HXDevAids.h"
#include "core/UI_Behaviours.h"
#include "core_fixture.h"
#include "engine/platform/screen.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"

// Tests build their objects in the scene from CoreTest and move time by stepping whole frames.
// Many timed checks come in pairs, just before and just after the moment something is due.
class BehavioursTest : public CoreTest {
protected:
    // Sixty frames make a second. The added half rounds to the nearest frame, so a float product a
    // hair below 114 for 1.9 s is not cut to 113.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    qx::Object* Make(const char* name) { return scene.CreateObject(name); }
};

TEST_F(BehavioursTest, AnglesAndDirections) {
    // The two angles are the same direction in two ranges: angle is signed, angle360 is not, so a
    // negative angle differs by 360, as -135 and 225 do.
    struct Case {
        Vec3f to;
        float angle, angle360;
    };
    for (const Case& c : {Case{{0, -1, 0}, -90.0f, 270.0f}, Case{{-1, 0, 0}, 180.0f, 180.0f},
                          Case{{1, 1, 5}, 45.0f, 45.0f}, Case{{-1, -1, 0}, -135.0f, 225.0f}}) {
        EXPECT_NEAR(HXAngle::GetAngle({0, 0, 0}, c.to), c.angle, 1e-4f);
        EXPECT_NEAR(HXAngle::GetAngle360({0, 0, 0}, c.to), c.angle360, 1e-4f);
    }
    EXPECT_NEAR(HXAngle::GetAngle({2, 3, 0}, {2, 5, 0}), 90.0f, 1e-4f);  // relative to `from`

    auto near = [](Vec3f a, Vec3f b) {
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    };
    // The three-number overload turns the x axis by the given degrees about x, y and z and returns
    // the direction it then points in: z 90 turns it onto +y.
    near(HXAngle::GetAngle(0, 0, 90), {0, 1, 0});
    near(HXAngle::GetAngle(0, 0, 30), {std::cos(0.5235988f), 0.5f, 0});
    near(HXAngle::GetAngle(0, 90, 0), {0, 0, -1});
    near(HXAngle::ChangeAngle({1, 0, 0}), {std::cos(0.5235988f), 0, -0.5f});
    // z first, then x: the x axis turned up by z 90 is then tipped into +z by x 90.
    near(HXAngle::GetAngle(90, 0, 90), {0, 0, 1});
    near(HXAngle::Rotate(HXAngle::GetAngleQuaternion(90, 0, 0), {0, 1, 0}), {0, 0, 1});
}

TEST_F(BehavioursTest, GaugeScalesAndTurnsRedBelowHalf) {
    qx::Object* o = Make("Gauge");
    auto* bar = scene.CreateObject("Bar", o)->AddComponent<qx::UISprite>("Atlas_UI", "bar_fill");
    auto* g = o->AddComponent<UI_Gauge>();
    g->SetBar(bar->object(), bar);
    g->setAlertColor(true);
    struct Case {
        float rate, scale;
        qx::Color before, after;
    };
    // Above half, the colour the bar already has decides: odd, with green at 0.9, is put back to
    // white, while tinted, with full green, is left as it is.
    const qx::Color white = qx::Color::White(), tinted{0.2f, 1.0f, 0.3f, 1.0f}, odd{0.2f, 0.9f, 0.3f, 1.0f};
    // Rates are clamped to 0..1, so -0.5 gives scale 0 and full red, and 1.7 gives scale 1. At 0.4
    // green and blue drop to 0.6 while red stays at 1.
    for (const Case& c : {Case{-0.5f, 0.0f, white, {1, 0, 0, 1}}, Case{0.4f, 0.4f, white, {1, 0.6f, 0.6f, 1}},
                          Case{1.7f, 1.0f, odd, white}, Case{0.8f, 0.8f, tinted, tinted}}) {
        SCOPED_TRACE(c.rate);
        // Set anew for each case because the result depends on the colour before the call, not on
        // the rate alone.
        bar->color = c.before;
        g->SetGaugeRate(c.rate);
        EXPECT_FLOAT_EQ(bar->object()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(bar->object()->localScale().y, 1.0f);
        EXPECT_NEAR(bar->color.g, c.after.g, 1e-6f);
        EXPECT_NEAR(bar->color.b, c.after.b, 1e-6f);
        EXPECT_FLOAT_EQ(bar->color.r, c.after.r);
    }
    g->setAlertColor(false);
    bar->color = white;
    g->SetGaugeRate(0.1f);
    EXPECT_EQ(bar->color.g, 1.0f);
}

TEST_F(BehavioursTest, DelayedDestructionCountsUiTimeAndKeepsARunningCountdown) {
    qx::Object* o = Make("Doomed");
    auto* d = o->AddComponent<UI_Destroy>();
    // The second argument says whether a running countdown may be replaced. With false the 2 s
    // request is dropped and 5 s stays; DestroyDelay_Sec_3 gives way too, and true sets 2 s.
    d->DestroyDelay(5.0f, false);
    d->DestroyDelay(2.0f, false);
    EXPECT_FLOAT_EQ(d->fDelay(), 5.0f);
    d->DestroyDelay_Sec_3();
    EXPECT_FLOAT_EQ(d->fDelay(), 5.0f);
    d->DestroyDelay(2.0f, true);
    EXPECT_FLOAT_EQ(d->fDelay(), 2.0f);
    GControl::TimeScalePause();  // UI time goes on
    Seconds(1.9f);
    EXPECT_NE(scene.FindIncludingInactive("Doomed"), nullptr);
    Seconds(0.2f);
    // 2.1 s have passed on a 2 s countdown. From here o and d must not be used, as their object is
    // gone.
    EXPECT_EQ(scene.FindIncludingInactive("Doomed"), nullptr);
    GControl::TimeScalePlay();
}

TEST_F(BehavioursTest, MoveToTargetSlidesOnOneAxisThenSnaps) {
    qx::Object* o = Make("Widget");
    auto* m = o->AddComponent<UI_Move_To_Target>();
    EXPECT_EQ(m->TARGET_POS(), (Vec3f{0, 0, 0}));  // its own position once created
    // The axis with the longer way gives the direction: 100 across beats 50 up, so the slide runs
    // along x and y stays at 0 until the snap sets both.
    m->Move_To_Target({100, 50, 0});
    EXPECT_EQ(m->direction(), UNIT::DIRECTION::RIGHT);
    Frames(1);
    EXPECT_NEAR(o->localPosition().x, 15.0f, 1e-4f);  // 0.15 of the way, per frame
    int frames = 1;
    while (m->isMove() && frames < 100) {
        EXPECT_EQ(o->localPosition().y, 0.0f);
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(o->localPosition(), (qx::Vec2{100, 50}));
    // 100 * 0.85^n drops within 10 after 15 frames; the snap comes on the next one.
    EXPECT_EQ(frames, 16);

    m->Move_To_Target({100, 10, 0});
    EXPECT_EQ(m->direction(), UNIT::DIRECTION::BOTTOM);
    Frames(1);
    EXPECT_LT(o->localPosition().y, 50.0f);
    m->Move_To_Target({-30, 10, 0}, UNIT::WHERE::OUT);  // the running move ends at its target first
    EXPECT_EQ(o->localPosition(), (qx::Vec2{100, 10}));
    EXPECT_EQ(m->direction(), UNIT::DIRECTION::LEFT);
    m->setWhenOut_ActiveFalse(true);
    Seconds(1.0f);
    EXPECT_EQ(o->localPosition(), (qx::Vec2{-30, 10}));
    EXPECT_FALSE(o->activeSelf());  // resting after an OUT move

    m->Move_To_Target({-30, 10, 0});  // shows it again; same place: no move
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FALSE(m->isMove());
}

TEST_F(BehavioursTest, SpotlightAndDepthChanger) {
    qx::Object* spot = Make("Spot");
    auto* s = spot->AddComponent<UI_SpotLight>();
    // The arguments are the seconds to show, x, y and a size; size 2 comes out as scale 80. When
    // time is up the object is hidden, not destroyed.
    s->showSpotLight(1.0f, 10.0f, 20.0f, 2.0f);
    EXPECT_EQ(spot->localScale(), (qx::Vec2{80, 80}));
    EXPECT_EQ(spot->localPosition(), (qx::Vec2{10, 20}));
    Seconds(0.9f);
    EXPECT_TRUE(spot->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(spot->activeSelf());

    qx::Object* o = Make("Mover");
    auto* sprite = o->AddComponent<qx::UISprite>("Atlas_UI", "circle");
    auto* dc = o->AddComponent<UI_DepthChanger>();
    // Each entry is a side, an x limit and a depth: false applies at or left of the limit, true to
    // the right of it.
    dc->Setup(sprite, {{false, -100.0f, 5}, {true, 100.0f, 10}});
    sprite->depth = 1;
    Frames(1);
    EXPECT_EQ(sprite->depth, 1);
    // The order of the steps matters, as between the limits the last depth is kept: x 0 keeps 5
    // after -100, while -50 keeps 10 after 120 until -101 brings back 5.
    for (auto [x, depth] : {std::pair{-100.0f, 5}, {0.0f, 5}, {-150.0f, 5}, {120.0f, 10}, {-50.0f, 10}, {-101.0f, 5}}) {
        o->setLocalPosition({x, 0});
        Frames(1);
        EXPECT_EQ(sprite->depth, depth) << x;
    }
    qx::Object* empty = Make("NoEntries");
    empty->AddComponent<UI_DepthChanger>();
    Frames(1);
    EXPECT_FALSE(empty->activeSelf());
}

TEST_F(BehavioursTest, SafeAreaConfinesTheUiCameraAndOffsetsTheLists) {
    auto screen = std::make_shared<qx::FakeScreen>(1080, 2340);
    // The rectangle is x, y, width and height in pixels, with y from the bottom: 90 are lost below
    // and 2340 - 90 - 2130 = 120 above.
    screen->setSafeArea({0, 90, 1080, 2130});
    platform().screen = screen;
    qx::UIRoot* root = qx::UIRoot::Create(scene);
    root->setManualHeight(1280);
    qx::Object* o = scene.CreateObject("SafeArea", root->object());
    auto* sa = o->AddComponent<UISafeAreaOffsetController>();
    EXPECT_EQ(sa->uiRoot(), root);
    ASSERT_TRUE(sa->uiCamera());
    EXPECT_FLOAT_EQ(sa->uiCamera()->pixelRect[1], 90.0f / 2340.0f);
    EXPECT_FLOAT_EQ(sa->uiCamera()->pixelRect[3], 2130.0f / 2340.0f);

    qx::Object* top = scene.CreateObject("Top", root->object());
    top->setLocalPosition({7, 0});
    qx::Object* bottom = scene.CreateObject("Bottom", root->object());
    sa->AddTopOffsetObject(top);
    sa->AddBottomOffsetObject(bottom);
    // Pixels become UI units by 1280 / 2340: the bottom object rises by 90 * 0.547 = 49.23 and the
    // top one sinks by 120 * 0.547 = 65.64, with x untouched.
    sa->ComputeSafeAreaOffest();
    EXPECT_NEAR(bottom->localPosition().y, 49.23f, 0.01f);
    EXPECT_NEAR(top->localPosition().y, -65.64f, 0.01f);
    EXPECT_EQ(top->localPosition().x, 7.0f);
}

TEST_F(BehavioursTest, CameraFilterGoesAfterItsDelayOfGameTime) {
    qx::Object* o = Make("HXCameraController");
    auto* cam = o->AddComponent<HXCameraController>();
    EXPECT_EQ(HXCameraController::Ins(), cam);
    qx::Object* gift = Make("NewGift");
    cam->setNewGiftFilter(gift);
    cam->ShowCameraFilter_NewGift();
    Seconds(4.9f);
    EXPECT_NE(scene.FindIncludingInactive("NewGift"), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(scene.FindIncludingInactive("NewGift"), nullptr);

    int ran = 0;
    qx::Object* other = Make("Filter");
    cam->StartRoutine(cam->DestroyCameraFilter(other, 1.0f, [&] { ++ran; }));
    scene.Destroy(other);  // gone before the wait ends: the method still runs, nothing breaks
    Seconds(1.1f);
    EXPECT_EQ(ran, 1);
}

namespace {
// Supplies a fixed list of textures as name, instance id and bytes, and records releases in order,
// so no real assets are needed.
class FakeInventory : public AssetInventory {
public:
    std::vector<Asset> textures{{"nIllust5", 1, 400000}, {"d_debug", 2, 900000}, {"Atlas_Avatar_1", 3, 250000},
                                {"Atlas_Avatar_3", 4, 120500}, {"Atlas_Avatar_1", 5, 1999}};
    std::vector<std::string> released;
    std::vector<Asset> Loaded(Kind kind) override { return kind == Kind::Texture2D ? textures : std::vector<Asset>{}; }
    void Release(Kind, const Asset& a) override {
        released.push_back(a.name + "#" + std::to_string(a.instanceId));
        std::erase_if(textures, [&](const Asset& t) { return t.instanceId == a.instanceId; });
    }
};
}  // namespace

TEST_F(BehavioursTest, MemoryMonitorReportsAndReleasesByName) {
    EXPECT_EQ(HXManagerMemory::ins(), nullptr);
    auto* mem = Make("HXManagerMemory")->AddComponent<HXManagerMemory>();
    auto inv = std::make_shared<FakeInventory>();
    mem->setInventory(inv);
    EXPECT_EQ(HXManagerMemory::ins(), mem);

    mem->logTextureMemory();
    const std::string& r = mem->lastTextureReport();
    EXPECT_EQ(r.find("d_debug"), std::string::npos);
    // The number is the place in the whole list sorted by size: d_debug, the largest, takes 1
    // although it is left out of the report, so nIllust5 shows 2.
    EXPECT_NE(r.find("Texture2D Size#2 : nIllust5 / Instance ID : 1 / Mem : 400 KB \n"), std::string::npos);
    EXPECT_NE(r.find("Size#5 : Atlas_Avatar_1 / Instance ID : 5 / Mem : 1 KB"), std::string::npos);
    EXPECT_LT(r.find("nIllust5"), r.find("Atlas_Avatar_3"));  // largest first
    // Each size is cut to whole thousands before adding, so 120500 counts as 120 and 1999 as 1,
    // 771 together. The printed total adds the bytes first and divides by 1024: 772499 gives 754.
    EXPECT_EQ(mem->totalMemory(), 400 + 250 + 120 + 1);
    EXPECT_NE(r.find("Total : " + std::to_string((400000 + 250000 + 120500 + 1999) / 1024) + "KB "), std::string::npos);

    mem->unloadTexture("NULL");
    EXPECT_TRUE(inv->released.empty());
    mem->StartRoutine(mem->unload_avatar_except_2());
    Seconds(1.9f);
    EXPECT_TRUE(inv->released.empty());
    Seconds(0.2f);
    // Names are handled one after the other and size orders the copies within a name, so #3 with
    // 250000 bytes goes before #4 with 120500.
    EXPECT_EQ(inv->released, (std::vector<std::string>{"Atlas_Avatar_1#5", "Atlas_Avatar_1#3", "Atlas_Avatar_3#4"}))
        << "smallest first, as the listing is sorted";

    // The periodic report: first after 3 s (the timer starts at 2 of 5), then every 5 s.
    mem->setMemoryChecker(true);
    inv->textures.push_back({"late", 9, 5000});
    Seconds(2.9f);
    EXPECT_EQ(mem->lastTextureReport().find("late"), std::string::npos);
    Seconds(0.2f);
    EXPECT_NE(mem->lastTextureReport().find("late"), std::string::npos);
    inv->textures.push_back({"later", 10, 5000});
    // The second report is due at 8 s: 3.1 + 4.8 = 7.9 is just before it and 8.2 just after.
    Seconds(4.8f);
    EXPECT_EQ(mem->lastTextureReport().find("later"), std::string::npos);
    Seconds(0.3f);
    EXPECT_NE(mem->lastTextureReport().find("later"), std::string::npos);
}

TEST_F(BehavioursTest, FrameRateReadouts) {
    qx::Object* o = Make("FPS");
    auto* label = o->AddComponent<qx::UILabel>();
    auto* fps = o->AddComponent<UI_FPS>();
    fps->setLabel(label);
    Frames(30);
    EXPECT_EQ(label->text(), "[ ...calculating FPS ]");
    Seconds(3.0f);
    EXPECT_EQ(label->text(), "[55ff55]FPS: 60 (16.7 ms)");

    // Three times the game speed reads as 50 ms frames: 20 per second is below 29, yellow.
    scene.clock().setTimeScale(3.0f);
    std::vector<int64_t> changes;
    std::string last = label->text();
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        // Notes the frame number of each change; the check below wants multiples of 3, so the
        // label may change on those frames and no others.
        if (label->text() != last) changes.push_back(scene.clock().frameCount());
        last = label->text();
    }
    scene.clock().setTimeScale(1.0f);
    EXPECT_EQ(last, "[ffff55]FPS: 20 (50.0 ms)");
    for (int64_t f : changes) EXPECT_EQ(f % 3, 0);

    auto* counterLabel = Make("Counter")->AddComponent<qx::UILabel>();
    auto* counter = counterLabel->object()->AddComponent<HX_FPS_Checker>();
    counter->setLabel(counterLabel);
    Seconds(2.0f);
    // The frame that closes a second is not counted; float sums of 1/60 may close on the 61st.
    const std::string shown = counterLabel->text();
    // An assertion, not an expectation: std::stoi below throws when it finds no number, and 11 is
    // the length of this prefix.
    ASSERT_EQ(shown.rfind("[ FPS ] -> ", 0), 0u) << shown;
    EXPECT_NEAR(std::stoi(shown.substr(11)), 59, 1);
    EXPECT_LT(counter->FPS_Count(), 61);
}
