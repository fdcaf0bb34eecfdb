// The run director on the headless play screen: the start room, the stage sequence with its
// variants and the chapter-7 boss order, the elevator ride's timing, and the clear's chain of
// offers on a fixed stream, read off the offers' own screens.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../stage/stage_fixture.h"
#include "base/ServerClock.h"
#include "engine/links.h"
#include "engine/render/fonts.h"
#include "engine/render/text_layout.h"
#include "engine/ui/anchor.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "texts/TD.h"
#include "profile/SharedRandom.h"
#include "run/PopUp_PlayingSkill.h"
#include "run/SC_RouletteRobot.h"
#include "stage/PlayController.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"
#include "../profile/profile_test_access.h"
#include "../tables/chapter_test_access.h"

namespace {

class DirectorTest : public StageTest {
protected:
    UIManagerPlay& ui() { return *screen.director; }
    SC_Player& hero() { return *screen.hero; }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Past the newbie's first run: an account with experience.
    void Returning() { profile().USER_EXP(50); }
    // The wheel of the robot sent in, or none.
    std::vector<DB_Roulette::RouletteType> RobotSent() {
        SC_RouletteRobot* robot = scene().service<SC_RouletteRobot>();
        if (!robot || !robot->object()->activeSelf()) return {};
        return {robot->SelectedType()};
    }
    // The kind of the skill choice on screen, or none.
    std::vector<PopUp_PlayingSkill::PlayingSkillType> SkillShown() {
        PopUp_PlayingSkill* p = scene().service<PopUp_PlayingSkill>();
        if (!p || !p->object()->activeSelf()) return {};
        return {p->OfferKind()};
    }
};

TEST_F(DirectorTest, TheRideTakesTwoPointEightSecondsAndReadiesTheServeAtItsEnd) {
    Returning();
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        Restart();
        Returning();
        ui().StartRun();
        screen.controller->SetMoveButtonType(type);
        ASSERT_TRUE(ui().GenerateNextStage(false, 0));
        qx::Object* panel = ui().StagePanel();
        const qx::Object* gearL = ui().ElevatorGearBoxes()[0];
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->localPosition().y, 2048.0f) << "the new stage waits above";
        EXPECT_TRUE(ui().IsElevatorMove());
        hero().SetServeReady(false);
        // The gearboxes are in place at 0.70 s with two buttons, at 0.95 s with the others.
        const float gearsIn = type == 0 ? 0.70f : 0.95f;
        Seconds(gearsIn - 0.05f);
        EXPECT_GT(gearL->localPosition().x, -525.0f) << "on its way";
        EXPECT_NE(gearL->localPosition().x, -335.0f);
        Seconds(0.1f);
        EXPECT_NEAR(gearL->localPosition().x, -335.0f, 0.01f);
        // The stage panel starts down at 1.15 s and lands at 2.35 s.
        Seconds(1.15f - gearsIn - 0.05f);
        EXPECT_FLOAT_EQ(panel->localPosition().y, 2048.0f);
        Seconds(1.25f);  // 2.40 s
        EXPECT_NEAR(panel->localPosition().y, 0.0f, 0.01f);
        EXPECT_TRUE(ui().IsElevatorMove());
        EXPECT_FALSE(hero().isServeReady());
        Seconds(0.35f);  // 2.75 s
        EXPECT_TRUE(ui().IsElevatorMove()) << "the buttons are still coming back";
        Seconds(0.1f);   // 2.85 s
        EXPECT_FALSE(ui().IsElevatorMove());
        EXPECT_TRUE(hero().isServeReady());
        EXPECT_EQ(ui().ElevatorRidesEnded(), 1);
        EXPECT_NEAR(ui().ElevatorFrame()->localPosition().y, 1280.0f, 0.01f);
        const float backX = type == 0 ? -243.0f : -37.0f;
        EXPECT_NEAR(ui().RideMoveLeftButton(type)->localPosition().x, backX, 0.01f);
    }
}

TEST_F(DirectorTest, EnteringTheFirstStageFinishesItsRide) {
    Returning();
    ui().StartRun();
    ASSERT_TRUE(ui().EnterFirstStage());
    EXPECT_EQ(ui().StageNumber(), 2);
    EXPECT_FALSE(ui().IsElevatorMove());
    EXPECT_EQ(ui().ElevatorRidesEnded(), 1);
}


// ---- stage sequencing ------------------------------------------------------------------------

TEST_F(DirectorTest, TemplatePathsTakeTheirVariantsByChapterAndPosition) {
    const auto& t = DB_Chapter::Ins()->CHAPTER();
    const struct {
        int chapter, stage;
        std::string expect;  // "*" : a uniform "_1".."_3"
    } cases[] = {
        {1, 23, (*t[1].chapterStagePath())[21] + "_1"},  // chapter index 1 from stage 22: always "_1"
        {1, 22, (*t[1].chapterStagePath())[20] + "_1"},
        {1, 21, (*t[1].chapterStagePath())[19]},         // an angel position: plain
        {1, 20, "*"},
        {2, 22, "*"},
        {0, 6, (*t[0].chapterStagePath())[4]},           // the angel stage
        {0, 2, "*"},
        {3, 5, (*t[3].chapterStagePath())[3]},           // other chapters: plain
        {0, 1, ""},                                    // the start room
        {0, 12, ""},                                   // past the table
        {12, 2, ""},                                   // no such chapter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "/" + std::to_string(c.stage));
        if (c.expect != "*") {
            EXPECT_EQ(ui().ChooseStagePath(c.chapter, c.stage), c.expect);
            continue;
        }
        // The suffix is the plain source's next draw of 1..3.
        qx::Random copy = SharedRandom();
        const std::string want = UIManagerPlay::StagePath(c.chapter, c.stage) + "_" + std::to_string(copy.Range(1, 4));
        EXPECT_EQ(ui().ChooseStagePath(c.chapter, c.stage), want);
    }
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) seen.insert(ui().ChooseStagePath(2, 22));
    EXPECT_EQ(seen.size(), 3u) << "all three variants come up";
}

TEST_F(DirectorTest, ChapterSevenTakesEachBossListInItsShuffledOrderAndNeverReadsPastIt) {
    SharedRandom().Seed(12345);
    ui().ShuffleChapter007BossOrders();
    const auto a = ui().BossOrderA();
    const auto b = ui().BossOrderB();
    EXPECT_EQ(std::set<int>(a.begin(), a.end()), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(std::set<int>(b.begin(), b.end()), (std::set<int>{1, 2, 3, 4}));
    // The shuffle starts each list's reading afresh.
    EXPECT_EQ(ui().BossOrderPositionA(), 0);
    EXPECT_EQ(ui().BossOrderPositionB(), 0);
    const std::string e2 = UIManagerPlay::StagePath(7, 2), e8 = UIManagerPlay::StagePath(7, 8);
    const std::string e6 = UIManagerPlay::StagePath(7, 6), e14 = UIManagerPlay::StagePath(7, 14);
    std::vector<std::string> got;
    for (int n = 2; n <= 14; ++n) got.push_back(ui().ChooseStagePath(7, n));
    EXPECT_EQ(got[0], e2 + "_" + std::to_string(a[0]));
    EXPECT_EQ(got[1], UIManagerPlay::StagePath(7, 3) + "_" + std::to_string(a[1]));
    EXPECT_EQ(got[3], UIManagerPlay::StagePath(7, 5) + "_" + std::to_string(a[2]));
    EXPECT_EQ(got[4], e6) << "stage 6 is no boss-order stage";
    EXPECT_EQ(got[6], e8 + "_" + std::to_string(b[0]));
    EXPECT_EQ(got[7], UIManagerPlay::StagePath(7, 9) + "_" + std::to_string(b[1]));
    EXPECT_EQ(got[9], UIManagerPlay::StagePath(7, 11) + "_" + std::to_string(b[2]));
    EXPECT_EQ(got[10], UIManagerPlay::StagePath(7, 12) + "_" + std::to_string(b[3]));
    EXPECT_EQ(got[12], e14);
    // A second pass without a reset reads each list's last entry again, never past it.
    EXPECT_EQ(ui().ChooseStagePath(7, 2), e2 + "_" + std::to_string(a[2]));
    EXPECT_EQ(ui().ChooseStagePath(7, 8), e8 + "_" + std::to_string(b[3]));
    // A run start sets each position from the stages below it: 0 for a new run.
    const struct {
        int start, a, b;
    } starts[] = {{1, 0, 0}, {4, 2, 0}, {6, 3, 0}, {9, 3, 1}, {12, 3, 3}, {13, 3, 4}};
    for (const auto& c : starts) {
        ui().SetBossOrderPositionsFor(c.start);
        EXPECT_EQ(ui().BossOrderPositionA(), c.a) << c.start;
        EXPECT_EQ(ui().BossOrderPositionB(), c.b) << c.start;
    }
    // Several seeds give more than one order.
    std::set<std::vector<int>> orders;
    for (int seed = 1; seed <= 12; ++seed) {
        SharedRandom().Seed(seed);
        ui().ShuffleChapter007BossOrders();
        orders.insert({ui().BossOrderB().begin(), ui().BossOrderB().end()});
    }
    EXPECT_GT(orders.size(), 3u);
}

TEST_F(DirectorTest, TheLeverAfterAClearLoadsTheNextStageOnceAndPastTheEndEndsTheRun) {
    Returning();
    ui().StartRun();
    ASSERT_TRUE(ui().EnterFirstStage());
    // The save at the clear moved the number on and marked it: the lever only clears the mark.
    profile().SavePlayingData(true);
    EXPECT_EQ(ui().StageNumber(), 3);
    ASSERT_TRUE(ui().GenerateNextStage(false, 0));
    EXPECT_EQ(ui().StageNumber(), 3);
    EXPECT_FALSE(DB_PlayerGameData::GetPrefBool(HXConfig::USER_GAME_IS_PLAYING_NOW_STAGE_SAVE, true));
    // Without the mark the lever counts on by one.
    ASSERT_TRUE(ui().GenerateNextStage(false, 0));
    EXPECT_EQ(ui().StageNumber(), 4);
    // The end stage is the chapter's last; the lever after it ends the run as a full clear.
    const int end = DB_Chapter::Ins()->CHAPTER()[0].chpaterEndStage();
    ASSERT_TRUE(ui().GenerateNextStage(true, end));
    EXPECT_TRUE(ui().IsLastStage());
    EXPECT_FALSE(ui().IsRunOver());
    const int rides = ui().ElevatorRides();
    EXPECT_FALSE(ui().GenerateNextStage(false, 0));
    EXPECT_TRUE(ui().IsRunOver());
    EXPECT_TRUE(ui().IsAllClear());
    EXPECT_EQ(ui().CurrentStage(), nullptr) << "nothing loads past the end";
    EXPECT_EQ(ui().ElevatorRides(), rides) << "no ride past the end";
}

TEST_F(DirectorTest, TheStartRoomBringsTheLeverOfflineAndTheRobotOnline) {
    Returning();
    profile().setSelectedChapter(3);
    ui().StartRun();
    EXPECT_EQ(ui().StageNumber(), 1);
    EXPECT_EQ(ui().CurrentStage(), nullptr);
    EXPECT_EQ(ui().ChainLog(), (std::vector<std::string>{"lever:5"}));
    EXPECT_TRUE(SC_ElevatorLever::Ins()->isAvailable());
    EXPECT_TRUE(RobotSent().empty());
    // Online, chapter index 7: the starting wheel's robot, and the boss lists shuffled afresh.
    Restart();
    Returning();
    profile().setSelectedChapter(7);
    ServerClock::Status() = HXConfig::SERVER_TIME_CONNECTED;
    ui().SetBossOrderPositionsFor(13);  // every list-A position read
    ASSERT_EQ(ui().BossOrderPositionA(), 3);
    ui().StartRun();
    EXPECT_EQ(RobotSent(), (std::vector<DB_Roulette::RouletteType>{DB_Roulette::RouletteType::STARTING}));
    EXPECT_EQ(ui().ChainLog(), (std::vector<std::string>{"startRobot"}));
    EXPECT_FALSE(SC_ElevatorLever::Ins()->isAvailable()) << "the robot carries the run on";
    EXPECT_EQ(ui().BossOrderPositionA(), 0);
    // Online in chapter index 0 the start room has no robot.
    Restart();
    Returning();
    ServerClock::Status() = HXConfig::SERVER_TIME_CONNECTED;
    ui().StartRun();
    EXPECT_TRUE(RobotSent().empty());
    EXPECT_EQ(ui().ChainLog(), (std::vector<std::string>{"lever:5"}));
}

TEST_F(DirectorTest, ANewbiesFirstRunStoresItsControllerTutorialAndEachPassingTestReports) {
    // A fresh account: level 1, no experience, marker 0 (and, below, no talent).
    ASSERT_TRUE(ui().TuTorialNewBie(0));
    EXPECT_FALSE(ui().TuTorialNewBie(1));
    EXPECT_EQ(ui().NewbieReports(), 1);
    profile().setUserTalentTotalLevel(0);  // no talent learned yet
    ui().StartRun();
    ASSERT_EQ(screen.controller->moveButtonType(), 0);
    EXPECT_TRUE(DB_PlayerGameData::GetPrefBool(HXConfig::TUTORIAL_CONTROLLER_TYPE_01, false));
    EXPECT_FALSE(DB_PlayerGameData::GetPrefBool(HXConfig::TUTORIAL_CONTROLLER_TYPE_02, false));
    // Not a newbie once the account has experience.
    Returning();
    EXPECT_FALSE(ui().TuTorialNewBie(0));
}

// ---- the clear and its chain -----------------------------------------------------------------

class ChainTest : public DirectorTest {
protected:
    using Kind = PopUp_PlayingSkill::PlayingSkillType;
    void SetUp() override { Returning(); }
    // A run of the chapter at a monster stage, just before its clear number `clear`.
    void At(int chapter, int stage, int clearsBefore) {
        profile().setSelectedChapter(chapter);
        ui().StartRun();
        // Any monster stage will do for the chain; chapter index 0's first one is always there.
        ui().SetStageNumber(stage);
        StageController* sc = ui().LoadStage(UIManagerPlay::StagePath(0, 2) + "_1");
        ASSERT_NE(sc, nullptr);
        ui().SetCurrentStage(sc);
        ui().setClearChapterStage(clearsBefore);
        // The start room's lever goes; the chain brings its own.
        SC_ElevatorLever* lever = SC_ElevatorLever::Ins();
        lever->Withdraw();
        ui().ClearChainLog();
    }
    DB_Chapter& table() { return *DB_Chapter::Ins(); }
};

TEST_F(ChainTest, TheFirstMatchingOfferFollowsTheClearAfterEightTenths) {
    // Chapter index 1 has 30 stages: d = 10.
    const struct {
        const char* what;
        int chapter, clearsBefore;
        bool online;
        int bossHits, levelUps, heroLevel;
        float merchantChance;
        std::vector<std::string> chain;
    } cases[] = {
        {"the devil after a third, unhit", 1, 9, false, 0, 1, 3, 1.0f, {"devil"}},
        {"a hit boss stage: no devil; online the random robot", 1, 9, true, 1, 1, 3, 1.0f, {"roulette:1"}},
        {"two thirds online, unhit: the devil first", 1, 19, true, 0, 0, 3, 1.0f, {"devil"}},
        {"not a third: the level-up choice", 1, 4, true, 0, 1, 3, 1.0f, {"levelup"}},
        {"no pick owed: the merchant", 1, 4, true, 0, 0, 2, 1.0f, {"merchant"}},
        {"the merchant needs level 2", 1, 4, true, 0, 0, 1, 1.0f, {"lever:2"}},
        {"a merchant chance of 0: the lever", 1, 4, true, 0, 0, 3, 0.0f, {"lever:2"}},
        {"chapter index 0: no devil, no robot", 0, 2, true, 0, 0, 3, 1.0f, {"lever:2"}},
        {"chapter index 0 from 11 clears: the merchant", 0, 10, true, 0, 0, 3, 1.0f, {"merchant"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        SetUp();
        if (c.online) ServerClock::Status() = HXConfig::SERVER_TIME_CONNECTED;
        ChapterTestAccess(table(), c.chapter).blackMerchantChance() = c.merchantChance;
        At(c.chapter, 3, c.clearsBefore);
        hero().SetBossHitCount(c.bossHits);
        hero().SetPlayingLevel(c.heroLevel);
        screen.stats->SetLEVEL_UP_AVAIALBLE_SKILL_CNT(c.levelUps);
        ui().StageClear(true);
        EXPECT_EQ(ui().getClearChapterStage(), c.clearsBefore + 1);
        Seconds(0.75f);
        EXPECT_TRUE(ui().ChainLog().empty()) << "nothing before 0.8 s";
        Seconds(0.1f);
        EXPECT_EQ(ui().ChainLog(), c.chain);
        if (c.chain[0] == "devil") {
            EXPECT_EQ(ui().CurrentStage()->object()->name().rfind("StageController_Devil", 0), 0u);
        }
        if (c.chain[0] == "levelup") {
            EXPECT_EQ(SkillShown(), (std::vector<Kind>{Kind::LEVEL_UP}));
            EXPECT_EQ(PopUp_PlayingSkill::Ins()->TitleLabel()->text(),
                      TD::Ins()->GAME_LEVEL_UP_SKILL_LEVEL + "3") << "offered at the hero's level";
        } else {
            EXPECT_TRUE(SkillShown().empty());
        }
        // (Online, the start room's robot may still stand with its starting wheel.)
        const std::vector<DB_Roulette::RouletteType> random{DB_Roulette::RouletteType::RANDOM};
        if (c.chain[0] == "roulette:1") EXPECT_EQ(RobotSent(), random);
        else EXPECT_NE(RobotSent(), random);
    }
}

TEST_F(ChainTest, TheMerchantDrawIsTakenOnEveryCheckWhateverFollows) {
    At(1, 3, 4);
    hero().SetPlayingLevel(1);  // too low for the merchant
    const int before = profile().getPlayRandomUsingCount();
    EXPECT_FALSE(ui().ISBlackMerchantCheck());
    EXPECT_FALSE(ui().ISBlackMerchantCheck());
    EXPECT_EQ(profile().getPlayRandomUsingCount(), before + 2);
}

TEST_F(ChainTest, APicksDismissalGoesOnByItsKind) {
    using K = DB_Skill::GetSkillType;
    const struct {
        K kind;
        bool online;
        int levelUps;
        std::vector<std::string> chain;
    } cases[] = {
        {K::DEVIL, true, 1, {"roulette:1"}},       // after a third, online: the random robot
        {K::DEVIL, false, 1, {"levelup"}},         // offline the devil's pick goes on to level-up
        {K::DEVIL, false, 0, {"lever:3"}},
        {K::LEVEL_UP, true, 0, {"lever:3"}},
        {K::ANGEL, true, 2, {"levelup"}},
        {K::BLESSING, true, 1, {}},                // the start room's own chain goes on
        {K::RANDOM_ROULLET, true, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Restart();
        SetUp();
        if (c.online) ServerClock::Status() = HXConfig::SERVER_TIME_CONNECTED;
        ChapterTestAccess(table(), 1).blackMerchantChance() = 0.0f;
        At(1, 12, 10);
        screen.stats->SetLEVEL_UP_AVAIALBLE_SKILL_CNT(c.levelUps);
        // A choice on screen goes; the level-up choice comes back when the chain opens it.
        ASSERT_TRUE(PopUp_PlayingSkill::Open(1, Kind::DEVIL, 1));
        ui().DismissStageClearPanel(c.kind);
        EXPECT_EQ(ui().ChainLog(), c.chain);
        const bool levelUp = !c.chain.empty() && c.chain[0] == "levelup";
        EXPECT_EQ(SkillShown(), levelUp ? std::vector<Kind>{Kind::LEVEL_UP} : std::vector<Kind>{});
    }
}

TEST_F(ChainTest, AnOpenAngelChoiceCarriesTheRunOnInsteadOfTheAngelsClear) {
    ChapterTestAccess(table(), 1).blackMerchantChance() = 0.0f;
    At(1, 6, 4);
    screen.stats->SetLEVEL_UP_AVAIALBLE_SKILL_CNT(0);
    // The touch opens the choice after 1 s; the figure's exit clears the stage at 0.3 s.
    auto reward = ui().StageReward_Angel(nullptr);
    ui().StartRoutine(std::move(reward));
    Seconds(0.3f);
    ui().StageClear(true);
    Seconds(1.0f);
    EXPECT_EQ(SkillShown(), (std::vector<Kind>{Kind::ANGEL}));
    EXPECT_EQ(ui().ChainLog(), (std::vector<std::string>{"angelWaits"}));
    EXPECT_FALSE(SC_ElevatorLever::Ins()->isAvailable());
    ui().DismissStageClearPanel(DB_Skill::GetSkillType::ANGEL);
    EXPECT_EQ(ui().ChainLog(), (std::vector<std::string>{"angelWaits", "lever:3"}));
    EXPECT_TRUE(SC_ElevatorLever::Ins()->isAvailable());
}

}  // namespace


// ---- the controller tutorial overlay --------------------------------------------------------

#include "core/GControl.h"
#include "engine/ui/events.h"
#include "run/PopUpPlayingTutorial.h"
#include "run/PopUpPlayingPause.h"
#include "tables/DB_Skill.h"

namespace {

using Page = PopUpPlayingTutorial::TutorialStatus;

class TutorialTest : public DirectorTest {
protected:
    PopUpPlayingTutorial* overlay() { return PopUpPlayingTutorial::Open(scene()); }
    void Press(const char* name) {
        ASSERT_TRUE(qx::UI::PressByName(scene(), name)) << name;
        Frames(1);
    }
    float scale() { return scene().clock().timeScale(); }
    bool CountingDown() { return ui().PauseStartTermLeft() > 0.0f; }
    // A new run taken to the end of the ride to stage 3 of its chapter.
    void RideToStageThree() {
        ui().StartRun();
        ui().EnterFirstStage();
        ASSERT_TRUE(ui().GenerateNextStage(true, 3));
        ui().FinishElevatorRide();
        Frames(1);
    }
};

TEST_F(TutorialTest, TheStartRoomsOverlayPausesPlayAndItsEndBringsTheLever) {
    Returning();
    profile().setSelectedChapter(3);
    profile().setUserMoveButtonType(0);  // the controls were just changed
    ASSERT_TRUE(profile().isSwapController());
    ui().StartRun();
    Frames(1);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->CurrentStatus(), Page::Tutorial_BasicOperation);
    EXPECT_EQ(ui().ChainLog(), (std::vector<std::string>{"tutorial:basic:room"}));
    EXPECT_FALSE(SC_ElevatorLever::Ins()->isAvailable()) << "neither the blessing nor the lever yet";
    EXPECT_LT(scale(), 0.001f);
    EXPECT_TRUE(DB_PlayerGameData::GetPrefBool(HXConfig::TUTORIAL_CONTROLLER_TYPE_01, false));
    EXPECT_FALSE(profile().isSwapController());
    Press("Button_End");
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->CurrentStatus(), Page::Tutorial_Dash);
    EXPECT_LT(scale(), 0.001f) << "the next page keeps play paused";
    Press("Button_End");
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "the start room resumes at once";
    EXPECT_EQ(ui().ChainLog().back(), "lever:6");
    EXPECT_TRUE(SC_ElevatorLever::Ins()->isAvailable());
    // A second run with the same layout does not show it again.
    Restart();
    Returning();
    profile().setSelectedChapter(3);
    ui().StartRun();
    EXPECT_EQ(ui().ChainLog(), (std::vector<std::string>{"lever:5"}));
}

// The first page's text made ready ahead (the faces opened and its words measured while a
// newbie's run starts) lays out to the pixel as it does cold, for every layout's guide line.
TEST_F(TutorialTest, TheFirstPageMadeReadyAheadLaysOutAsItDoesCold) {
    auto firstPage = [&](int type, bool ready) {
        Restart();
        Returning();
        profile().setSelectedChapter(3);
        profile().setUserMoveButtonType(type);
        // Not yet seen with this layout.
        for (const std::string* key : {&HXConfig::TUTORIAL_CONTROLLER_TYPE_01, &HXConfig::TUTORIAL_CONTROLLER_TYPE_02,
                                       &HXConfig::TUTORIAL_CONTROLLER_TYPE_03})
            DB_PlayerGameData::SetPrefBool(*key, false);
        qx::FontLibrary::Get().CloseAll();  // no face open, nothing measured
        if (ready) PopUpPlayingTutorial::WarmFirstPage(scene());
        ui().StartRun();
        Frames(1);
        std::string out;
        if (!overlay()) return out;
        for (const char* name : {"Label_TutorialGuide", "Button_End"}) {
            qx::Object* o = overlay()->object()->FindChild(name, true);
            qx::UILabel* l = o ? o->GetComponentInChildren<qx::UILabel>(true) : nullptr;
            if (!l) continue;
            const qx::TextLayout& t = l->layout();
            out += std::string(name) + " " + std::to_string(t.width) + "x" + std::to_string(t.height) + ":";
            for (const qx::TextLine& line : t.lines)
                for (const qx::TextPiece& p : line.pieces)
                    out += " [" + p.text + "] " + std::to_string(p.font.size) + " " + std::to_string(p.x) + "," +
                           std::to_string(p.y) + " " + std::to_string(p.w) + "x" + std::to_string(p.h);
            out += "\n";
        }
        return out;
    };
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE("layout " + std::to_string(type));
        const std::string cold = firstPage(type, false);
        ASSERT_NE(cold.find("Label_TutorialGuide"), std::string::npos) << cold;
        EXPECT_EQ(firstPage(type, true), cold);
    }
}

TEST_F(TutorialTest, TheScreenShowsTheLayoutOfTheMoveTypeTheProfileSets) {
    Returning();
    ui().StartRun();
    for (int type : {2, 0, 1}) {
        profile().setUserMoveButtonType(type);
        EXPECT_EQ(ui().ShownMoveButtonLayout(), type);
    }
    // The getter's first read lays out the two-button layout and takes the tutorial's away.
    ui().TutorialButtonLayout()->SetActive(true);
    ui().LayoutMoveButtons(2, true);
    EXPECT_EQ(ui().ShownMoveButtonLayout(), 0);
}

TEST_F(TutorialTest, TheLayoutButtonsStepTheControlsAndRedrawThePage) {
    Returning();
    profile().setUserMoveButtonType(1);
    ui().StartRun();
    Frames(1);
    ASSERT_NE(overlay(), nullptr);
    qx::Object* arrow = overlay()->ControllerArrow();
    EXPECT_FLOAT_EQ(arrow->localPosition().x, 0.0f);
    EXPECT_EQ(overlay()->ControllerSprite(1)->spriteName(), "main_menu_tap_box_yellow");
    Press("Button_Controller_Left");
    EXPECT_EQ(profile().getUserMoveButtonType(), 0);
    EXPECT_FLOAT_EQ(arrow->localPosition().x, -166.0f);
    EXPECT_EQ(overlay()->ControllerSprite(0)->spriteName(), "main_menu_tap_box_yellow");
    EXPECT_EQ(overlay()->ControllerSprite(1)->spriteName(), "main_menu_tap_box_gray");
    Press("Button_Controller_Left");
    EXPECT_EQ(profile().getUserMoveButtonType(), 2) << "round to the stick";
    EXPECT_FLOAT_EQ(arrow->localPosition().x, 166.0f);
    EXPECT_EQ(overlay()->CurrentStatus(), Page::Tutorial_BasicOperation);
}

TEST_F(TutorialTest, ANewbiesThirdStageShowsThePausePagesFirstAndResumesOnlyAfterTheLast) {
    // A fresh account at the end of the ride to stage 3 of chapter index 0.
    RideToStageThree();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::TUTORIAL_NEWBIE_SHOW_CNT, 0), 1);
    std::vector<Page> pages{overlay()->CurrentStatus()};
    for (int i = 0; i < 3; ++i) {
        Press("Button_End");
        ASSERT_NE(overlay(), nullptr);
        pages.push_back(overlay()->CurrentStatus());
        EXPECT_FALSE(CountingDown()) << "no countdown under a page";
    }
    EXPECT_EQ(pages, (std::vector<Page>{Page::Tutorial_Pause_Button, Page::Tutorial_Pause, Page::Tutorial_BasicOperation,
                                        Page::Tutorial_Dash}));
    Press("Button_End");
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(CountingDown()) << "from stage 2 on, the countdown resumes play";
    EXPECT_FALSE(SC_ElevatorLever::Ins()->isAvailable()) << "the stage's cells are still there";
    // The marker moved on: the ride to stage 3 of a later run opens nothing.
    EXPECT_FALSE(ui().TuTorialNewBie(0));
}

// The pause-button page is no empty frame: under its title it pictures the pause button, an
// arrow up to where it stands and the Esc key; the next page takes the picture away.
TEST_F(TutorialTest, ThePauseButtonPageShowsItsTitleAndPicture) {
    RideToStageThree();
    ASSERT_NE(overlay(), nullptr);
    ASSERT_EQ(overlay()->CurrentStatus(), Page::Tutorial_Pause_Button);
    qx::Object* picture = overlay()->PauseButtonPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->activeInHierarchy());
    std::set<std::string> sprites;
    for (qx::UISprite* s : picture->GetComponentsInChildren<qx::UISprite>()) sprites.insert(s->spriteName());
    EXPECT_EQ(sprites, (std::set<std::string>{"panel_frame", "btn_gray", "tutorial_controller_arrow"}));
    std::set<std::string> marks;
    for (qx::UILabel* l : picture->GetComponentsInChildren<qx::UILabel>()) marks.insert(l->text());
    EXPECT_EQ(marks, (std::set<std::string>{"II", "Esc"}));
    qx::Object* title = overlay()->object()->FindChild("Obj_TutorialTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->activeInHierarchy());
    qx::Object* titleLabel = overlay()->object()->FindChild("Label_Popup_Playing_Title");
    ASSERT_NE(titleLabel, nullptr);
    EXPECT_EQ(titleLabel->GetComponent<qx::UILabel>()->text(), TD::Ins()->PAUSE);
    Press("Button_End");
    ASSERT_EQ(overlay()->CurrentStatus(), Page::Tutorial_Pause);
    EXPECT_FALSE(picture->activeInHierarchy());
}

// The layout page's arrow stands between the message's last line and the tile it points down
// at, in every language (the Korean lines stand taller than the Latin ones).
TEST_F(TutorialTest, TheLayoutArrowLeavesTheMessageClearInEveryLanguage) {
    RideToStageThree();
    ASSERT_NE(overlay(), nullptr);
    PopUpPlayingTutorial* t = overlay();
    // The message, the arrow and the tiles stand on nodes at the overlay's middle: their own
    // positions and sizes place them (y up).
    auto* arrow = t->ControllerArrow()->GetComponent<qx::UISprite>();
    const qx::UISprite* tile = t->ControllerSprite(1);
    using L = TD::LANGUAGE_TYPE;
    for (L lang : {L::ENG, L::KOR, L::JPN, L::CHN, L::TWN, L::GER}) {
        SCOPED_TRACE(TD::LanguageTypeName(lang));
        TD::Ins()->ResetLanguage(lang);
        t->Show(Page::Tutorial_BasicOperation);
        Frames(1);
        auto* message = scene().FindIncludingInactive("Label_Popup_Playing_Message")->GetComponent<qx::UILabel>();
        ASSERT_NE(message, nullptr);
        ASSERT_FALSE(message->text().empty());
        const float textBottom = message->object()->localPosition().y - message->printedSize().y * 0.5f;
        const float arrowTop = arrow->object()->localPosition().y + static_cast<float>(arrow->height()) * 0.5f;
        const float arrowBottom = arrowTop - static_cast<float>(arrow->height());
        EXPECT_LE(arrowTop, textBottom) << "the arrow reaches " << arrowTop - textBottom << " units into the message";
        const float tileTop = tile->object()->localPosition().y + static_cast<float>(tile->height()) * 0.5f;
        EXPECT_NEAR(arrowBottom, tileTop, 4.0f) << "and points down at the tile's top";
    }
    TD::Ins()->ResetLanguage(L::ENG);
}

TEST_F(TutorialTest, EveryPictureOnTheOverlaysPagesIsAnAtlasRowAndTheArrowPointsDown) {
    RideToStageThree();
    ASSERT_NE(overlay(), nullptr);
    PopUpPlayingTutorial* t = overlay();
    qx::Object* embedded = t->TutorialPause() ? t->TutorialPause()->object() : nullptr;
    std::set<std::string> seen;
    for (int m : {0, 1, 2}) {
        profile().setUserMoveButtonType(m);
        for (Page page : {Page::Tutorial_Pause_Button, Page::Tutorial_Pause, Page::Tutorial_BasicOperation, Page::Tutorial_Dash}) {
            t->Show(page);
            Frames(1);
            for (qx::UISprite* s : t->object()->GetComponentsInChildren<qx::UISprite>()) {
                // The pause popup's own pictures are its own.
                bool inPopup = false;
                for (const qx::Object* o = s->object(); o && embedded; o = o->parent()) inPopup = inPopup || o == embedded;
                if (inPopup) continue;
                if (s->spriteName().empty() || s->spriteName() == "null") continue;
                seen.insert(s->spriteName());
                EXPECT_FALSE(s->def() && s->def()->placeholder)
                    << s->object()->name() << " draws \"" << s->spriteName() << "\" as a placeholder";
            }
        }
    }
    for (const char* name : {"tutorial_controller_arrow", "tutorial_pause_highlight", "tutorial_dash_0", "tutorial_dash_1",
                             "tutorial_dash_2"})
        EXPECT_TRUE(seen.count(name)) << name << " is never shown";
    qx::UISprite* arrow = t->ControllerArrow()->GetComponent<qx::UISprite>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->def(), nullptr);
    EXPECT_EQ(arrow->def()->shape, qx::Shape::Arrow);
    EXPECT_FLOAT_EQ(std::fmod(arrow->object()->localRotation() + 360.0f, 360.0f), 180.0f) << "down at the tile";
    // The highlighted pause button is pressed to go on.
    profile().setUserMoveButtonType(1);
    t->Show(Page::Tutorial_Pause_Button);
    Frames(1);
    Press("Pause_Button_1");
    EXPECT_EQ(overlay()->CurrentStatus(), Page::Tutorial_Pause);
}

TEST_F(TutorialTest, ThePausePageHoldsThePausePopupInItsTutorialModeAndItsCloseLeavesTheControlsOff) {
    profile().setUserMoveButtonType(1);  // a layout whose controls have a handler to hand back
    profile().ClearSwapController();  // chosen long ago: the start room opens no overlay of its own
    RideToStageThree();
    ASSERT_NE(overlay(), nullptr);
    ASSERT_EQ(overlay()->CurrentStatus(), Page::Tutorial_Pause_Button);
    DB_Skill::LEARNED_SKILL_LIST() = {DB_Skill::SKILL_CHECK::ATTACK_1, DB_Skill::SKILL_CHECK::FIRE_BALL};
    PopUpPlayingPause* embedded = overlay()->TutorialPause();
    ASSERT_NE(embedded, nullptr);
    EXPECT_FALSE(embedded->object()->activeInHierarchy());
    Press("Button_End");
    ASSERT_EQ(overlay()->CurrentStatus(), Page::Tutorial_Pause);
    EXPECT_TRUE(embedded->object()->activeInHierarchy());
    EXPECT_EQ(embedded->PauseType(), PopUpPlayingPause::InGamePauseType::TUTORIAL);
    Seconds(0.2f);
    int icons = 0, touchable = 0;
    for (qx::Object* c : embedded->LearnedSkillGrid()->object()->children()) {
        if (c->pendingDestroy()) continue;
        ++icons;
        if (c->GetComponent<qx::UIHitArea>()) ++touchable;
    }
    EXPECT_EQ(icons, 2) << "the run's learned skills";
    EXPECT_EQ(touchable, 0) << "no icon takes a touch in the tutorial mode";
    EXPECT_EQ(GControl::getTimeScaleStatus(), GControl::TimeScaleStatus::TUTORIAL_PAUSE) << "still the tutorial's pause";
    // On to the next page: the popup goes, and its close neither hands the controls back under the
    // overlay nor starts a countdown.
    Press("Button_End");
    EXPECT_EQ(overlay()->CurrentStatus(), Page::Tutorial_BasicOperation);
    EXPECT_FALSE(embedded->isShown());
    EXPECT_EQ(PlayController::Ins()->ControllerType(), nullptr);
    EXPECT_FALSE(CountingDown());
    EXPECT_LT(scale(), 0.001f);
}

}  // namespace

// ---- the tutorial stages ---------------------------------------------------------------------

#include "field/SC_Ball.h"
#include "stage/StageControllerTutorial.h"
#include "texts/TD.h"

namespace {

TEST_F(DirectorTest, TheNewbiesThirdStageIsTheBallTutorialWhichSlowsALowBallAndKeepsTheHeroAlive) {
    // A newbie's run loads the ball tutorial at stage 3.
    ui().StartRun();
    ui().EnterFirstStage();
    ASSERT_TRUE(ui().GenerateNextStage(true, 3));
    auto* t = dynamic_cast<StageControllerTutorial01*>(ui().CurrentStage());
    ASSERT_NE(t, nullptr) << "the tutorial's driver";
    ui().FinishElevatorRide();
    // The overlay of the ride's end is read through; the stage's own script is what is tested.
    for (int page = 0; page < 4; ++page)
        if (PopUpPlayingTutorial* o = PopUpPlayingTutorial::Open(scene())) o->Exit();
    Frames(1);
    ASSERT_EQ(PopUpPlayingTutorial::Open(scene()), nullptr);
    // The pages end with the resume countdown, on real time with play held still; the stage's
    // script is timed from its end.
    for (int f = 0; f < 600 && ui().PauseStartCountdown().get() && ui().PauseStartCountdown()->activeInHierarchy(); ++f) Frames(1);
    TD* td = TD::Ins();
    ASSERT_NE(td, nullptr);
    Seconds(2.9f);
    EXPECT_EQ(t->textsStarted(), 0);
    Seconds(0.2f);
    EXPECT_EQ(t->tutorialMainText(), td->TUTORIAL_STAGE_STEP_04) << "3 s in";
    EXPECT_EQ(t->iTutorialTextType(), 1);
    // The ball in play, falling low: slowed, the arrow on it.
    SC_Ball& ball = *screen.ball;
    // Placed by hand: not held for the serve, not flying on its own.
    hero().SetServeReady(false);
    screen.controller->SetFirstStart(false);
    ball.SetStepping(false);
    ball.object()->SetActive(true);
    ball.SetDirection({0.0f, -1.0f});
    ball.object()->setLocalPosition({0.0f, -310.0f});
    Frames(1);
    EXPECT_EQ(t->tutorialStep(), 1);
    EXPECT_FLOAT_EQ(ball.Speed_Ball_Move(), 0.05f);
    EXPECT_TRUE(t->Obj_Tutorial_Arrow()->activeSelf());
    EXPECT_EQ(t->tutorialMainText(), td->TUTORIAL_STAGE_STEP_06) << "stage 3's line";
    const int started = t->textsStarted();
    ball.object()->setLocalPosition({0.0f, -365.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(ball.Speed_Ball_Move(), 0.0001f);
    EXPECT_EQ(t->textsStarted(), started) << "the same step does not restart its text";
    // Hit back up above the slow line: the arrow goes, back to watching.
    ball.SetDirection({0.0f, 1.0f});
    ball.object()->setLocalPosition({0.0f, -250.0f});
    Frames(1);
    EXPECT_EQ(t->tutorialStep(), 0);
    EXPECT_FALSE(t->Obj_Tutorial_Arrow()->activeSelf());
    // The hero cannot drop below 300 hit points here.
    screen.stats->setHP(120);
    Frames(1);
    EXPECT_EQ(screen.stats->HP(), 300);
}

TEST_F(DirectorTest, TheBallTutorialHoldsTheBallWithinReachOfAHeroThatServesLow) {
    // Chapter index 3 serves from lower down; the tutorial's slow-down lines go down with the hero,
    // so a player can still reach the ball it all but stops.
    profile().setSelectedChapter(3);
    ui().StartRun();
    ui().EnterFirstStage();
    ASSERT_TRUE(ui().GenerateNextStage(true, 3));
    auto* t = dynamic_cast<StageControllerTutorial01*>(ui().CurrentStage());
    ASSERT_NE(t, nullptr);
    ui().FinishElevatorRide();
    for (int page = 0; page < 4; ++page)
        if (PopUpPlayingTutorial* o = PopUpPlayingTutorial::Open(scene())) o->Exit();
    for (int f = 0; f < 600 && ui().PauseStartCountdown().get() && ui().PauseStartCountdown()->activeInHierarchy(); ++f) Frames(1);
    Seconds(3.1f);
    const qx::Vec2 heroAt = hero().object()->localPosition();
    ASSERT_FLOAT_EQ(heroAt.y, -537.0f) << "chapter 3's serve height";
    // The ball in flight straight down onto the standing hero, 150 above it.
    SC_Ball& ball = *screen.ball;
    hero().SetServeReady(false);
    screen.controller->SetFirstStart(false);
    ball.object()->SetActive(true);
    ball.SetStepping(true);
    ball.SetDirection({0.0f, -1.0f});
    ball.SetSpeed(screen.stats->SPEED_BALL_MOVE());
    ball.SetSmashable(true);  // on its way back from a block
    ball.object()->setLocalPosition({heroAt.x, heroAt.y + 150.0f});
    bool slowed = false, returned = false;
    for (int f = 0; f < 60 * 20 && !returned; ++f) {
        Frames(1);
        slowed = slowed || t->tutorialStep() == 1;
        returned = ball.Direction().y > 0.0f;
    }
    EXPECT_TRUE(slowed) << "the ball was slowed on its way down";
    EXPECT_TRUE(returned) << "the slowed ball reached the hero and went back up (stopped at "
                          << ball.object()->localPosition().y << ")";
}

}  // namespace

#include "stage/StageControllerNewTutorial00.h"

namespace {

TEST_F(DirectorTest, ANewPlayersFirstStageIsTheIntroWhoseOverlayClearsItAndBringsTheLever) {
    profile().setUserTalentTotalLevel(0);  // a new player: no talent, no experience, marker 0
    ui().StartRun();
    auto* intro = dynamic_cast<StageControllerNewTutorial00*>(ui().CurrentStage());
    ASSERT_NE(intro, nullptr) << "stage 1 is the intro";
    EXPECT_EQ(ui().StageNumber(), 1);
    EXPECT_FALSE(SC_ElevatorLever::Ins()->isAvailable());
    // The tutorial's buttons in place of the player's, and no pause button, until the overlay.
    Frames(1);
    EXPECT_EQ(ui().ShownMoveButtonLayout(), -1);
    EXPECT_FALSE(ui().PauseButton()->activeSelf());
    // The script runs on its own: three meteors 4 above the hero, the middle one first.
    bool pauseBackEarly = false;
    for (int i = 0; i < 60 * 40 && !PopUpPlayingTutorial::Open(scene()); ++i) {
        Frames(1);
        if (!PopUpPlayingTutorial::Open(scene())) pauseBackEarly = pauseBackEarly || ui().PauseButton()->activeSelf();
    }
    ASSERT_NE(PopUpPlayingTutorial::Open(scene()), nullptr) << "the overlay opens at the script's end";
    EXPECT_FALSE(pauseBackEarly) << "the pause button stays hidden through the script";
    EXPECT_EQ(ui().ShownMoveButtonLayout(), profile().getUserMoveButtonType()) << "the player's own buttons again";
    EXPECT_TRUE(ui().PauseButton()->activeSelf()) << "the pause button is back with the overlay";
    ASSERT_EQ(intro->meteorsPlaced().size(), 3u);
    const qx::Vec2 a = intro->meteorsPlaced()[0];
    EXPECT_NEAR(intro->meteorsPlaced()[1].x, a.x - 0.15f, 1e-5f);
    EXPECT_NEAR(intro->meteorsPlaced()[2].x, a.x + 0.15f, 1e-5f);
    for (const qx::Vec2& m : intro->meteorsPlaced()) EXPECT_FLOAT_EQ(m.y, a.y);
    EXPECT_FLOAT_EQ(scene().clock().timeScale() > 0.001f ? 1.0f : 0.0f, 0.0f) << "the overlay holds play";
    // Both title lines typed with a key sound per character, and one more each.
    TD* td = TD::Ins();
    const size_t chars = td->NEW_TUTORIAL_STORY_START_TITLE.size() + td->NEW_TUTORIAL_STORY_START_SUB_TITLE.size();
    EXPECT_EQ(intro->keySounds(), static_cast<int>(chars) + 2);
    // Reading through the overlay clears the stage and brings the lever.
    for (int page = 0; page < 2; ++page)
        if (PopUpPlayingTutorial* o = PopUpPlayingTutorial::Open(scene())) o->Exit();
    Frames(1);
    EXPECT_EQ(ui().getClearChapterStage(), 1);
    EXPECT_TRUE(SC_ElevatorLever::Ins()->isAvailable());
    EXPECT_EQ(ui().ChainLog().front(), "tutorial:basic");
    EXPECT_EQ(ui().ChainLog().back(), "lever:6");
}

TEST_F(DirectorTest, TheIntroPutsTheShakenPanelBackAndTheFigureGetsUpToItsRestScale) {
    using S = StageControllerNewTutorial00::NEW_TUTORIAL_STATE;
    profile().setUserTalentTotalLevel(0);
    ui().StartRun();
    auto* intro = dynamic_cast<StageControllerNewTutorial00*>(ui().CurrentStage());
    ASSERT_NE(intro, nullptr);
    qx::Object* panel = ui().PlayPanel();
    qx::Object* figure = hero().skeletonUtility_Character().get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(figure, nullptr);
    const qx::Vec2 rest = panel->localPosition();
    const float restScale = figure->localScale().x;
    for (int i = 0; i < 60 * 30 && intro->newTutorialState() != S::CHARACTER_IDLE; ++i) Frames(1);
    ASSERT_EQ(intro->newTutorialState(), S::CHARACTER_IDLE);
    // However the fall's overlapping shakes left it, the panel rests again once the hero gets up.
    panel->setLocalPosition(rest + qx::Vec2{0.04f, -0.03f});
    float lowest = restScale;
    bool squashedAtRealSpeed = false;
    for (int i = 0; i < 60 * 30 && intro->newTutorialState() == S::CHARACTER_IDLE; ++i) {
        Frames(1);
        lowest = std::min(lowest, figure->localScale().y);
        squashedAtRealSpeed = squashedAtRealSpeed || (figure->localScale().y < restScale * 0.97f &&
                                                      scene().clock().timeScale() < 0.001f);
    }
    EXPECT_EQ(intro->newTutorialState(), S::CONTROLLER_TUTORIAL);
    EXPECT_NEAR(panel->localPosition().x, rest.x, 1e-6f);
    EXPECT_NEAR(panel->localPosition().y, rest.y, 1e-6f);
    // Squashed to 0.85 of the authored 0.92 while play all but stands, and back at rest after.
    EXPECT_NEAR(lowest, restScale * 0.85f / 0.92f, restScale * 0.02f);
    EXPECT_TRUE(squashedAtRealSpeed);
    EXPECT_FLOAT_EQ(figure->localScale().x, restScale);
    EXPECT_FLOAT_EQ(figure->localScale().y, restScale);
    EXPECT_FLOAT_EQ(scene().clock().timeScale(), 1.0f) << "the slow motion is over";
    // The anchor switched itself off again: later shakes move the panel freely.
    auto* anchor = panel->GetComponent<qx::ScreenAnchor>();
    ASSERT_NE(anchor, nullptr);
    EXPECT_FALSE(anchor->enabled());
}

TEST_F(DirectorTest, TheIntroTitleWaitsAsLongAsItsCharactersTakeToType) {
    // Korean titles are three bytes a character: the script waits for the characters typed.
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::KOR);
    using S = StageControllerNewTutorial00::NEW_TUTORIAL_STATE;
    profile().setUserTalentTotalLevel(0);
    ui().StartRun();
    auto* intro = dynamic_cast<StageControllerNewTutorial00*>(ui().CurrentStage());
    ASSERT_NE(intro, nullptr);
    TD* td = TD::Ins();
    auto characters = [](const std::string& t) {
        int n = 0;
        for (unsigned char c : t) n += (c & 0xC0) != 0x80;
        return n;
    };
    const int n = characters(td->NEW_TUTORIAL_STORY_START_TITLE) + characters(td->NEW_TUTORIAL_STORY_START_SUB_TITLE);
    ASSERT_LT(static_cast<size_t>(n), td->NEW_TUTORIAL_STORY_START_TITLE.size() + td->NEW_TUTORIAL_STORY_START_SUB_TITLE.size());
    int frames = 0;
    for (int i = 0; i < 60 * 40 && intro->newTutorialState() != S::START_TITLE; ++i) Frames(1);
    for (; frames < 60 * 40 && intro->newTutorialState() == S::START_TITLE; ++frames) Frames(1);
    // The typing, the 0.2 s and 0.5 s pauses and the card's 51 fading steps of 0.02 s, each of
    // which ends on the second frame after it starts.
    const float expected = static_cast<float>(n) * 0.1f + 0.7f + 51 * (2.0f / 60.0f);
    EXPECT_NEAR(frames / 60.0f, expected, 0.3f);
    EXPECT_EQ(intro->keySounds(), n + 2);
}

}  // namespace

#include "field/FieldLabel.h"

namespace {

TEST_F(DirectorTest, TheNewbiesSecondStageTypesItsLinesOnRealTimeAndRaisesItsWallAtTheClear) {
    profile().setUserTalentTotalLevel(0);
    ui().StartRun();
    ui().EnterFirstStage();
    auto* t = dynamic_cast<StageControllerTutorial00*>(ui().CurrentStage());
    ASSERT_NE(t, nullptr) << "stage 2 of a new player's run";
    Frames(1);
    ASSERT_TRUE(t->wall().get());
    EXPECT_FALSE(t->wall()->activeSelf());
    // Typed one character per 0.02 s of real time, also while play stands paused.
    GControl::TimeScalePause();
    const std::string full = TD::Ins()->TUTORIAL_STAGE_STEP_01;
    Frames(3);
    const size_t early = t->Label_Tutorial_MainText()->text.size();
    EXPECT_GT(early, 0u);
    EXPECT_LT(early, full.size());
    Frames(static_cast<int>(full.size()) * 2 + 10);
    EXPECT_EQ(t->Label_Tutorial_MainText()->text, full);
    GControl::TimeScalePlay();
    t->StageClear();
    EXPECT_EQ(t->tutorialStep(), 1);
    EXPECT_TRUE(t->wall()->activeSelf());
    EXPECT_TRUE(t->isStageClear) << "the driver's own clear ran";
}

}  // namespace

#include "engine/render/renderer.h"
#include "run/FieldDraw.h"

namespace {

// At a tutorial stage's clear its lines for the next step stand on the field while the banner
// says "STAGE CLEAR": none of them may run under it.
TEST_F(DirectorTest, ATutorialStagesLinesKeepClearOfTheStageClearBanner) {
    for (int stage : {2, 3}) {
        SCOPED_TRACE(stage);
        Restart();
        profile().setUserTalentTotalLevel(0);
        ui().StartRun();
        ui().EnterFirstStage();
        if (stage != 2) {
            ASSERT_TRUE(ui().GenerateNextStage(true, stage));
        }
        ui().FinishElevatorRide();
        for (int page = 0; page < 4; ++page)
            if (PopUpPlayingTutorial* o = PopUpPlayingTutorial::Open(scene())) o->Exit();
        Frames(1);
        StageController* sc = ui().CurrentStage();
        ASSERT_NE(sc, nullptr);
        sc->StageClear();
        Seconds(3.0f);  // every line typed out
        ASSERT_TRUE(sc->isStageClear);
        const qx::RectF banner = fielddraw::BannerBounds("STAGE CLEAR");
        int lines = 0;
        for (FieldLabel* l : scene().FindObjectsOfType<FieldLabel>()) {
            if (l->text.empty() || !l->object()->activeInHierarchy() || !l->object()->IsDescendantOf(sc->object())) continue;
            ++lines;
            const qx::RectF box = fielddraw::LabelBounds(*l);
            const bool overlap = box.x < banner.x + banner.w && banner.x < box.x + box.w && box.y < banner.y + banner.h &&
                                 banner.y < box.y + box.h;
            EXPECT_FALSE(overlap) << l->object()->name() << " \"" << l->text << "\" at y " << box.y << ".." << box.y + box.h
                                  << ", the banner at " << banner.y << ".." << banner.y + banner.h;
        }
        EXPECT_GE(lines, 2) << "the next step's lines are up";
    }
}

}  // namespace
