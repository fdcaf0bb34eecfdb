// Frame animations, and the message box and cost dialog drawn off-screen. With
// QX_SCREENSHOT_DIR set, the two frames are kept there as PNG for the documentation.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/GControl.h"
#include "core/SA_SpriteAnimation.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_Controller.h"
#include "core/UI_PopUp.h"
#include "core_services_fixture.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "tables/DB_Item.h"

class ScreensTest : public CoreServicesTest {
protected:
    SA_SpriteAnimation* MakeAnimation(int frames) {
        qx::Object* o = scene.CreateObject("Anim", core.ui->GetUI_Root());
        auto* sprite = o->AddComponent<qx::UISprite>();
        auto* a = o->AddComponent<SA_SpriteAnimation>();
        std::vector<SA_SpriteAnimation::SASpriteAnimationData> list;
        for (int i = 0; i < frames; ++i) list.push_back({"f" + std::to_string(i), 0.0f});
        a->SetFrames(sprite, std::move(list), 0.03f);
        return a;
    }
    // One frame per common delay: 0.05 s steps are three frames each.
    std::vector<std::string> Steps(SA_SpriteAnimation* a, int steps) {
        std::vector<std::string> out;
        for (int i = 0; i < steps; ++i) {
            Frames(3);
            out.push_back(a->SpriteTarget()->spriteName());
        }
        return out;
    }
};

TEST_F(ScreensTest, FrameAnimationHoldsTheFirstAndLastFramesForTwoSteps) {
    SA_SpriteAnimation* a = MakeAnimation(3);
    a->setFrameDelay(0.05f - 1e-4f);  // one step every three frames
    a->DoAction(UNIT::SIDE::LEFT);
    EXPECT_EQ(a->SpriteTarget()->spriteName(), "f0");
    EXPECT_TRUE(a->SpriteTarget()->flipHorizontal);
    EXPECT_EQ(Steps(a, 7), (std::vector<std::string>{"f0", "f1", "f2", "f2", "f0", "f1", "f2"}));
    a->DoAction(UNIT::SIDE::RIGHT);
    EXPECT_FALSE(a->SpriteTarget()->flipHorizontal);

    // Not looping, with the blank pause: "null" shows, then the object hides.
    a->setLoop(false);
    a->setPauseAfter(0.03f);  // the pause counts one frame time per due step
    a->DoAction(UNIT::SIDE::N);
    Steps(a, 4);
    EXPECT_EQ(a->SpriteTarget()->spriteName(), "null");
    EXPECT_TRUE(a->object()->activeSelf());
    Steps(a, 1);
    EXPECT_FALSE(a->object()->activeSelf());
}

TEST_F(ScreensTest, AnimationClocksPositionsAndEmptyOrZeroLengthInputs) {
    SA_SpriteAnimation* game = MakeAnimation(2);
    SA_SpriteAnimation* ui = MakeAnimation(2);
    ui->setTimeScaleType(SA_SpriteAnimation::AnimationTimeScaleType::UnScale);
    game->DoAction(UNIT::SIDE::RIGHT);
    ui->DoAction(UNIT::SIDE::RIGHT);
    GControl::TimeScalePause();
    Frames(4);  // two common delays of UI time
    EXPECT_EQ(game->iSpriteOrder(), 0);  // frozen on game time
    EXPECT_GT(ui->iSpriteOrder(), 0);
    GControl::TimeScalePlay();

    game->setOffset({20.0f, 0.0f});
    game->object()->SetParent(nullptr);
    game->PlayFromBeginning(UNIT::SIDE::LEFT, {1.0f, 2.0f});
    EXPECT_FLOAT_EQ(game->object()->localPosition().x, -19.0f);
    game->PlayFromBeginning(UNIT::SIDE::RIGHT, {1.0f, 2.0f});
    EXPECT_FLOAT_EQ(game->object()->localPosition().x, 21.0f);

    SA_SpriteAnimation* empty = MakeAnimation(0);
    empty->DoAction(UNIT::SIDE::RIGHT);  // plays nothing, reads no frame
    Frames(3);
    EXPECT_FALSE(empty->object()->activeSelf());

    qx::Object* tiled = scene.CreateObject("Tiled", core.ui->GetUI_Root());
    auto* sprite = tiled->AddComponent<qx::UISprite>("Atlas_UI", "white");
    auto* growth = tiled->AddComponent<SC_SpriteTiledAnimation>();
    growth->setPlayTime(0.0f);
    Frames(1);
    EXPECT_EQ(sprite->width(), static_cast<int>(growth->spirteBasicSize().x));
    EXPECT_GT(sprite->width(), 0);
    EXPECT_FALSE(growth->isAnimationStart());

    growth->setPlayTime(1.0f);
    growth->Init();
    Seconds(0.5f);
    EXPECT_NEAR(sprite->width(), growth->spirteBasicSize().x * 0.5f, 1.0f);
    EXPECT_EQ(sprite->height(), static_cast<int>(growth->spirteBasicSize().y));
}

TEST_F(ScreensTest, MessageBoxAndCostDialogDrawOffScreen) {
    auto renderer = qx::Renderer::CreateOffscreen();
    ASSERT_NE(renderer, nullptr);
    const char* dir = std::getenv("QX_SCREENSHOT_DIR");
    const std::string out = dir ? dir : ::testing::TempDir();
    auto shoot = [&](const std::string& name) {
        Frames(2);
        renderer->Clear(qx::Color::Bytes(40, 70, 110));
        qx::UIRenderer::Draw(scene, *renderer);
        std::set<uint32_t> colours;
        for (uint32_t px : renderer->ReadPixels()) colours.insert(px);
        EXPECT_GT(colours.size(), 20u) << name;  // a box with text, not a flat fill
        const std::string file = out + "/" + name;
        EXPECT_TRUE(renderer->SavePng(file));
        EXPECT_TRUE(std::filesystem::exists(file));
    };
    UI_PopUp* box = UI_PopUp::MakePopUp_OK_CANCEL(TD::Ins()->GAME_EXIT, TD::Ins()->GAME_EXIT_QUESTION, [] {});
    ASSERT_NE(box, nullptr);
    shoot("message_box.png");
    box->CLICK_CANCEL();
    Frames(1);

    core.dialog->ShowPopup(TD::Ins()->BUY, "Would you like to purchase by spending 300 [ff5555]gems[ffffff]?",
                           SC_PopupMessage::PopupMessageType::OK_CANCLE, [] {}, nullptr,
                           AcheiveItem(0, DB_Item::ITEM_TYPE_GEM, 300), nullptr);
    shoot("dialog_cost.png");
}

// A spin about z turns the sprite; about x it is drawn squashed in height, about y in width,
// by the cosine of the angle turned (a flat sprite seen turning edge-on), on game time.
TEST_F(ScreensTest, SpinOnEachAxisTurnsOrSquashesWhatIsDrawn) {
    auto renderer = qx::Renderer::CreateOffscreen();
    ASSERT_NE(renderer, nullptr);
    // The drawn box of the white square: its width and height in pixels.
    auto drawn = [&] {
        renderer->Clear(qx::Color::Bytes(0, 0, 0));
        qx::UIRenderer::Draw(scene, *renderer);
        const std::vector<uint32_t> px = renderer->ReadPixels();
        const int w = renderer->width(), h = renderer->height();
        int x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((px[static_cast<size_t>(y) * w + x] & 0xFF) > 0x80) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        return std::pair<int, int>{x1 - x0 + 1, y1 - y0 + 1};
    };
    const struct {
        float sx, sy, sz;
        double seconds;
        float scaleX, scaleY, rotation;
    } cases[] = {
        {120.0f, 0.0f, 0.0f, 0.5, 1.0f, 0.5f, 0.0f},    // x: 60 degrees, half the height
        {0.0f, 120.0f, 0.0f, 0.5, 0.5f, 1.0f, 0.0f},    // y: 60 degrees, half the width
        {0.0f, 0.0f, 90.0f, 0.5, 1.0f, 1.0f, 45.0f},    // z: 45 degrees
        {0.0f, 180.0f, 0.0f, 1.0, -1.0f, 1.0f, 0.0f},   // y: half a turn, seen from behind (mirrored)
        {-120.0f, 0.0f, 0.0f, 0.5, 1.0f, 0.5f, 0.0f},   // x backwards: the same squash
    };
    for (const auto& c : cases) {
        qx::Object* o = scene.CreateObject("Spin", core.ui->GetUI_Root());
        auto* sprite = o->AddComponent<qx::UISprite>("Atlas_UI", "white");
        sprite->setSize(200, 200);
        auto* spin = o->AddComponent<SA_Rotation>();
        spin->setSpeed(c.sx, c.sy, c.sz);
        const auto flat = drawn();
        Seconds(static_cast<float>(c.seconds));
        SCOPED_TRACE(testing::Message() << "speeds " << c.sx << " " << c.sy << " " << c.sz);
        EXPECT_NEAR(o->localScale().x, c.scaleX, 0.03f);
        EXPECT_NEAR(o->localScale().y, c.scaleY, 0.03f);
        EXPECT_NEAR(o->localRotation(), c.rotation, 0.5f);
        const auto now = drawn();
        if (c.rotation == 0.0f) {
            EXPECT_NEAR(now.first, flat.first * std::fabs(c.scaleX), 3.0);
            EXPECT_NEAR(now.second, flat.second * std::fabs(c.scaleY), 3.0);
        } else {  // a square turned 45 degrees: its box is the diagonal
            EXPECT_NEAR(now.first, flat.first * std::sqrt(2.0), 4.0);
        }
        scene.DestroyImmediate(o);
    }

    // The spin is on game time, and a scale set from outside is the new flat scale.
    qx::Object* o = scene.CreateObject("Spin", core.ui->GetUI_Root());
    auto* spin = o->AddComponent<SA_Rotation>();
    spin->setSpeed(0.0f, 120.0f, 0.0f);
    Seconds(0.5f);
    GControl::TimeScalePause();
    Seconds(1.0f);
    EXPECT_NEAR(spin->angleY(), 60.0f, 0.5f);
    GControl::TimeScalePlay();
    o->setLocalScale(2.0f);
    Seconds(0.25f);  // 90 degrees now: edge-on
    EXPECT_NEAR(o->localScale().x, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(o->localScale().y, 2.0f);
    Seconds(0.5f);  // 150 degrees
    EXPECT_NEAR(o->localScale().x, 2.0f * std::cos(150.0f * qx::kDeg2Rad), 0.05f);
}
