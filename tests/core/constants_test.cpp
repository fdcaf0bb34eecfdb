// The constants table and the shared constants.
#include "base/HXConfig.h"
#include "core/UNIT.h"
#include "core_fixture.h"
#include "engine/resources.h"

namespace {

using ConstantsTest = CoreTest;

// These are static values shared by the whole process, so each is first moved away from its
// default to make the reset visible.
TEST_F(ConstantsTest, RemoteValuesGoBackToTheirDefaults) {
    HXConfig::STATS_CHARACTER_MOVING_SPEED = 1.25f;
    HXConfig::AUTO_SAVE_COUNT = 5;
    HXConfig::CROSS_MARKETING_INDEX = {3, 4};
    HXConfig::SHOW_RATE_PANEL_TARGET_PLAY_CNT = 9;
    HXConfig::ResetToDefaults();
    EXPECT_FLOAT_EQ(HXConfig::STATS_CHARACTER_MOVING_SPEED, 0.7f);
    EXPECT_EQ(HXConfig::AUTO_SAVE_COUNT, 30);
    EXPECT_EQ(HXConfig::CROSS_MARKETING_INDEX, std::vector<int>{0});
    EXPECT_EQ(HXConfig::SHOW_RATE_PANEL_TARGET_PLAY_CNT, 3);
}

// Saved values are found by the key text, not by the constant's name. Bringing a text into line
// with its name, or correcting its spelling, would lose what players have already stored under it.
TEST_F(ConstantsTest, KeyTextsThatDifferFromTheirNames) {
    EXPECT_EQ(HXConfig::CHAPTER_STAGE_CLEARED, "CHAPTER_STAGE_CLEAR");
    EXPECT_EQ(HXConfig::USER_ACTIONPOINT_REACOVERY_TIER, "USER_ACTIONPOINT_RECOVERY_TIMER");
    EXPECT_EQ(HXConfig::USER_GAME_IS_PLAYING, "USER_GAME_PLAYING");
    EXPECT_EQ(HXConfig::BUY_DIAMOND_COUNT[5], "BUY_DIAMOND_COUNT_5");
    // The talent total is stored under the bare user id.
    EXPECT_TRUE(HXConfig::USER_TALETN_TOTAL_LEVEL.empty());
    EXPECT_EQ(HXConfig::USER_GAME_SETTING_MASTER_VOULUME, "USER_GAME_SETTING_MASTER_VOULUME");
}

TEST_F(ConstantsTest, TablesHaveTheirLengths) {
    EXPECT_EQ(HXConfig::SpriteItemFrames.size(), 9u);
    // The last four frames, indices 5 to 8, share one sprite.
    for (size_t g = 5; g < 9; ++g) EXPECT_EQ(HXConfig::SpriteItemFrames[g], "main_icon_mix_box_orange");
    EXPECT_EQ(HXConfig::USER_TALENT_SUPPLY_REWARD_MINUTE_GOLD[10], 23);
    EXPECT_EQ(HXConfig::USER_TALENT_SUPPLY_REWARD_MINUTE_SCROLL_RATE[14], 50);
    EXPECT_EQ(HXConfig::ITEM_GACHA_NORMAL_FREE_TIME, 86400 - 180);
    EXPECT_GT(HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT, HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT_MAX);
}

TEST_F(ConstantsTest, SceneComponentTurnsVibrationOn) {
    // Cleared first, so that the true below can only come from adding the component.
    HXConfig::SETTING_VIBRATION_ON = false;
    scene.CreateObject("HXConfig")->AddComponent<HXConfig>();
    EXPECT_TRUE(HXConfig::SETTING_VIBRATION_ON);
}

TEST_F(ConstantsTest, LayerMasksAndTheWhiteMaterial) {
    // 22528 is 16384 + 4096 + 2048, that is bits 14, 12 and 11.
    EXPECT_EQ(UNIT::LAYER_PLAYER | UNIT::LAYER_PLAYER_INVINCIBILITY | UNIT::LAYER_WALL, 22528);
    // Loads are counted as a difference because an earlier test may already have loaded the
    // material: the two calls may add one load or none, and both must return the same pointer.
    int before = qx::Resources::MaterialLoads();
    const qx::Material* a = UNIT::GetShaderMaterialWhite();
    const qx::Material* b = UNIT::GetShaderMaterialWhite();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->blend, qx::Material::Blend::SolidWhite);
    EXPECT_LE(qx::Resources::MaterialLoads() - before, 1);
}

}  // namespace
