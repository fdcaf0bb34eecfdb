// The chapter map: the carousel's windows, the locks of chapters not opened or still in the
// making, the choice confirmed into the profile, and the season-pass banner (including a zero
// kills-per-level setting, which must not divide by zero).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <tuple>

#include "lobby/PopupDailyAttendance.h"
#include "lobby/UIManagerMainPlanet.h"
#include "lobby_fixture.h"
#include "core/SCGlobal.h"
#include "engine/input/input.h"
#include "tables/DB_Chapter.h"
#include "tables/DB_ItemRewards.h"
#include "../tables/chapter_test_access.h"

namespace {

// The tests share one pattern: load the lobby, write profile or config values, let the map take
// them up through the select tab or Init, then read back its labels, tints and active flags.
// Planets stand 500 units apart along x, so planet i is centred when the carousel is at -500 * i.
class PlanetTest : public LobbyTest {
protected:
    UIManagerMainPlanet* planet() { return lobby.planet; }
    // Moves the carousel without any touch. The frame must run before a test reads the choice or
    // the button, which follow the position.
    void CarouselAt(float x) {
        planet()->planetSelectTrs()->setLocalPosition({x, 0});
        Frames(1);
    }
    bool Grey(int i) { return planet()->Sprite_Chapter_Planets()[i]->color == qx::Color::Bytes(128, 128, 128); }
    bool Locked(int i) { return planet()->Obj_ChapterLock()[i]->activeSelf(); }
    // Init comes last so that it sees the settings and profile values written above it. The
    // default tutorial step 15 lies past step 13, where there is still no banner. The claimed
    // level is not touched here, so a test sets it before calling.
    void Season(int killCount, int tutorialStep = 15) {
        EncryptedPlayerPrefs::SetInt(HXConfig::BATTLE_PASS_REWARD_LENGTH, 3);
        for (int i = 0; i < 3; ++i)
            EncryptedPlayerPrefs::SetString(DB_ItemRewards::SeasonRewardKey(HXConfig::BATTLE_PASS_NORMAL_REWARD, i), "GOL:100");
        profile().setTutorialRewardCount(tutorialStep);
        profile().setBattlePassTimeRemaining(SCGlobal::Ins()->getTimeNowSec() + 86400);
        profile().setBattlePassKillCount(killCount);
        planet()->Init();
    }
};

TEST_F(PlanetTest, TheCarouselPositionChoosesByWindows) {
    const int planets = 11;
    // Planet 0 holds from about 50 to -50. Each later planet i takes over about 50 units past its
    // neighbour's centre and holds until about -500 * i - 50: planet 1 still has -549 and planet 2
    // has -551. Beyond either end the answer is -1, as at 55 and, with planet 10 centred at -5000,
    // at -5100.
    const struct {
        float x;
        int chapter;
    } cases[] = {{0, 0}, {-40, 0}, {49, 0}, {-60, 1}, {-549, 1}, {-551, 2}, {-5000, 10}, {55, -1}, {-5100, -1}};
    for (const auto& c : cases) EXPECT_EQ(UIManagerMainPlanet::ChoiceAt(c.x, planets), c.chapter) << c.x;
}

TEST_F(PlanetTest, DraggingPastTheEndsKeepsTheLastChoice) {
    LoadedLobby();
    profile().setOpenChapter(10);
    hub()->PressTabButton_Planet_Select();
    CarouselAt(-40);
    EXPECT_EQ(planet()->selectedChapter(), 0);
    CarouselAt(-60);
    EXPECT_EQ(planet()->selectedChapter(), 1);
    CarouselAt(-49);
    EXPECT_EQ(planet()->selectedChapter(), 0);
    const int last = static_cast<int>(planet()->Sprite_Chapter_Planets().size()) - 1;
    CarouselAt(-500.0f * last);
    // ChoiceAt answers -1 this far out, and that must not replace the choice made one step
    // earlier.
    CarouselAt(-500.0f * last - 200.0f);  // dragged past the last planet
    EXPECT_EQ(planet()->selectedChapter(), last);
}

TEST_F(PlanetTest, ADragSettlesOnTheNearestPlanetAndTheTitleNamesIt) {
    LoadedLobby();
    HXServerAction* s = HXServerAction::Ins();
    s->MarkLoginPassed();  // the login has passed: no box
    CloseBoxes();
    if (PopupDailyAttendance* a = PopupDailyAttendance::Ins()) a->Exit();
    profile().setOpenChapter(10);
    hub()->PressTabButton_Planet_Select();
    Frames(1);
    // Computed once, so every drag starts from the same screen point wherever the carousel has
    // come to rest.
    const qx::Vec2 at = qx::UIRoot::Of(scene())->WorldToUi(scene().FindIncludingInactive("Planet_Drag")->position());
    // A finger drags the carousel by dx, a few moves a frame apart, and lets go.
    auto drag = [&](float dx) {
        qx::Input& in = qx::Input::Of(scene());
        in.InjectTouch(qx::TouchPhase::Began, at);
        Frames(1);
        for (int i = 1; i <= 20; ++i) {
            // Each step moves a twentieth of dx, so -300 goes 15 units a frame. The twentieth step
            // already reaches the full dx, and the release below adds no movement.
            in.InjectTouch(qx::TouchPhase::Moved, {at.x + dx * static_cast<float>(i) / 20.0f, at.y});
            Frames(1);
        }
        in.InjectTouch(qx::TouchPhase::Ended, {at.x + dx, at.y});
        Frames(2);
    };
    // The drags add up, each starting where the last one settled. From 0, -120 falls back to
    // planet 0 and -300 goes on to planet 1. From -500, -180 reaches -680 and returns, while -260
    // reaches -760 and settles at -1000. The final 900 overshoots the first planet and comes back
    // to 0.
    const struct {
        float dx;
        int planet;
    } drags[] = {{-120, 0}, {-300, 1}, {-180, 1}, {-260, 2}, {200, 2}, {-40, 2}, {400, 1}, {900, 0}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.dx);
        drag(d.dx);
        EXPECT_FLOAT_EQ(planet()->planetSelectTrs()->localPosition().x, -500.0f * static_cast<float>(d.planet))
            << "left off centre";
        EXPECT_EQ(planet()->selectedChapter(), d.planet);
        EXPECT_EQ(LabelText(planet()->Label_Chapter_Planet_Select_Title()[0]),
                  std::to_string(d.planet + 1) + ". " + TD::Ins()->CHAPTER_PLANETS[d.planet]);
    }
}

// The colour family of a planet's tint, by its hue.
std::string ColourWord(qx::Color c) {
    const float r = c.r, g = c.g, b = c.b;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    // Nearly equal channels have no useful hue, and returning here also keeps the divisions below
    // away from zero.
    if (mx - mn < 0.1f) return "grey";
    // The strongest channel picks the base angle: red 0, green 120, blue 240. The other two shift
    // it by up to 60 degrees, so (1, 0.5, 0) gives 30, which is orange.
    float h = mx == r ? 60.0f * std::fmod((g - b) / (mx - mn), 6.0f) : mx == g ? 60.0f * ((b - r) / (mx - mn) + 2.0f)
                                                                             : 60.0f * ((r - g) / (mx - mn) + 4.0f);
    // std::fmod keeps the sign, so a red with more blue than green comes out negative: (1, 0, 0.5)
    // gives -30, which becomes 330, pink.
    if (h < 0) h += 360.0f;
    // Upper bounds are exclusive and must stay in rising order, since the first match wins. Red
    // appears twice because it lies on both sides of 0 degrees.
    const struct {
        float upTo;
        const char* word;
    } families[] = {{15, "red"}, {45, "orange"}, {70, "yellow"}, {170, "green"}, {260, "blue"}, {300, "purple"}, {345, "pink"}, {361, "red"}};
    for (const auto& f : families)
        if (h < f.upTo) return f.word;
    return "red";
}

TEST_F(PlanetTest, AColourAChaptersTextNamesIsItsPlanets) {
    LoadedLobby();
    const char* const words[] = {"red", "orange", "yellow", "green", "blue", "purple", "pink", "grey"};
    int named = 0;
    for (size_t i = 0; i < planet()->planetColors().size() && i < TD::Ins()->CHAPTER_PLANETS_INFOMATION.size(); ++i) {
        std::string text = TD::Ins()->CHAPTER_PLANETS_INFOMATION[i];
        // The parameter is unsigned char because std::tolower is undefined for negative values,
        // which the bytes of non-ASCII text can be.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
        for (const char* w : words)
            if (text.find(w) != std::string::npos) {
                ++named;
                // A planet has one colour family, so a text that contains two of these words fails
                // for one of them.
                EXPECT_EQ(ColourWord(planet()->planetColors()[i]), w) << "chapter " << i << ": " << text;
            }
    }
    // Without this the test would pass when no text names a colour at all.
    EXPECT_GT(named, 0) << "the home planet's text names its colour";
}

TEST_F(PlanetTest, ChaptersNotOpenedOrInTheMakingAreLocked) {
    LoadedLobby();
    profile().setOpenChapter(2);
    // Chapter 1 lies within the opened range 0 to 2, so only its status can lock it; 3 and 4 are
    // locked for not being opened.
    ChapterTestAccess(*DB_Chapter::Ins(), 1).chapterStatus() = ChapterStatus::DEVELOPING;
    hub()->PressTabButton_Planet_Select();
    for (int i = 0; i < 5; ++i) {
        const bool locked = i == 1 || i >= 3;
        EXPECT_EQ(Grey(i), locked) << i;
        EXPECT_EQ(Locked(i), locked) << i;
    }
    CarouselAt(-500.0f * 3);
    EXPECT_FALSE(planet()->Button_Planet_Select()->activeSelf());
    // The call bypasses the hidden button, so the handler itself has to turn down a locked
    // chapter.
    planet()->ChapterSelect_OK();  // pressed by name anyway: refused
    EXPECT_EQ(profile().getSelectedChapter(), 0);
    CarouselAt(-500.0f);
    EXPECT_FALSE(planet()->Button_Planet_Select()->activeSelf());
    EXPECT_EQ(LabelText(planet()->Label_Chapter_Planet_Infomation()[0]), TD::Ins()->CHAPTER_DEVELOPING);
    CarouselAt(-1000.0f);
    EXPECT_TRUE(planet()->Button_Planet_Select()->activeSelf());
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Planet_Select"));
    Frames(1);
    EXPECT_EQ(profile().getSelectedChapter(), 2);
    EXPECT_TRUE(Shown("Panel_Main_Planet"));
    EXPECT_EQ(LabelText(planet()->Label_Chapter_Planet_Main_Title()[0]), "3. " + TD::Ins()->CHAPTER_PLANETS[2]);
    EXPECT_TRUE(planet()->Chapter_Planets()[2]->activeSelf());
    EXPECT_FALSE(planet()->Chapter_Planets()[0]->activeSelf());
}

TEST_F(PlanetTest, TheSeasonBannerShowsProgressAndClaims) {
    LoadedLobby();
    // Step 13 is the last one without a banner.
    Season(10, 13);
    EXPECT_FALSE(planet()->Obj_BattlePass()->activeSelf()) << "no banner up to tutorial step 13";

    // 450 kills at 300 a level: half way through level 2, whose free reward is not claimed.
    profile().setBattlePassFreeGetRewardedLevel(2);
    // 450 kills fill level 1 with 300 and leave 150 of the next 300, hence 50.0% and a slider at
    // 0.5.
    Season(450);
    EXPECT_TRUE(planet()->Obj_BattlePass()->activeSelf());
    EXPECT_EQ(LabelText(planet()->Label_BattlePass_Exp_Percent()), "50.0%");
    EXPECT_FLOAT_EQ(planet()->Slider_BattlePass_Exp()->value(), 0.5f);
    EXPECT_FALSE(planet()->Obj_BattlePass_Get_Effect()->activeSelf());
    EXPECT_FLOAT_EQ(planet()->starBounceSeconds(), 1.0f);

    // With nothing claimed a reward is waiting: the effect appears and the star's bounce time
    // drops from 1.0 to 0.3 seconds.
    profile().setBattlePassFreeGetRewardedLevel(0);
    Season(450);
    EXPECT_TRUE(planet()->Obj_BattlePass_Get_Effect()->activeSelf());
    EXPECT_FLOAT_EQ(planet()->starBounceSeconds(), 0.3f);
    // A reward waiting leaves the bar at the percent it shows, at 0.0 % and at 4.7 % too.
    for (const auto& [kills, percent, value] : {std::tuple{450, "50.0%", 0.5f}, {0, "0.0%", 0.0f}, {14, "4.7%", 14.0f / 300.0f}}) {
        Season(kills);
        EXPECT_EQ(LabelText(planet()->Label_BattlePass_Exp_Percent()), percent);
        EXPECT_FLOAT_EQ(planet()->Slider_BattlePass_Exp()->value(), value) << percent;
    }

    // Past the free rewards: MAX.
    Season(300 * 5);
    // 1500 kills make five full levels against the three rewards Season sets up.
    EXPECT_EQ(LabelText(planet()->Label_BattlePass_Level()), "[b]MAX");
    EXPECT_EQ(LabelText(planet()->Label_BattlePass_Exp_Percent()), "100%");
}

TEST_F(PlanetTest, AZeroKillsPerLevelSettingKeepsTheBuiltInCount) {
    LoadedLobby();
    HXConfig::BATTLE_PASS_LEVEL_UP_MAX_EXP = 0;
    // The same 50.0% as with 300 a level shows that the zero was not used.
    Season(450);
    EXPECT_EQ(LabelText(planet()->Label_BattlePass_Exp_Percent()), "50.0%");
    HXConfig::BATTLE_PASS_LEVEL_UP_MAX_EXP = -5;
    // 150 of 300 is again half, so a negative setting is passed over as well.
    Season(150);
    EXPECT_EQ(LabelText(planet()->Label_BattlePass_Exp_Percent()), "50.0%");
}

TEST_F(PlanetTest, AClockNotConnectedGreysTheBanner) {
    LoadedLobby(HXConfig::SERVER_TIME_DISCONNECTED);
    Season(450);
    EXPECT_TRUE(planet()->bannerGrey());
    EXPECT_EQ(LabelText(planet()->Label_BattlePass_Season()), TD::Ins()->BATTLE_PASS_PAID);
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    // Changing the status alone is not enough for the check: Season runs Init again, and the
    // banner is then drawn for the connected clock.
    Season(450);
    EXPECT_FALSE(planet()->bannerGrey());
}

}  // namespace
