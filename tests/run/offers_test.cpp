// The offers between stages on the headless play screen: the skill choice (its draws, the reel,
// a pick, the devil's bargain), the roulette robot and its wheel, and the black merchant; each
// replayed from a stored position of the run's play stream.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>
#include <functional>
#include <string>
#include <vector>

#include "../stage/stage_fixture.h"
#include "base/HXConfig.h"
#include "base/ServerClock.h"
#include "core/CoreScene.h"
#include "core/UI_Feedback.h"
#include "core/UI_PopUp.h"
#include "engine/input/input.h"
#include "engine/links.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "run/FieldDraw.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "profile/AcheiveItem.h"
#include "profile/SC_EquipmentItem.h"
#include "run/PlayBot.h"
#include "run/PlayBotMenus.h"
#include "stage/StageController.h"
#include "run/PopUpPlayingRouletteRobot.h"
#include "run/PopUp_PlayingSkill.h"
#include "run/PopupPlayingBlackMerchant.h"
#include "run/SC_BlackMerchant_Item.h"
#include "run/SC_RouletteRobot.h"
#include "run/SC_Skill_Upgrade.h"
#include "stage/PlayLinks.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"
#include "../profile/profile_test_access.h"

namespace {

using S = DB_Skill::SKILL_CHECK;
using Kind = PopUp_PlayingSkill::PlayingSkillType;
using RType = DB_Roulette::RouletteType;

// A scripted draw: hands out the listed values in order, then the fallback for ever.
struct Script {
    std::deque<int> ints;
    int fallback = 0;
    std::deque<float> floats;
    int floatCalls = 0;
    PopUp_PlayingSkill::DrawInt Int() {
        return [this](int, int) {
            if (ints.empty()) return fallback;
            const int v = ints.front();
            ints.pop_front();
            return v;
        };
    }
    PopUp_PlayingSkill::DrawFloat Float() {
        return [this](float, float) {
            ++floatCalls;
            if (floats.empty()) return 1.0f;
            const float v = floats.front();
            floats.pop_front();
            return v;
        };
    }
};

const std::vector<S> kOfferable{S::ATTACK_1, S::SPEED_1, S::VITALITY, S::POTION, S::SHIELD};

TEST(SkillOffers, DrawsFollowTheRatesCapsAndTutorial) {
    struct Case {
        const char* name;
        Kind kind;
        int level;
        bool tutorial;
        int chapter;
        int goodCount0;  // the run's ADD_BULLET count
        std::deque<float> floats;
        std::deque<int> ints;
        std::vector<S> want;
        int wantFloatDraws;
    } cases[] = {
        // p equal to the level-up rate takes the good branch: k 1 is CONTINUOUS_FIRING.
        {"level-up at the rate", Kind::LEVEL_UP, 3, false, 0, 0, {0.3f}, {1, 0, 2}, {S::CONTINUOUS_FIRING, S::ATTACK_1, S::VITALITY}, 1},
        // p equal to the blessing rate does not: three drawn skills.
        {"blessing at the rate", Kind::BLESSING, 0, false, 0, 0, {0.2f}, {4, 3, 1}, {S::SHIELD, S::POTION, S::SPEED_1}, 1},
        {"blessing below the rate", Kind::BLESSING, 0, false, 0, 0, {0.1f}, {1, 0, 2}, {S::ADD_BULLET, S::ATTACK_1, S::VITALITY}, 1},
        // The rolled good skill at its cap adds nothing, and only two skills are drawn.
        {"good skill at its cap", Kind::LEVEL_UP, 3, false, 0, HXConfig::WEAPON_BULLET_CNT_SKILL_UP_MAX, {0.1f}, {0, 3, 4}, {S::POTION, S::SHIELD}, 1},
        // The first-run tutorial at level 2: CONTINUOUS_FIRING and two draws, no rate draw.
        {"first-run tutorial", Kind::LEVEL_UP, 2, true, 0, 0, {}, {2, 2, 0}, {S::CONTINUOUS_FIRING, S::VITALITY, S::ATTACK_1}, 0},
        // A chapter beyond the table makes no rate draw.
        {"chapter beyond the table", Kind::LEVEL_UP, 3, false, 12, 0, {}, {0, 1, 2}, {S::ATTACK_1, S::SPEED_1, S::VITALITY}, 0},
        // A repeated index is drawn again (and uses its value of the stream).
        {"repeats draw again", Kind::LEVEL_UP, 3, false, 0, 0, {0.9f}, {3, 3, 3, 1, 1, 4}, {S::POTION, S::SPEED_1, S::SHIELD}, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopUp_PlayingSkill::OfferInput in;
        in.offerable = kOfferable;
        in.tutorialFirstRun = c.tutorial;
        in.chapterIndex = c.chapter;
        in.chapterCount = 10;
        in.goodSkillRate = 0.3f;
        in.goodBlessingRate = 0.2f;
        in.goodCounts[0] = c.goodCount0;
        Script script;
        script.floats = c.floats;
        script.ints = c.ints;
        EXPECT_EQ(PopUp_PlayingSkill::DrawOffers(c.kind, c.level, in, script.Int(), script.Float()), c.want);
        EXPECT_EQ(script.floatCalls, c.wantFloatDraws);
        EXPECT_TRUE(script.ints.empty()) << "every scripted draw is used";
    }
}

TEST(SkillOffers, ARunningOutListOffersFewerCardsInsteadOfDrawingForEver) {
    PopUp_PlayingSkill::OfferInput in;
    in.offerable = {S::VITALITY, S::POTION};
    in.chapterCount = 10;
    Script script;
    script.floats = {0.9f};
    script.ints = {0, 0, 0, 1};
    script.fallback = 0;  // after both are in, every further draw would repeat
    EXPECT_EQ(PopUp_PlayingSkill::DrawOffers(Kind::LEVEL_UP, 3, in, script.Int(), script.Float()),
              (std::vector<S>{S::VITALITY, S::POTION}));
    in.offerable.clear();
    EXPECT_TRUE(PopUp_PlayingSkill::DrawOffers(Kind::LEVEL_UP, 3, in, script.Int(), script.Float()).empty());
}

TEST(SkillOffers, TheDevilsCutIsTruncatedTowardZero) {
    EXPECT_EQ(PopUp_PlayingSkill::DevilHpCut(0.2f, 0.0f, 350), 70);
    EXPECT_EQ(PopUp_PlayingSkill::DevilHpCut(0.2f, 0.0003f, 350), 69);  // 69.895
    EXPECT_EQ(PopUp_PlayingSkill::DevilHpCut(0.2f, 0.05f, 1000), 150);
}

class OffersTest : public StageTest {
protected:
    void SetUp() override { Begin(); }
    void Begin() {
        core = CoreScene::Build(scene());
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        // The director closes the choice after a pick; here a stand-in records the kind.
        qx::Links<PlayLinks>(scene()).DismissStageClearPanel = [this](DB_Skill::GetSkillType k) {
            dismissed.push_back(k);
            if (PopUp_PlayingSkill* p = scene().service<PopUp_PlayingSkill>()) p->Dismiss();
        };
        // The popups' ends ask the real director what follows; what it opens is in its chain log.
        screen.director->ClearChainLog();
    }
    // A resumed run: the store holds the play stream's seed and its draw count, and the game
    // starts anew from the store (nothing of the earlier scene is kept).
    void ResumeAt(int seed, int count) {
        profile().setPlayRandomSeed(seed);
        profile().setSavePlayRandomUsingCount(count);
        profile().setSavePlayRandomBefroeUsingCount(count);
        Frames(1);  // the store commits at the frame's end
        Restart();
        Begin();
        dismissed.clear();
        ASSERT_EQ(profile().getPlayRandomSeed(), seed);
        ASSERT_EQ(profile().getPlayRandomBeforeUsingCount(), count);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }
    SC_ElevatorLever* lever() { return SC_ElevatorLever::Ins(); }
    PopUp_PlayingSkill* OpenSkill(Kind k, int level) {
        EXPECT_TRUE(PopUp_PlayingSkill::Open(0, k, level));
        return scene().service<PopUp_PlayingSkill>();
    }
    void SendRobot(RType t) { SC_RouletteRobot::Ins()->GenerateRobot(t); }
    PopUpPlayingRouletteRobot* ShowWheel(RType t) {
        PopUpPlayingRouletteRobot* wheel = PopUpPlayingRouletteRobot::Ins();
        wheel->Show(t);
        return wheel;
    }
    void ShowShop() { PopupPlayingBlackMerchant::Ins()->ShowMerchantBuyItem(); }
    bool WheelShown() {
        PopUpPlayingRouletteRobot* wheel = scene().service<PopUpPlayingRouletteRobot>();
        return wheel && wheel->object()->activeSelf();
    }
    const std::vector<std::string>& chain() { return screen.director->ChainLog(); }

    CoreScene core;
    std::vector<DB_Skill::GetSkillType> dismissed;
};

// ---- the skill choice ----------------------------------------------------------------------------

TEST_F(OffersTest, ALevelUpPickLearnsTheTouchedCardOnceTheReelStops) {
    screen.stats->LEVEL_UP_AVAIALBLE_SKILL_CNT = 2;
    PopUp_PlayingSkill* popup = OpenSkill(Kind::LEVEL_UP, 4);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->object()->activeSelf());
    EXPECT_EQ(popup->TitleLabel()->text(), TD::Ins()->GAME_LEVEL_UP_SKILL_LEVEL + "4");
    ASSERT_GE(popup->Offers().size(), 2u);
    ASSERT_EQ(popup->Cards().size(), popup->Offers().size());
    // While the reel turns no card takes a touch, and the bot keeps its hands off the field.
    Frames(20);
    SC_Skill_Upgrade* second = popup->Cards()[1].get();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->touchable());
    EXPECT_FALSE(qx::UI::Click(second->object()));
    EXPECT_TRUE(botmenus::Run(scene()));  // the bot holds the screen but cannot pick yet
    Frames(1);
    EXPECT_TRUE(DB_Skill::LEARNED_SKILL_LIST().empty());
    Seconds(2.2f);
    ASSERT_TRUE(popup->CardsReady());
    // The reel stopped on the offered skill: its name shows and its column rests on icon 0.
    EXPECT_EQ(second->SkillNameLabel()->text(), DB_Skill::SkillName(popup->Offers()[1]));
    EXPECT_EQ(second->SkillCount(), 0);
    ASSERT_TRUE(qx::UI::Click(second->object()));
    Frames(2);
    ASSERT_EQ(DB_Skill::LEARNED_SKILL_LIST().size(), 1u);
    EXPECT_EQ(DB_Skill::LEARNED_SKILL_LIST()[0], popup->Offers()[1]);
    EXPECT_EQ(screen.stats->LEVEL_UP_AVAIALBLE_SKILL_CNT, 1);
    EXPECT_EQ(dismissed, (std::vector<DB_Skill::GetSkillType>{DB_Skill::GetSkillType::LEVEL_UP}));
    // Closed: the offer's cards are gone, the template stays.
    EXPECT_FALSE(popup->object()->activeSelf());
    EXPECT_EQ(popup->SkillGrid()->children().size(), 1u);
}

TEST_F(OffersTest, ABlessingShowsTheStartTitleAndReportsALevelUpPick) {
    PopUp_PlayingSkill* popup = OpenSkill(Kind::BLESSING, 0);
    EXPECT_EQ(popup->TitleLabel()->text(), TD::Ins()->GAME_START_SKILL_SELECT);
    Seconds(2.5f);
    ASSERT_TRUE(popup->CardsReady());
    ASSERT_TRUE(botmenus::Run(scene()));
    Frames(2);
    ASSERT_EQ(DB_Skill::LEARNED_SKILL_LIST().size(), 1u);
    EXPECT_NE(std::find(popup->Offers().begin(), popup->Offers().end(), DB_Skill::LEARNED_SKILL_LIST()[0]), popup->Offers().end());
    EXPECT_EQ(dismissed, (std::vector<DB_Skill::GetSkillType>{DB_Skill::GetSkillType::LEVEL_UP}));
}

TEST_F(OffersTest, SkillOffersAndTipReplayFromTheStoredDrawCount) {
    struct Seen {
        std::vector<S> offers;
        std::string tip;
    };
    auto open = [&](int count) {
        ResumeAt(777, count);
        PopUp_PlayingSkill* p = OpenSkill(Kind::LEVEL_UP, 3);
        Seconds(3.0f);  // the tip has typed itself out
        return Seen{p->Offers(), p->TipsLabel()->text()};
    };
    const Seen a = open(40);
    const Seen again = open(40);
    EXPECT_EQ(again.offers, a.offers);
    EXPECT_EQ(again.tip, a.tip);
    EXPECT_FALSE(a.tip.empty());
    // Other stream positions are offered other skills (the draws come from the stream).
    bool differs = false;
    for (int c : {41, 57, 90}) differs = differs || open(c).offers != a.offers;
    EXPECT_TRUE(differs);
}

TEST_F(OffersTest, TheDevilsBargainCutsMaxHpAndLearnsItsSkill) {
    PopUp_PlayingSkill* popup = OpenSkill(Kind::DEVIL, 1);
    Frames(2);
    ASSERT_EQ(popup->Offers().size(), 1u);
    const int cut = PopUp_PlayingSkill::DevilHpCut(DB_Skill::DEVIL_SKILL_HP_MINUS,
                                                   profile().Equip_Item_Ball_Devil_Skill_HP_Minus(), profile().FinalMaxHP());
    const std::string text = popup->DevilHpDecreaseLabel()->text();
    const std::string tail = "[ff0000]-" + std::to_string(cut);
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The card is only shown: its touch is off, the buttons decide.
    EXPECT_FALSE(popup->Cards()[0]->touchable());
    const int hpMax = screen.stats->HP_MAX;
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Devil_Ok"));
    Frames(2);
    EXPECT_LT(screen.stats->HP_MAX, hpMax);
    ASSERT_EQ(DB_Skill::LEARNED_SKILL_LIST().size(), 1u);
    EXPECT_EQ(DB_Skill::LEARNED_SKILL_LIST()[0], popup->Offers()[0]);
    EXPECT_EQ(dismissed, (std::vector<DB_Skill::GetSkillType>{DB_Skill::GetSkillType::DEVIL}));
}

TEST_F(OffersTest, DecliningTheDevilStopsAtTheFirstCheckThatOpensOrBringsTheLever) {
    ASSERT_NE(lever(), nullptr);
    PopUp_PlayingSkill* popup = OpenSkill(Kind::DEVIL, 1);
    Frames(2);
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Devil_Cancle"));
    Frames(2);
    EXPECT_TRUE(chain().empty()) << "no robot, no level-up, no merchant due";
    EXPECT_TRUE(lever()->object()->activeSelf());
    EXPECT_FALSE(popup->object()->activeSelf());
    EXPECT_TRUE(DB_Skill::LEARNED_SKILL_LIST().empty());
    EXPECT_TRUE(dismissed.empty());

    // A level-up owed opens its choice: the merchant is not asked and no lever comes.
    lever()->object()->SetActive(false);
    screen.stats->LEVEL_UP_AVAIALBLE_SKILL_CNT = 1;
    OpenSkill(Kind::DEVIL, 1);
    Frames(2);
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Devil_Cancle"));
    Frames(2);
    EXPECT_EQ(chain(), (std::vector<std::string>{"levelup"}));
    EXPECT_EQ(popup->OfferKind(), Kind::LEVEL_UP);
    EXPECT_TRUE(popup->object()->activeSelf()) << "the level-up choice stays open";
    EXPECT_FALSE(lever()->object()->activeSelf());
}

TEST_F(OffersTest, TheBotTakesTheBargainOnlyWithHitPointsToSpare) {
    for (bool healthy : {true, false}) {
        SCOPED_TRACE(healthy ? "healthy" : "hurt");
        DB_Skill::LEARNED_SKILL_LIST().clear();
        dismissed.clear();
        screen.stats->AddHP(screen.stats->HP_MAX - screen.stats->HP());
        if (!healthy) screen.stats->AddHP(-(screen.stats->HP_MAX * 3 / 4));
        PopUp_PlayingSkill* popup = OpenSkill(Kind::DEVIL, 1);
        Frames(2);
        ASSERT_TRUE(botmenus::Run(scene()));
        Frames(2);
        EXPECT_EQ(DB_Skill::LEARNED_SKILL_LIST().size(), healthy ? 1u : 0u);
        EXPECT_FALSE(popup->object()->activeSelf());
    }
}

// ---- the roulette --------------------------------------------------------------------------------

TEST(RouletteRules, AdSpinsWinGemsUntilTheFourthAndEveryKindCountsItsDraws) {
    struct Case {
        RType type;
        int adCount;
        std::deque<int> draws;
        int want;
        int wantCount;
    } cases[] = {
        {RType::ADVENTISING, 0, {4, 0}, 1, 1}, {RType::ADVENTISING, 1, {0, 2}, 3, 2},
        {RType::ADVENTISING, 2, {1, 4}, 5, 3}, {RType::ADVENTISING, 2, {0, 5}, 5, 3},
        {RType::ADVENTISING, 3, {4, 1}, 4, 4},  // from the fourth ad spin on, one draw, any slot
        {RType::RANDOM, 0, {2, 5}, 2, 0},      {RType::STARTING, 0, {0, 3}, 0, 0},
    };
    for (auto& c : cases) {
        Script s;
        s.ints = c.draws;
        int count = c.adCount;
        EXPECT_EQ(PopUpPlayingRouletteRobot::SpinSlot(c.type, count, s.Int()), c.want);
        EXPECT_EQ(count, c.wantCount);
    }
}

TEST(RouletteRules, TheHeadComesToRestInsideTheWinningSector) {
    auto rest = [](int slot, float fake) {
        float power = 30.0f * static_cast<float>(slot) + 360.0f + fake;
        float total = 0.0f;
        int steps = 0;
        do {
            total += PopUpPlayingRouletteRobot::TurnStep(power);
            ++steps;
        } while (power >= 0.01f && steps < 100000);
        return std::fmod(total, 360.0f);
    };
    const float zero = rest(0, 0.0f);
    EXPECT_GT(zero, 359.0f);  // within 1 degree short of the rest orientation
    EXPECT_NEAR(rest(3, 0.59f), 209.0f, 1.0f);
    for (int slot = 0; slot < 6; ++slot) {
        const float a = rest(slot, -0.59f);
        const float centre = 60.0f * static_cast<float>(slot);
        float d = std::fabs(a - centre);
        d = std::min(d, 360.0f - d);
        EXPECT_LT(d, 30.0f) << "slot " << slot;
    }
}

TEST_F(OffersTest, TheRobotFliesInAwayFromTheHeroAndOpensItsWheelWhenTouched) {
    screen.hero->object()->setLocalPosition({120.0f, PlayScreen::kHeroY});
    SendRobot(RType::RANDOM);
    SC_RouletteRobot* robot = scene().service<SC_RouletteRobot>();
    ASSERT_NE(robot, nullptr);
    EXPECT_TRUE(robot->IsLeft());
    Seconds(1.1f);
    EXPECT_NEAR(robot->object()->localPosition().x, -260.0f, 0.5f);
    EXPECT_NEAR(robot->object()->localPosition().y, -407.0f, 0.5f);
    EXPECT_NEAR(robot->object()->localScale().x, -0.8f, 0.01f);  // mirrored on the left
    EXPECT_FALSE(WheelShown());
    // The hero walks into it.
    screen.hero->object()->setLocalPosition({-260.0f, PlayScreen::kHeroY});
    Seconds(0.5f);
    EXPECT_FALSE(robot->IsAvailable());
    ASSERT_TRUE(WheelShown());
    PopUpPlayingRouletteRobot* wheel = scene().service<PopUpPlayingRouletteRobot>();
    EXPECT_EQ(wheel->ShownType(), RType::RANDOM);
    // A second touch does nothing.
    wheel->object()->SetActive(false);
    robot->OpenPopUp_Rouletee();
    Seconds(0.5f);
    EXPECT_FALSE(WheelShown());
}

TEST_F(OffersTest, AStartingWheelPaysItsSlotAndItsExitGoesToTheBlessing) {
    profile().setSelectedChapter(2);
    SendRobot(RType::STARTING);
    PopUpPlayingRouletteRobot* wheel = ShowWheel(RType::STARTING);
    // The start button waits 0.2 s before it turns anything.
    wheel->RouletteStart();
    EXPECT_EQ(wheel->Status(), PopUpPlayingRouletteRobot::ROULETTE_IDLE);
    Seconds(0.3f);
    ASSERT_EQ(wheel->Status(), PopUpPlayingRouletteRobot::ROULETTE_READY);
    profile().setTalentLevel(8, 1);  // a blessing talent learned: the blessing choice is due
    ASSERT_TRUE(botmenus::Run(scene()));
    EXPECT_EQ(wheel->Status(), PopUpPlayingRouletteRobot::ROULETTE_START);
    const int slot = wheel->SelectedSlot();
    for (int i = 0; i < 60 * 30 && wheel->Status() != PopUpPlayingRouletteRobot::ROULETTE_END; ++i) Frames(1);
    ASSERT_EQ(wheel->Status(), PopUpPlayingRouletteRobot::ROULETTE_END);
    // The head rests over the winning sector.
    float d = std::fabs(std::fmod(wheel->HeadAngle(), 360.0f) - 60.0f * static_cast<float>(slot));
    EXPECT_LT(std::min(d, 360.0f - d), 30.0f);
    const int amount = static_cast<int>(DB_Roulette::StartingRoulette()[2][static_cast<size_t>(slot)].rewardValue);
    int coins = -1;
    for (const AcheiveItem& a : screen.stats->playingAcheiveItemList)
        if (a.acheiveItemSubType == DB_Item::ITEM_TYPE_COIN) coins = a.value;
    EXPECT_EQ(coins, amount);
    EXPECT_EQ(fielddraw::HudCoinText(screen.director->run()), std::to_string(amount));
    // No ad wheel after a starting one; the blessing opened: no level-up, no lever.
    EXPECT_EQ(chain(), (std::vector<std::string>{"blessing"}));
    EXPECT_EQ(PopUp_PlayingSkill::Ins()->OfferKind(), Kind::BLESSING);
    EXPECT_FALSE(lever()->object()->activeSelf());
    EXPECT_FALSE(wheel->object()->activeSelf());
    // A second exit does nothing.
    wheel->Exit();
    EXPECT_EQ(chain(), (std::vector<std::string>{"blessing"}));
}

TEST_F(OffersTest, ARandomWheelReArmedAsTheAdRobotLeavesTheRobotStanding) {
    ServerClock::Status() = HXConfig::SERVER_TIME_CONNECTED;  // the ad wheel needs the server's clock
    SendRobot(RType::RANDOM);
    Seconds(1.1f);
    SC_RouletteRobot* robot = scene().service<SC_RouletteRobot>();
    PopUpPlayingRouletteRobot* wheel = ShowWheel(RType::RANDOM);
    wheel->Exit();
    Seconds(1.2f);
    EXPECT_EQ(chain(), (std::vector<std::string>{"roulette:2"}));
    EXPECT_EQ(robot->SelectedType(), RType::ADVENTISING);
    EXPECT_TRUE(robot->object()->activeSelf());  // it stays for the ad wheel
    EXPECT_FALSE(lever()->object()->activeSelf());
    // The ad wheel's cancel shows after 1 s; cancelling lets the robot leave and, nothing else
    // being due (no blessing: this is not a starting wheel), brings the lever.
    ShowWheel(RType::ADVENTISING);
    Seconds(1.2f);
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Roulette_Cancle"));
    Seconds(1.2f);
    EXPECT_EQ(chain(), (std::vector<std::string>{"roulette:2"})) << "no second ad wheel";
    EXPECT_FALSE(robot->object()->activeSelf());
    EXPECT_TRUE(lever()->object()->activeSelf());
}

TEST_F(OffersTest, WheelSlotsReplayFromTheStoredDrawCount) {
    struct Seen {
        S skill;
        int slot;
        float fake;
    };
    auto spin = [&](int count) {
        ResumeAt(31337, count);
        auto* wheel = PopUpPlayingRouletteRobot::Ins();
        wheel->Show(RType::RANDOM);
        Seconds(0.3f);
        wheel->RouletteStart();
        return Seen{wheel->SelectedSkill(), wheel->SelectedSlot(), wheel->FakeAngle()};
    };
    const Seen a = spin(12);
    const Seen b = spin(12);
    EXPECT_EQ(b.skill, a.skill);
    EXPECT_EQ(b.slot, a.slot);
    EXPECT_FLOAT_EQ(b.fake, a.fake);
    bool differs = false;
    for (int c : {13, 29, 64}) {
        const Seen o = spin(c);
        differs = differs || o.slot != a.slot || o.skill != a.skill;
    }
    EXPECT_TRUE(differs);
}

TEST_F(OffersTest, AChapterPastTheWheelTablesSpinsTheLastWheel) {
    profile().setSelectedChapter(10);
    auto* wheel = PopUpPlayingRouletteRobot::Ins();
    wheel->Show(RType::STARTING);
    Seconds(0.3f);
    wheel->RouletteStart();
    for (int i = 0; i < 60 * 30 && wheel->Status() != PopUpPlayingRouletteRobot::ROULETTE_END; ++i) Frames(1);
    ASSERT_EQ(wheel->Status(), PopUpPlayingRouletteRobot::ROULETTE_END);
    const auto wheels = DB_Roulette::StartingRoulette();
    const auto& last = wheels[9];
    const int amount = static_cast<int>(last[static_cast<size_t>(wheel->SelectedSlot())].rewardValue);
    EXPECT_EQ(wheel->RewardValueLabel(5)->text(), "x" + std::to_string(static_cast<int>(last[5].rewardValue)));
    int coins = -1;
    for (const AcheiveItem& a : screen.stats->playingAcheiveItemList)
        if (a.acheiveItemSubType == DB_Item::ITEM_TYPE_COIN) coins = a.value;
    EXPECT_EQ(coins, amount);
}

// ---- the black merchant --------------------------------------------------------------------------

TEST(MerchantRules, WaresFollowTheirDraws) {
    struct Case {
        std::deque<int> draws;
        int kind, grade, code, etc;
    } cases[] = {
        {{6, 0}, 6, 0, 0, DB_Item::ITEM_TYPE_RESURRECTION_KIT},
        {{6, 6}, 6, 0, 0, DB_Item::ITEM_TYPE_SCROLL_BALL},
        {{0, 3, 2}, 0, 4, 2, 0},  // a grade draw of 3 builds an epic
        {{5, 1, 4}, 5, 1, 4, 0},
        {{3, 2, 1}, 3, 2, 1, 0},
    };
    for (auto& c : cases) {
        Script s;
        s.ints = c.draws;
        const auto w = PopupPlayingBlackMerchant::DrawWare(s.Int());
        EXPECT_EQ(w.kind, c.kind);
        EXPECT_EQ(w.grade, c.grade);
        EXPECT_EQ(w.code, c.code);
        EXPECT_EQ(w.etcId, c.etc);
        EXPECT_TRUE(s.ints.empty());
    }
}

class MerchantTest : public OffersTest {
protected:
    PopupPlayingBlackMerchant* Open() {
        ShowShop();
        Seconds(0.3f);
        return scene().service<PopupPlayingBlackMerchant>();
    }
    static std::string Describe(const SC_BlackMerchant_Item& c) {
        const int type = c.itemType();
        return std::to_string(type) + "/" + std::to_string(c.equipmentItem ? c.equipmentItem->iItemGrade : -1) + "/" +
               std::to_string(c.equipmentItem ? c.equipmentItem->iItemCode : -1) + "/" +
               std::to_string(c.etcItem ? c.etcItem->itemID() : -1) + "/" + std::to_string(c.etcItemCount) + "/" +
               std::to_string(c.goodsType) + "/" + std::to_string(c.totalPriceValue);
    }
    std::vector<std::string> Wares(PopupPlayingBlackMerchant* shop) {
        std::vector<std::string> out;
        for (auto& r : shop->Wares()) out.push_back(r ? Describe(*r.get()) : "gone");
        return out;
    }
};

TEST_F(MerchantTest, CardsFillWithPricesAndSecondVisitsStartAfresh) {
    PopupPlayingBlackMerchant* shop = Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Wares().size(), 2u);
    for (auto& r : shop->Wares()) {
        SC_BlackMerchant_Item* c = r.get();
        ASSERT_TRUE(c->filled);
        ASSERT_GT(c->basePrice, 0) << Describe(*c);
        if (c->itemType() != 0) {
            EXPECT_EQ(c->goodsType, DB_Item::ITEM_TYPE_GEM);
            EXPECT_EQ(c->totalPriceValue, c->basePrice);
            EXPECT_NE(c->equipmentItem->iItemGrade, 2);  // never the third grade
        } else {
            const auto& counts = DB_Item::DARK_MERCHANT_ITEM_COUNT;
            EXPECT_NE(std::find(counts.begin(), counts.end(), c->etcItemCount), counts.end());
            EXPECT_EQ(c->totalPriceValue, c->basePrice * c->etcItemCount);
        }
        EXPECT_EQ(c->Label_Price->text(), "x" + std::to_string(c->totalPriceValue));
        EXPECT_EQ(c->Sprite_Goods->spriteName(), c->goodsType == DB_Item::ITEM_TYPE_COIN ? "main_icon_coin" : "main_icon_dia");
    }
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Merchant_Exit"));
    Frames(2);
    EXPECT_FALSE(shop->object()->activeSelf());
    EXPECT_TRUE(lever()->object()->activeSelf());
    // The next visit destroys the old cards before it draws new ones.
    Open();
    Frames(1);
    EXPECT_EQ(shop->BuyGrid()->children().size(), 2u);
}

TEST_F(MerchantTest, WaresReplayFromTheStoredDrawCount) {
    ResumeAt(99, 20);
    const auto a = Wares(Open());
    ResumeAt(99, 20);
    EXPECT_EQ(Wares(Open()), a);
    bool differs = false;
    for (int c : {21, 33, 70}) {
        ResumeAt(99, c);
        differs = differs || Wares(Open()) != a;
    }
    EXPECT_TRUE(differs);
}

TEST_F(MerchantTest, APurchaseIsPaidGrantedOnceAndRefusedWhenThePlayerCannotPay) {
    PopupPlayingBlackMerchant* shop = Open();
    SC_BlackMerchant_Item* card = shop->Wares()[0].get();
    ASSERT_NE(card, nullptr);
    const bool coins = card->goodsType == DB_Item::ITEM_TYPE_COIN;
    auto balance = [&] { return coins ? profile().getCoin() : profile().getGem(); };
    auto setBalance = [&](int v) { coins ? profile().setCoin(v) : profile().setGem(v); };
    auto granted = [&] {
        if (card->itemType() != 0) return static_cast<int>(profile().listEquipment().size());
        switch (card->etcItem->itemID()) {
        case DB_Item::ITEM_TYPE_RESURRECTION_KIT: return profile().getResurectionKit();
        case DB_Item::ITEM_TYPE_SCROLL_WEAPON: return profile().getUser_Scroll_Weapon();
        case DB_Item::ITEM_TYPE_SCROLL_ARMOR: return profile().getUser_Scroll_Armor();
        case DB_Item::ITEM_TYPE_SCROLL_ACCESSORY: return profile().getUser_Scroll_Accessory();
        case DB_Item::ITEM_TYPE_SCROLL_PET: return profile().getUser_Scroll_Pet();
        case DB_Item::ITEM_TYPE_SCROLL_SMARTWATCH: return profile().getUser_Scroll_SmartWatch();
        default: return profile().getUser_Scroll_Ball();
        }
    };
    const int before = granted();
    const int gain = card->itemType() != 0 ? 1 : card->etcItemCount;

    // Short by one: the confirmation pays nothing and grants nothing.
    setBalance(card->totalPriceValue - 1);
    ASSERT_TRUE(qx::UI::Click(card->object()));
    ASSERT_NE(card->buyBox.get(), nullptr);
    ASSERT_TRUE(qx::UI::Click(card->buyBox->Button_Object_OK().get()));
    Frames(2);
    EXPECT_EQ(balance(), card->totalPriceValue - 1);
    EXPECT_EQ(granted(), before);
    EXPECT_FALSE(card->isPurchased);

    // Enough: the bot buys it through the same confirmation, once.
    setBalance(card->totalPriceValue + 5);
    if (SC_BlackMerchant_Item* other = shop->Wares()[1].get()) other->isPurchased = true;
    for (int i = 0; i < 6; ++i) {
        botmenus::Run(scene());
        Frames(1);
    }
    EXPECT_TRUE(card->isPurchased);
    EXPECT_EQ(balance(), 5);
    EXPECT_EQ(granted(), before + gain);
    EXPECT_FALSE(card->Obj_Purchase_Goods->activeSelf());
    EXPECT_TRUE(card->Obj_Purchase_Completed->activeSelf());
    card->Purchased();
    EXPECT_EQ(granted(), before + gain);
    // With nothing left it can buy, the bot leaves the shop.
    EXPECT_FALSE(shop->object()->activeSelf());
}

TEST_F(MerchantTest, ADisconnectedClockOpensNoPurchase) {
    PopupPlayingBlackMerchant* shop = Open();
    ServerClock::Status() = HXConfig::SERVER_TIME_DISCONNECTED;
    SC_BlackMerchant_Item* card = shop->Wares()[0].get();
    ASSERT_TRUE(qx::UI::Click(card->object()));
    EXPECT_EQ(card->buyBox.get(), nullptr);
}

}  // namespace

// ---- the pictures --------------------------------------------------------------------------------

namespace {
class OffersPictureTest : public OffersTest {};
}  // namespace

// Each offer drawn off screen over the field: a picture with text, not a flat fill, and the
// robot's pass drawing it where it stands. With QX_SCREENSHOT_DIR set the frames are kept there
// for the documentation.
TEST_F(OffersPictureTest, TheOffersDrawOffScreen) {
    auto renderer = qx::Renderer::CreateOffscreen();
    ASSERT_NE(renderer, nullptr);
    const char* dir = std::getenv("QX_SCREENSHOT_DIR");
    const std::string out = dir ? dir : ::testing::TempDir();
    auto draw = [&](bool ui) {
        renderer->Clear(qx::Color::Black());
        fielddraw::Draw(scene(), *renderer);
        if (ui) qx::UIRenderer::Draw(scene(), *renderer);
        return renderer->ReadPixels();
    };
    auto shoot = [&](const std::string& name) {
        std::set<uint32_t> colours;
        for (uint32_t px : draw(true)) colours.insert(px);
        EXPECT_GT(colours.size(), 40u) << name;
        EXPECT_TRUE(renderer->SavePng(out + "/" + name));
    };

    // The robot on the field: the pass draws it once it has flown in.
    const auto without = draw(false);
    SendRobot(RType::RANDOM);
    Seconds(1.1f);
    EXPECT_NE(draw(false), without);

    ShowWheel(RType::RANDOM);
    Seconds(0.3f);
    shoot("offers_roulette.png");
    PopUpPlayingRouletteRobot::Ins()->object()->SetActive(false);

    OpenSkill(Kind::LEVEL_UP, 3);
    Seconds(2.6f);
    shoot("offers_skill_choice.png");
    PopUp_PlayingSkill::Ins()->Dismiss();

    OpenSkill(Kind::DEVIL, 1);
    Seconds(0.5f);
    shoot("offers_devil.png");
    PopUp_PlayingSkill::Ins()->Dismiss();

    Frames(1);
    ShowShop();
    Seconds(0.4f);
    shoot("offers_merchant.png");
}

// The window's keys reach the same actions as the touches.
TEST_F(OffersTest, KeysPickSpinAndLeave) {
    auto press = [&](qx::Key k) {
        qx::Input::Of(scene()).InjectKey(k, true);
        Frames(1);
        qx::Input::Of(scene()).InjectKey(k, false);
        Frames(1);
    };
    PopUp_PlayingSkill* skills = OpenSkill(Kind::ANGEL, 1);
    Frames(2);
    ASSERT_TRUE(skills->CardsReady());
    press(qx::Key::Num2);
    ASSERT_EQ(DB_Skill::LEARNED_SKILL_LIST().size(), 1u);
    EXPECT_EQ(DB_Skill::LEARNED_SKILL_LIST()[0], skills->Offers()[1]);
    EXPECT_EQ(dismissed, (std::vector<DB_Skill::GetSkillType>{DB_Skill::GetSkillType::ANGEL}));

    auto* wheel = PopUpPlayingRouletteRobot::Ins();
    wheel->Show(RType::RANDOM);
    Seconds(0.3f);
    press(qx::Key::Enter);
    EXPECT_EQ(wheel->Status(), PopUpPlayingRouletteRobot::ROULETTE_START);
    for (int i = 0; i < 60 * 30 && wheel->Status() != PopUpPlayingRouletteRobot::ROULETTE_END; ++i) Frames(1);

    ShowShop();
    Seconds(0.3f);
    auto* shop = scene().service<PopupPlayingBlackMerchant>();
    press(qx::Key::Num1);
    ASSERT_NE(shop->Wares()[0]->buyBox.get(), nullptr);
    press(qx::Key::Escape);  // closes the purchase, not the shop
    EXPECT_TRUE(shop->object()->activeSelf());
    EXPECT_FALSE(shop->Wares()[0]->isPurchased);
    press(qx::Key::Escape);
    EXPECT_FALSE(shop->object()->activeSelf());
}

// Every text of the offers stays readable inside its box in each of the six languages: a box
// too small for a language's text shrinks it below half its size.
TEST_F(OffersTest, TextsFitTheirBoxesInEveryLanguage) {
    using L = TD::LANGUAGE_TYPE;
    for (L lang : {L::ENG, L::KOR, L::JPN, L::CHN, L::TWN, L::GER}) {
        SCOPED_TRACE(TD::LanguageTypeName(lang));
        TD::Ins()->ResetLanguage(lang);
        std::vector<qx::Object*> roots;
        OpenSkill(Kind::DEVIL, 1);
        Frames(2);
        roots.push_back(PopUp_PlayingSkill::Ins()->object());
        auto* wheel = PopUpPlayingRouletteRobot::Ins();
        wheel->Show(RType::ADVENTISING);
        roots.push_back(wheel->object());
        ShowShop();
        Seconds(1.2f);
        roots.push_back(PopupPlayingBlackMerchant::Ins()->object());
        int checked = 0;
        for (qx::Object* root : roots)
            for (qx::UILabel* l : root->GetComponentsInChildren<qx::UILabel>(true)) {
                if (l->text().empty() || l->overflow() != qx::TextOverflow::ShrinkContent) continue;
                ++checked;
                EXPECT_GE(l->printedFontSize() * 2, l->fontSize()) << l->object()->name() << ": " << l->text();
            }
        EXPECT_GT(checked, 15);
        PopUp_PlayingSkill::Ins()->Dismiss();
        wheel->object()->SetActive(false);
        PopupPlayingBlackMerchant::Ins()->Exit();
        Frames(1);
    }
    TD::Ins()->ResetLanguage(L::ENG);
}

// Between stages the bot walks into a standing robot and spins the wheel it opens.
TEST_F(OffersTest, TheBotWalksIntoTheRobotAndSpins) {
    ASSERT_NE(screen.director->CurrentStage(), nullptr);
    screen.director->CurrentStage()->isStageClear = true;  // nothing left to serve at
    screen.hero->object()->setLocalPosition({150.0f, PlayScreen::kHeroY});
    SendRobot(RType::RANDOM);
    screen.director->object()->AddComponent<PlayBot>();
    auto* wheel = PopUpPlayingRouletteRobot::Ins();
    for (int i = 0; i < 60 * 20 && wheel->Status() != PopUpPlayingRouletteRobot::ROULETTE_END; ++i) Frames(1);
    EXPECT_EQ(wheel->ShownType(), RType::RANDOM);
    EXPECT_EQ(wheel->Status(), PopUpPlayingRouletteRobot::ROULETTE_END);
    EXPECT_TRUE(chain().empty()) << "nothing due after the wheel: the lever";
    EXPECT_TRUE(lever()->object()->activeSelf());
}

// The ad wheel spins when the ad service grants (here an ad-free owner, granted without a
// video), and a profile's first ad spins land on the gem slots.
TEST_F(OffersTest, TheAdWheelSpinsOnTheAdsGrantAndCountsTheSpin) {
    profile().setAdFree(HXConfig::AD_FREE_PURCHASED);
    profile().setAdvertisingRoulettePlayCount(0);
    auto* wheel = PopUpPlayingRouletteRobot::Ins();
    wheel->Show(RType::ADVENTISING);
    Seconds(0.3f);
    wheel->RouletteStart();
    wheel->RouletteStart();  // a second press while the ad runs asks for no second one
    EXPECT_EQ(wheel->Status(), PopUpPlayingRouletteRobot::ROULETTE_READY);
    Seconds(0.5f);
    ASSERT_EQ(wheel->Status(), PopUpPlayingRouletteRobot::ROULETTE_START);
    EXPECT_EQ(wheel->SelectedSlot() % 2, 1);
    EXPECT_EQ(profile().getAdvertisingRoulettePlayCount(), 1);
    for (int i = 0; i < 60 * 30 && wheel->Status() != PopUpPlayingRouletteRobot::ROULETTE_END; ++i) Frames(1);
    int gems = -1;
    for (const AcheiveItem& a : screen.stats->playingAcheiveItemList)
        if (a.acheiveItemSubType == DB_Item::ITEM_TYPE_GEM) gems = a.value;
    EXPECT_EQ(gems, static_cast<int>(DB_Roulette::AdvertisingRoulette(0)[0][static_cast<size_t>(wheel->SelectedSlot())].rewardValue));
}

// The opening blocks touches until the cards are live; closed before that, it lifts the block.
TEST_F(OffersTest, AChoiceClosedWhileItsReelTurnsLiftsTheTouchBlock) {
    OpenSkill(Kind::LEVEL_UP, 3);
    Frames(10);
    EXPECT_TRUE(UI_TouchBlock::isTouchBlocking());
    PopUp_PlayingSkill::Ins()->Dismiss();
    Frames(2);
    EXPECT_FALSE(UI_TouchBlock::isTouchBlocking());
}
