// The field's picture: what is in play shows where it is, in a PNG as in the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/render/renderer.h"
#include "engine/input/screen_space.h"
#include "field/DamageLebel.h"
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
#include "texts/TD.h"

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

// The HUD strip across the top covers the field: a damage number that floats up under it
// leaves no trace there, nor does the sky behind it.
TEST(FieldDraw, TheHudStripCoversWhatFloatsUnderIt) {
    auto dir = std::filesystem::temp_directory_path() / ("qx_field_draw_strip_test_" + std::to_string(::getpid()));
    BotSession run(dir.string(), 3);
    run.bot()->setEnabled(false);
    for (int i = 0; i < 30; ++i) run.Step();
    // In the strip's top margin, clear of its bars and texts.
    const qx::Vec2 spot{360.0f, 8.0f};
    qx::Object* o = run.scene().CreateObject("StripProbe");
    auto* label = o->AddComponent<DamageLebel>();
    label->Show(qx::screen::ScreenToWorld(spot), "8888", DamageLebel::Style::Text);
    auto r = qx::Renderer::CreateOffscreen();
    ASSERT_NE(r, nullptr);
    r->Clear(qx::Color::White());
    ASSERT_TRUE(fielddraw::Draw(run.scene(), *r));
    const auto px = r->ReadPixels();
    for (float dx : {-20.0f, 0.0f, 20.0f}) {
        const Rgb got = At(px, r->width(), {spot.x + dx, spot.y});
        EXPECT_TRUE(Near(got, {10, 12, 30}, 4)) << "at x " << spot.x + dx << ": " << got.r << "," << got.g << "," << got.b;
    }
}

// The run's banners read in the player's language, and each fits across the field in its own
// letters (the Korean, Japanese and Chinese ones in the CJK face).
TEST(FieldDraw, TheRunBannersReadInThePlayersLanguage) {
    using L = TD::LANGUAGE_TYPE;
    auto dir = std::filesystem::temp_directory_path() / ("qx_field_draw_banner_test_" + std::to_string(::getpid()));
    BotSession run(dir.string(), 3);
    UIManagerPlay* ui = run.play().director;
    // Over the start room's lever to the first stage.
    for (int i = 0; i < 1200 && !ui->CurrentStage(); ++i) run.Step();
    run.bot()->setEnabled(false);
    ASSERT_NE(ui->CurrentStage(), nullptr);
    ui->CurrentStage()->isStageClear = true;
    auto r = qx::Renderer::CreateOffscreen();
    ASSERT_NE(r, nullptr);
    TD* td = TD::Ins();
    const struct {
        L language;
        const char* stageClear;
    } cases[] = {{L::ENG, "STAGE CLEAR"}, {L::KOR, "스테이지 클리어"}, {L::JPN, "ステージクリア"},
                 {L::CHN, "关卡通关"},     {L::TWN, "關卡通關"},       {L::GER, "STUFE GESCHAFFT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageClear);
        td->ResetLanguage(c.language);
        ASSERT_EQ(fielddraw::BannerText(*ui), c.stageClear);
        for (const std::string& b : {td->GAME_BANNER_STAGE_CLEAR, td->GAME_BANNER_GAME_OVER, td->GAME_BANNER_REVIVE,
                                     td->GAME_BANNER_ALL_CLEAR}) {
            const qx::RectF box = fielddraw::BannerBounds(b);
            EXPECT_GE(box.x, 0.0f) << b;
            EXPECT_LE(box.x + box.w, 720.0f) << b;
            EXPECT_GT(box.h, 40.0f) << b << ": drawn in a face that has its letters";
        }
        // Drawn: the banner's gold letters stand in its box.
        r->Clear(qx::Color::Black());
        ASSERT_TRUE(fielddraw::Draw(run.scene(), *r));
        const auto px = r->ReadPixels();
        const qx::RectF box = fielddraw::BannerBounds(c.stageClear);
        int gold = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x)
                gold += Near(At(px, r->width(), {static_cast<float>(x), static_cast<float>(y)}), {255, 220, 80}, 30);
        EXPECT_GT(gold, 200);
    }
    td->ResetLanguage(L::ENG);
}
