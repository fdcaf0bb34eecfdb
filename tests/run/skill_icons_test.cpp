// The skill icons: every skill of the catalogue has an icon name of its own, a drawn row of the
// atlas the skill screens read, and no two of them look alike. With QX_SCREENSHOT_DIR set the
// sheet of all of them is kept there (skill_icons.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "run/SC_Skill_Upgrade.h"
#include "tables/DB_Skill.h"

namespace {

constexpr int kCell = 110, kIcon = 100, kColumns = 8;

TEST(SkillIcons, EverySkillHasItsOwnIconDrawnUnlikeTheOthers) {
    if (!std::filesystem::exists(qx::fontpaths::kLatinBold)) GTEST_SKIP() << "system fonts not installed";
    auto atlas = qx::Atlas::Load(SC_Skill_Upgrade::kIconAtlas);
    const auto& icons = DB_Skill::SkillIcon();
    ASSERT_EQ(static_cast<int>(icons.size()), DB_Skill::END);
    std::set<std::string> names;
    for (int k = 0; k < DB_Skill::END; ++k) {
        EXPECT_TRUE(names.insert(icons[k]).second) << "skill " << k << " shares the icon " << icons[k];
        EXPECT_TRUE(atlas->Has(icons[k])) << atlas->name() << " lacks " << icons[k];
    }

    const int rows = (DB_Skill::END + kColumns - 1) / kColumns;
    auto r = qx::Renderer::CreateOffscreen(kColumns * kCell, rows * kCell);
    ASSERT_NE(r, nullptr);
    r->Clear(qx::Color::Bytes(40, 44, 70));
    qx::Affine2 screen;  // local y up, origin at the top left
    screen.d = -1;
    for (int k = 0; k < DB_Skill::END; ++k) {
        const qx::Vec2 centre{(k % kColumns + 0.5f) * kCell, -(k / kColumns + 0.5f) * kCell};
        r->DrawSprite(*atlas->Find(icons[k]), screen, centre, kIcon, kIcon);
    }
    EXPECT_EQ(r->missingSpriteDraws(), 0);
    if (const char* dir = std::getenv("QX_SCREENSHOT_DIR")) r->SavePng(std::string(dir) + "/skill_icons.png");

    // Two icons count as alike when fewer than 1% of their pixels differ: a player tells
    // them apart by colour, shape or sign at a glance.
    const std::vector<uint32_t> px = r->ReadPixels();
    auto cell = [&](int k) {
        std::vector<uint32_t> out;
        const int x0 = (k % kColumns) * kCell, y0 = (k / kColumns) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) out.push_back(px[static_cast<size_t>(y0 + y) * r->width() + x0 + x]);
        return out;
    };
    std::vector<std::vector<uint32_t>> cells;
    for (int k = 0; k < DB_Skill::END; ++k) cells.push_back(cell(k));
    const int least = kIcon * kIcon / 100;
    for (int a = 0; a < DB_Skill::END; ++a)
        for (int b = a + 1; b < DB_Skill::END; ++b) {
            int differ = 0;
            for (size_t i = 0; i < cells[a].size(); ++i) differ += cells[a][i] != cells[b][i];
            EXPECT_GE(differ, least) << icons[a] << " and " << icons[b] << " look alike";
        }
}

}  // namespace
