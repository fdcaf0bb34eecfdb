// The hero's figure: dressed with the run's weapon, turned with the hero, and showing the big
// weapon once the big-smash skill is learned.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/skeleton_animation.h"
#include "run/BotSession.h"
#include "run/HeroFigure.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

namespace {

TEST(HeroFigure, WeaponSkinIndexFollowsTheRunsWeaponType) {
    const int expect[] = {-1, 0, 1, 2, 3, 4, 5, -1};
    for (int type = 0; type <= 7; ++type) EXPECT_EQ(HeroFigure::WeaponSkinIndex(type), expect[type]) << type;
    EXPECT_EQ(HeroFigure::WeaponSkinIndex(-3), -1);
}

TEST(HeroFigure, DressesTurnsAndGrowsTheWeaponWithTheBigSmash) {
    BotSession run((std::filesystem::temp_directory_path() / "qx_hero_figure_test").string(), 3);
    for (int i = 0; i < 5; ++i) run.Step();
    SC_Player* hero = run.play().hero;
    HeroFigure* figure = hero->object()->GetComponentInChildren<HeroFigure>();
    ASSERT_NE(figure, nullptr);
    HXSkeletonSkin* skin = figure->composer.get();
    ASSERT_NE(skin, nullptr);
    // A new player carries the starter racket.
    EXPECT_EQ(skin->iType_Character_Weapon, 0);
    EXPECT_FALSE(skin->iWeapon_Big);
    auto weaponWidth = [&] {
        for (const qx::DrawCommand& d : figure->animation()->DrawCommands())
            if (d.slotName == "weapon" && d.attachment == "weapon") return d.size.x * d.scale.x;
        return 0.0f;
    };
    const float small = weaponWidth();
    EXPECT_GT(small, 0.0f);

    hero->sideDirection = UNIT::SIDE::LEFT;
    run.Step();
    EXPECT_TRUE(figure->facingLeft());
    EXPECT_TRUE(figure->animation()->skeleton().flipX);

    SC_PlayData::Ins()->SkillUpPassive_BigSizeSmash();
    run.Step();
    EXPECT_TRUE(skin->iWeapon_Big);
    EXPECT_GT(weaponWidth(), small);
}

}  // namespace
