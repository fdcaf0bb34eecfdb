// The hero's figure: dressed with the run's weapon at run start, turned with the hero, showing
// the big weapon once the big-smash skill is learned, and posed by the hero's animations.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/anim/skeleton_animation.h"
#include "run/BotSession.h"
#include "run/HeroFigure.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

namespace {

TEST(HeroFigure, DressesTurnsAndGrowsTheWeaponWithTheBigSmash) {
    BotSession run((std::filesystem::temp_directory_path() / ("qx_hero_figure_test_" + std::to_string(::getpid()))).string(), 3);
    for (int i = 0; i < 5; ++i) run.Step();
    SC_Player* hero = run.play().hero;
    HeroFigure* figure = hero->object()->GetComponentInChildren<HeroFigure>();
    ASSERT_NE(figure, nullptr);
    HXSkeletonSkin* skin = figure->composer.get();
    ASSERT_NE(skin, nullptr);
    // A new player carries the starter racket.
    EXPECT_EQ(skin->iType_Character_Weapon(), 0);
    EXPECT_FALSE(skin->iWeapon_Big());
    auto weaponWidth = [&] {
        for (const qx::DrawCommand& d : figure->animation()->DrawCommands())
            if (d.slotName == "weapon" && d.attachment == "weapon") return d.size.x * d.scale.x;
        return 0.0f;
    };
    const float small = weaponWidth();
    EXPECT_GT(small, 0.0f);

    hero->SetSkeletonFlip(UNIT::SIDE::LEFT);
    EXPECT_TRUE(figure->animation()->skeleton().flipX);
    hero->SetSkeletonFlip(UNIT::SIDE::RIGHT);
    EXPECT_FALSE(figure->animation()->skeleton().flipX);

    SC_PlayData::Ins()->SkillUpPassive_BigSizeSmash();
    run.Step();
    EXPECT_TRUE(skin->iWeapon_Big());
    EXPECT_GT(weaponWidth(), small);
}

}  // namespace
