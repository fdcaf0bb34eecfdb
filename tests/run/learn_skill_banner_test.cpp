// The learned-skill banner: picks still owed only queue their skill; the last pick shows them
// all in pick order; a pick while one is owed and a banner runs empties the queue first.
#include <gtest/gtest.h>

#include "engine/links.h"
#include "run/PopUpPlayingLearnSkill.h"
#include "screens_fixture.h"

namespace {

using S = DB_Skill::SKILL_CHECK;

class BannerTest : public ScreensTest {
protected:
    void Pick(S skill, bool last) { banner().Init(skill, last, 3.0f); }
    PopUpPlayingLearnSkill& banner() { return *screen.director->LearnSkillPopUp(); }
    std::string Name() { return banner().NameLabel()->text(); }
    float X() { return banner().Banner()->localPosition().x; }
};

TEST_F(BannerTest, OwedPicksQueueAndTheLastShowsThemInOrder) {
    Pick(S::ATTACK_1, false);
    EXPECT_FALSE(banner().object()->activeSelf());
    EXPECT_EQ(banner().Waiting(), (std::vector<S>{S::ATTACK_1}));
    Pick(S::FIRE_BALL, true);
    EXPECT_TRUE(banner().object()->activeSelf());
    EXPECT_EQ(Name(), DB_Skill::SkillName(S::ATTACK_1));
    Seconds(0.6f);
    EXPECT_NEAR(X(), 0.0f, 0.5f);
    // 3 s shown (the slide in runs within them), then out and 0.5 s later the next.
    Seconds(2.6f);
    EXPECT_EQ(Name(), DB_Skill::SkillName(S::ATTACK_1));
    Seconds(0.5f);
    EXPECT_EQ(Name(), DB_Skill::SkillName(S::FIRE_BALL));
    EXPECT_EQ(banner().Waiting(), (std::vector<S>{S::FIRE_BALL}));
    Seconds(3.6f);
    EXPECT_FALSE(banner().object()->activeSelf());
    EXPECT_TRUE(banner().Waiting().empty());
    EXPECT_FALSE(banner().IsActive());
    EXPECT_NEAR(X(), -PopUpPlayingLearnSkill::kOffX, 0.5f);
}

TEST_F(BannerTest, APickWhileOneIsOwedCutsTheRunningBanner) {
    Pick(S::ATTACK_1, true);
    Seconds(1.0f);
    ASSERT_TRUE(banner().IsActive());
    Pick(S::SPEED_1, false);
    EXPECT_FALSE(banner().object()->activeSelf());
    EXPECT_EQ(banner().Waiting(), (std::vector<S>{S::SPEED_1}));
    EXPECT_FALSE(banner().IsActive());
    EXPECT_NEAR(X(), -PopUpPlayingLearnSkill::kOffX, 0.5f);
}

}  // namespace
