// The field's picture: what is in play shows where it is, in a PNG as in the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/render/renderer.h"
#include "field/SC_Ball.h"
#include "field/SC_Cell.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/HeroFigure.h"
#include "run/PlayBot.h"
#include "engine/anim/skeleton_animation.h"
#include "run/UIManagerPlay.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"

namespace {

struct Rgb {
    int r, g, b;
};
Rgb At(const std::vector<uint32_t>& px, int w, qx::Vec2 p) {
    uint32_t v = px[static_cast<size_t>(static_cast<int>(p.y) * w + static_cast<int>(p.x))];
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}
bool Near(Rgb a, Rgb b, int tol = 40) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST(FieldDraw, ShowsTheHeroTheBallTheBlocksAndTheHud) {
    auto dir = std::filesystem::temp_directory_path() / ("qx_field_draw_test_" + std::to_string(::getpid()));
    BotSession run(dir.string(), 3);
    // Play until the ball is in flight high above the hero, with blocks left to hit.
    SC_Ball* ball = run.play().ball;
    for (int i = 0; i < 3000; ++i) {
        run.Step();
        if (ball->object()->activeInHierarchy() && ball->object()->localPosition().y > 0.0f && i > 200) break;
    }
    ASSERT_TRUE(ball->object()->activeInHierarchy());
    auto r = qx::Renderer::CreateOffscreen();
    ASSERT_NE(r, nullptr);
    r->Clear(qx::Color::Black());
    ASSERT_TRUE(fielddraw::Draw(run.scene(), *r));
    auto px = r->ReadPixels();
    const int w = r->width();
    ASSERT_EQ(px.size(), static_cast<size_t>(w * r->height()));

    // The hero's dressed figure: its shirt shows in the body skin's colour where the figure
    // puts it, and the racket's ring is drawn too.
    HeroFigure* figure = run.play().hero->object()->GetComponentInChildren<HeroFigure>();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->animation(), nullptr);
    bool shirt = false, racket = false;
    for (const qx::DrawCommand& d : figure->animation()->DrawCommands()) {
        if (d.slotName == "weapon" && d.attachment == "weapon") racket = true;
        if (d.slotName != "body") continue;
        qx::Vec2 p = fielddraw::WorldToScreen(d.position);
        Rgb want{static_cast<int>(d.color.r * 255), static_cast<int>(d.color.g * 255), static_cast<int>(d.color.b * 255)};
        shirt = Near(At(px, w, p), want, 20);
        EXPECT_TRUE(shirt) << "shirt at " << p.x << "," << p.y;
    }
    EXPECT_TRUE(shirt);
    EXPECT_TRUE(racket) << "the starter racket is on the figure";
    // The star ball's bright heart.
    qx::Vec2 b = fielddraw::WorldToScreen(ball->object()->position());
    EXPECT_TRUE(Near(At(px, w, b), {255, 240, 200}, 60)) << "ball at " << b.x << "," << b.y;
    // A living block, in its sprite's colour away from the number in its middle.
    StageController* sc = run.play().director->CurrentStage();
    ASSERT_NE(sc, nullptr);
    int checked = 0;
    for (auto& ref : sc->arCells) {
        SC_Cell* c = ref.get();
        if (!c || c->isDead() || c->enemyType() != DB_Enemy::EnemyType::Block || c->shape() != "box") continue;
        qx::Vec2 p = fielddraw::WorldToScreen(c->object()->position());
        Rgb got = At(px, w, {p.x - 14.0f, p.y + 12.0f});
        EXPECT_GT(got.r + got.g + got.b, 250) << "block at " << p.x << "," << p.y;
        if (++checked == 3) break;
    }
    EXPECT_GT(checked, 0);
    // The HUD's hit-point bar, green while the hero lives.
    EXPECT_TRUE(Near(At(px, w, {30, 28}), {80, 210, 100}));

    auto png = dir / "field.png";
    ASSERT_TRUE(r->SavePng(png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
}

TEST(FieldDraw, TheDashGaugeReadsFullFromTheMomentTheDashIsBack) {
    auto dir = std::filesystem::temp_directory_path() / ("qx_field_draw_gauge_test_" + std::to_string(::getpid()));
    BotSession run(dir.string(), 3);
    run.bot()->setEnabled(false);
    for (int i = 0; i < 30; ++i) run.Step();
    SC_Player* hero = run.play().hero;
    SC_PlayData* pd = run.play().stats;
    pd->SetPLAYING_DASH_COOLTIME(2.0f);
    ASSERT_TRUE(hero->DoSlidingSmash_Left());
    auto r = qx::Renderer::CreateOffscreen();
    ASSERT_NE(r, nullptr);
    // The gauge's far end, across the top of the control strip.
    const qx::Vec2 end{690.0f, static_cast<float>(qx::Renderer::kLogicalHeight) - 144.0f + 14.0f};
    auto drawnEnd = [&] {
        r->Clear(qx::Color::Black());
        EXPECT_TRUE(fielddraw::Draw(run.scene(), *r));
        return At(r->ReadPixels(), r->width(), end);
    };
    auto stepUntil = [&](float fraction) {
        for (int i = 0; i < 600 && hero->fDashCooltime() / pd->PLAYING_DASH_COOLTIME() < fraction; ++i) run.Step();
    };
    stepUntil(0.5f);
    EXPECT_FALSE(hero->DashReady());
    EXPECT_TRUE(Near(drawnEnd(), {40, 40, 70}, 12)) << "half charged: the end is empty";
    stepUntil(0.9f);
    ASSERT_LT(hero->fDashCooltime() / pd->PLAYING_DASH_COOLTIME(), 1.0f);
    EXPECT_TRUE(hero->DashReady());
    EXPECT_TRUE(Near(drawnEnd(), {90, 220, 255}, 12)) << "the dash is back: the gauge shows full";
}

TEST(FieldDraw, DrawsNothingWithoutAPlayScreen) {
    qx::Scene scene;
    auto r = qx::Renderer::CreateOffscreen();
    ASSERT_NE(r, nullptr);
    r->Clear(qx::Color::Black());
    EXPECT_FALSE(fielddraw::Draw(scene, *r));
    for (uint32_t v : r->ReadPixels()) ASSERT_EQ(v & 0xFFFFFF, 0u);
}

}  // namespace
