// The boss in the field's picture: its figure in its own colour where it stands, the boss
// bar under the HUD, the rage's red copy over the figure after a phase event, and the pieces a
// mechanic names drawn under or over the bosses while they are shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/field/cell_test_access.h"
#include "bosses/SC_Boss.h"
#include "bosses/SC_Boss_New_003.h"
#include "bosses/SC_Boss_New_012.h"
#include "engine/resources.h"
#include "engine/render/renderer.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/UIManagerPlay.h"
#include "stage/PrefabLoader.h"
#include "stage/StageController.h"

namespace {
struct Rgb {
    int r, g, b;
};
Rgb Pixel(qx::Renderer& r, qx::Vec2 p) {
    auto px = r.ReadPixels();
    uint32_t v = px[static_cast<size_t>(static_cast<int>(p.y) * r.width() + static_cast<int>(p.x))];
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}
}  // namespace

TEST(BossDraw, FigureBarAndRageShow) {
    auto dir = std::filesystem::temp_directory_path() / ("qx_boss_draw_" + std::to_string(::getpid()));
    BotSession run(dir.string(), 3, true, true, "Prefabs/Chapter/Chapter001/StageController_C01_010A");
    for (int i = 0; i < 30; ++i) run.Step();
    SC_Boss* boss = run.play().director->CurrentStage()->object()->GetComponentInChildren<SC_Boss>(true);
    ASSERT_NE(boss, nullptr);
    auto r = qx::Renderer::CreateOffscreen();
    ASSERT_NE(r, nullptr);
    auto draw = [&] {
        r->Clear(qx::Color::Black());
        ASSERT_TRUE(fielddraw::Draw(run.scene(), *r));
    };
    draw();
    // The forehead, clear of the face's features: 0.3 of the figure's size above its centre.
    auto forehead = [&] {
        const qx::Vec2 w = boss->object()->position();
        const qx::Vec2 c = fielddraw::WorldToScreen(w);
        const float size = (fielddraw::WorldToScreen(w + qx::Vec2{boss->figureSize() * boss->object()->lossyScale().x, 0.0f}) - c).length();
        return qx::Vec2{c.x, c.y - 0.3f * size};
    };
    const Rgb body = Pixel(*r, forehead());
    EXPECT_NEAR(body.r, static_cast<int>(boss->bodyColor().r * 255), 12);
    EXPECT_NEAR(body.g, static_cast<int>(boss->bodyColor().g * 255), 12);
    EXPECT_NEAR(body.b, static_cast<int>(boss->bodyColor().b * 255), 12);
    // The bar's full part at its left end.
    const Rgb bar = Pixel(*r, {130.0f, 111.0f});
    EXPECT_GT(bar.r, 200);
    EXPECT_LT(bar.g, 90);
    // A phase event: the red copy covers the figure.
    SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) / 4;
    run.Step();
    ASSERT_EQ(boss->rageCount(), 1);
    draw();
    const Rgb raging = Pixel(*r, forehead());
    EXPECT_GT(raging.r, 200);
    EXPECT_LT(raging.g, body.g - 50);
    // Once the boss is gone, so is its bar.
    boss->DoDead(1);
    run.Step();
    draw();
    const Rgb after = Pixel(*r, {130.0f, 111.0f});
    EXPECT_LT(after.r, 120);
}

// A warning zone lies under the boss's figure and a raised wall stands over it; a hidden piece
// shows nothing.
TEST(BossDraw, MechanicPiecesShowUnderOrOverTheBoss) {
    struct Case {
        const char* stage;
        bool over;
    };
    for (const Case& c : {Case{"Prefabs/Chapter/Chapter004/StageController_C03_015A", false},
                          Case{"Prefabs/Chapter/Chapter001/StageController_C01_040A", true}}) {
        SCOPED_TRACE(c.stage);
        auto dir = std::filesystem::temp_directory_path() / ("qx_boss_pieces_" + std::to_string(::getpid()));
        BotSession run(dir.string(), 3, true, true, c.stage);
        for (int i = 0; i < 30; ++i) run.Step();
        SC_Boss* boss = run.play().director->CurrentStage()->object()->GetComponentInChildren<SC_Boss>(true);
        ASSERT_NE(boss, nullptr);
        qx::Object* piece = nullptr;
        if (auto* b = dynamic_cast<SC_Boss_New_012*>(boss)) {
            piece = b->Obj_RedZone().get();
        } else if (auto* w = dynamic_cast<SC_Boss_New_003*>(boss)) {
            piece = qx::Resources::Instantiate(w->templateLeftWall, boss->object()->parent());
            w->leftWall = qx::ObjRef(piece);
        }
        ASSERT_NE(piece, nullptr);
        piece->SetActive(true);
        piece->setLocalScale({1.0f, 1.0f});
        // The piece's first sprite on the boss's centre.
        const qx::Vec2 at = boss->object()->position();
        SC_Sprite* sprite = piece->GetComponentInChildren<SC_Sprite>(true);
        ASSERT_NE(sprite, nullptr);
        piece->setPosition(piece->position() + (at - sprite->object()->position()));
        auto r = qx::Renderer::CreateOffscreen();
        ASSERT_NE(r, nullptr);
        auto picture = [&](bool shown) {
            piece->SetActive(shown);
            r->Clear(qx::Color::Black());
            EXPECT_TRUE(fielddraw::Draw(run.scene(), *r));
            const qx::Vec2 c = fielddraw::WorldToScreen(at);
            const float size = (fielddraw::WorldToScreen(at + qx::Vec2{boss->figureSize() * boss->object()->lossyScale().x, 0.0f}) - c).length();
            // The forehead, and a spot of the piece below the figure.
            return std::pair{Pixel(*r, {c.x, c.y - 0.3f * size}), Pixel(*r, {c.x, c.y + 1.5f * size})};
        };
        const auto [headHidden, belowHidden] = picture(false);
        const auto [head, below] = picture(true);
        const qx::Color ink = sprite->color;
        if (c.over) {
            EXPECT_NEAR(head.r, static_cast<int>(ink.r * 255), 12);
            EXPECT_NEAR(head.g, static_cast<int>(ink.g * 255), 12);
            EXPECT_NEAR(head.b, static_cast<int>(ink.b * 255), 12);
        } else {
            EXPECT_EQ(head.r, headHidden.r);
            EXPECT_EQ(head.g, headHidden.g);
            EXPECT_GT(below.r, belowHidden.r + 20);
        }
        EXPECT_NE(headHidden.b, static_cast<int>(ink.b * 255));
    }
}
