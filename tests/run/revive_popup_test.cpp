// The revive popup: which buttons a player is offered, the 5-to-0 count on play time and what
// stops it, the three ways to revive and their refusals, the give-up button, and the bot's
// presses.
#include <gtest/gtest.h>

#include "core/EffectParticles.h"
#include "core/GControl.h"
#include "profile/DB_PlayerGameData.h"
#include "run/PlayBotMenus.h"
#include "run/PopUpPlayingResult.h"
#include "run/PopUpResurrection.h"
#include "screens_fixture.h"

// Opens the popup's private press flag to the table test below, which lowers it so that a press
// left over from an earlier row can't swallow the kit press that ends the current one.
struct PopUpResurrection_TestAccess {
    static void ClearPress(PopUpResurrection& p) { p.isPressResurrecion_ = false; }
};

namespace {

class RevivePopupTest : public ScreensTest {
protected:
    // Dereferences the built popup without a null check, so Die() has to come first; Timer() has
    // the same precondition.
    PopUpResurrection& popup() { return *screen.director->BuiltResurrectionPopUp(); }
    std::string Timer() { return popup().TimerLabel()->text(); }
    // A result popup that has not been built yet counts as closed, so this can be asked at any
    // point of a run.
    bool ResultOpen() {
        PopUpPlayingResult* r = screen.director->BuiltResultPopUp();
        return r && r->isShown();
    }
};

TEST_F(RevivePopupTest, TheButtonsFollowKitsFreeRevivesAndTheServerClock) {
    // The last three columns are the buttons expected. In these rows the video needs a free revive
    // and a connected clock, the kit button needs a kit, and gems give way only when both of the
    // others are offered: kits 1 and free 1 give kit and video without gems.
    struct Case {
        const char* what;
        int kits, free, clock;
        bool cash, kit, video;
    } cases[] = {
        {"free revive, no kit: video and gems", 0, 1, HXConfig::SERVER_TIME_CONNECTED, true, false, true},
        {"free revive and a kit: video and kit", 1, 1, HXConfig::SERVER_TIME_CONNECTED, false, true, true},
        {"no free revive, a kit: gems and kit", 1, 0, HXConfig::SERVER_TIME_CONNECTED, true, true, false},
        {"nothing: gems only", 0, 0, HXConfig::SERVER_TIME_CONNECTED, true, false, false},
        {"free revive with the clock not answering: no video", 0, 1, -1, true, false, false},
    };
    for (const Case& c : cases) {
        profile().setResurectionKit(c.kits);
        profile().setResurrectionFreeCount(c.free);
        Die();
        ASSERT_NE(screen.director->BuiltResurrectionPopUp(), nullptr) << c.what;
        ASSERT_TRUE(popup().isShown()) << c.what;
        // The offer only opens on a connected clock; what the popup shows reads it again.
        HXServerAction::TIME_SERVER_STATUS() = c.clock;
        // Shows the open popup again under the row's clock. With free 1 and the clock at -1 the
        // video goes away and only gems are left.
        popup().Show();
        EXPECT_EQ(Active(popup().CashButton()), c.cash) << c.what;
        EXPECT_EQ(Active(popup().KitButton()), c.kit) << c.what;
        EXPECT_EQ(Active(popup().FreeButton()), c.video) << c.what;
        EXPECT_TRUE(Active(popup().GiveUpButton())) << c.what;
        EXPECT_EQ(popup().GemPriceLabel()->text(), "x30");
        // The clock has to be connected again before the kit press below, because a kit is refused
        // while it is disconnected.
        HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
        // Revive with a kit to be ready for the next case.
        profile().setResurectionKit(1);
        PopUpResurrection_TestAccess::ClearPress(popup());
        // Calls the handler instead of pressing the button: in the rows without a kit the kit
        // button was hidden when Show ran, and the kit was only added afterwards.
        popup().PressResurrection(PopUpResurrection::RESURRECTION_TYPE_KIT);
        Seconds(0.6f);
        // An assertion that stops the test, since the next row's Die() has to start from a living
        // hero.
        ASSERT_FALSE(hero().isPlayerDead()) << c.what;
    }
}

// Traced on play time: 5 at the start, 4 after one second, still 4 through the three paused
// seconds, 0 after four more. Zero stays up for about a second of its own, so the run ends roughly
// six seconds after the death, not five.
TEST_F(RevivePopupTest, TheCountRunsFiveToZeroOnPlayTimeThenTheRunEnds) {
    profile().setResurectionKit(0);
    profile().setResurrectionFreeCount(0);
    Die();
    EXPECT_EQ(Timer(), "5");
    Seconds(1.0f);
    EXPECT_EQ(Timer(), "4");
    // Play time paused holds the count.
    GControl::TimeScalePause();
    Seconds(3.0f);
    EXPECT_EQ(Timer(), "4");
    // Play time must run again here, or the count would stay at 4 and the run would not end.
    GControl::TimeScalePlay();
    Seconds(4.0f);
    EXPECT_EQ(Timer(), "0");
    EXPECT_FALSE(hero().isGameOver());
    // Slightly more than a second, to get past the tick that follows zero.
    Seconds(1.05f);
    EXPECT_TRUE(hero().isGameOver());
    EXPECT_FALSE(popup().isShown());
    EXPECT_TRUE(ResultOpen());
}

TEST_F(RevivePopupTest, AKitRevivesAtOnceWithoutADialog) {
    profile().setResurectionKit(2);
    profile().setResurrectionFreeCount(0);
    Die();
    ASSERT_TRUE(Press("Obj_Resurrection_Kit"));
    // The kit is taken and the run's offer marked as used at the press itself, while the hero's
    // return is checked only after the wait below.
    EXPECT_EQ(profile().getResurectionKit(), 1);
    EXPECT_FALSE(popup().isShown());
    EXPECT_FALSE(core.dialog->isShown());
    EXPECT_EQ(screen.stats->AVAILABLE_POPUP_RESURRECTION(), SC_PlayData::USING_RESSURRECTION);
    Seconds(0.6f);
    EXPECT_FALSE(hero().isPlayerDead());
    EXPECT_EQ(screen.stats->HP(), screen.stats->HP_MAX());
    // The revival's light rises where the hero stands.
    ASSERT_NE(screen.director->ResurrectionLight(), nullptr);
    EXPECT_FLOAT_EQ(screen.director->ResurrectionLight()->object()->localPosition().x,
                    hero().object()->localPosition().x);
}

TEST_F(RevivePopupTest, GemsReviveThroughTheDialogAndCancellingKeepsTheCountStopped) {
    profile().setResurectionKit(0);
    profile().setResurrectionFreeCount(0);
    profile().setGem(100);
    Die();
    // Two seconds bring the label to 3. The next tick then writes 2, which is the value the
    // stopped count keeps.
    Seconds(2.0f);
    ASSERT_TRUE(Press("Obj_Resurrection_Cash"));
    ASSERT_TRUE(core.dialog->isShown());
    Seconds(0.2f);
    core.dialog->Press_Cancle();
    // Cancelling releases the press, so the gem button works a second time; only the count stays
    // stopped.
    EXPECT_FALSE(popup().IsPressHandled());
    // The press stopped the count for good, even with the dialog gone: the label takes the
    // count's value at the next tick and keeps it.
    Seconds(1.5f);
    EXPECT_EQ(Timer(), "2");
    // A count still running would also read 2 at the first check, 3.7 seconds in. These further
    // seconds tell the two apart: at 6.7 seconds it would have ended the run.
    Seconds(3.0f);
    EXPECT_EQ(Timer(), "2");
    EXPECT_FALSE(hero().isGameOver());
    // A second press and OK spend the price and revive.
    ASSERT_TRUE(Press("Obj_Resurrection_Cash"));
    Seconds(0.2f);
    core.dialog->Press_Ok();
    // 100 less one price of 30, so the cancelled attempt cost nothing.
    EXPECT_EQ(profile().getGem(), 70);
    EXPECT_FALSE(popup().isShown());
    Seconds(0.6f);
    EXPECT_FALSE(hero().isPlayerDead());
}

TEST_F(RevivePopupTest, ARefusedAttemptLeavesOnlyTheGiveUpButton) {
    // The clock column is applied only after the death, because the offer opens on a connected
    // clock. Gems and kits are also the amounts expected at the end: a refusal spends nothing.
    struct Case {
        const char* what;
        int gems, kits, clockAtPress;
        int kind;
    } cases[] = {
        {"gems short", 10, 0, HXConfig::SERVER_TIME_CONNECTED, PopUpResurrection::RESURRECTION_TYPE_GEM},
        {"gems with the clock disconnected", 100, 0, HXConfig::SERVER_TIME_DISCONNECTED,
         PopUpResurrection::RESURRECTION_TYPE_GEM},
        {"kit with the clock disconnected", 0, 1, HXConfig::SERVER_TIME_DISCONNECTED,
         PopUpResurrection::RESURRECTION_TYPE_KIT},
    };
    for (const Case& c : cases) {
        // Each row ends in a game over, so the next one needs a fresh scene. The language, the
        // core scene with its dialog, the clock and the run are then set up again before anything
        // is pressed.
        Restart();
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
        core = CoreScene::Build(scene());
        HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(2);
        profile().setGem(c.gems);
        profile().setResurectionKit(c.kits);
        profile().setResurrectionFreeCount(0);
        Die();
        HXServerAction::TIME_SERVER_STATUS() = c.clockAtPress;
        popup().PressResurrection(c.kind);
        // Gems go through a dialog and a kit does not, so OK is pressed only when a dialog is
        // there.
        if (core.dialog->isShown()) {
            Seconds(0.2f);
            core.dialog->Press_Ok();
        }
        // Longer than the six seconds or so a full count needs, so a count still running would
        // have ended the run by now.
        Seconds(7.0f);
        // The buttons are dead and the count stands still: nothing moves on by itself.
        EXPECT_TRUE(popup().IsPressHandled()) << c.what;
        EXPECT_TRUE(popup().isShown()) << c.what;
        EXPECT_FALSE(hero().isGameOver()) << c.what;
        EXPECT_EQ(profile().getGem(), c.gems) << c.what;
        EXPECT_EQ(profile().getResurectionKit(), c.kits) << c.what;
        // A further press has to be ignored. The third row is the one with a kit to lose.
        popup().PressResurrection(PopUpResurrection::RESURRECTION_TYPE_KIT);
        EXPECT_EQ(profile().getResurectionKit(), c.kits) << c.what;
        // The give-up button is the way on.
        ASSERT_TRUE(Press("Button_GiveUp")) << c.what;
        EXPECT_TRUE(hero().isGameOver()) << c.what;
        EXPECT_TRUE(ResultOpen()) << c.what;
    }
}

// Unlike gems or a kit, a video refused for the clock does not use up the press: the free revive
// is kept and the kit button still works once the clock is back.
TEST_F(RevivePopupTest, AVideoPressWithTheClockDisconnectedLeavesTheButtonsUsable) {
    profile().setResurectionKit(1);
    profile().setResurrectionFreeCount(1);
    Die();
    ASSERT_TRUE(Active(popup().FreeButton()));
    // The clock drops after the popup has drawn its buttons, so the video button is still there to
    // press.
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    ASSERT_TRUE(Press("Obj_Resurrection_Free"));
    EXPECT_FALSE(popup().IsPressHandled());
    EXPECT_EQ(profile().getResurrectionFreeCount(), 1);
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    ASSERT_TRUE(Press("Obj_Resurrection_Kit"));
    EXPECT_EQ(profile().getResurectionKit(), 0);
    EXPECT_FALSE(popup().isShown());
}

TEST_F(RevivePopupTest, TheBotRevivesWithWhatItHasAndElseGivesUp) {
    profile().setResurectionKit(1);
    profile().setResurrectionFreeCount(0);
    Die();
    // One call is enough with a kit, which needs no dialog.
    EXPECT_TRUE(botmenus::Run(scene()));
    EXPECT_EQ(profile().getResurectionKit(), 0);
    EXPECT_FALSE(popup().isShown());
    Seconds(2.5f);
    ASSERT_FALSE(hero().isPlayerDead());
    // The next death finds the offer used up for this run: a second offer needs it standing.
    profile().setGem(0);
    Die();
    ASSERT_TRUE(popup().isShown());
    // The kit is spent, there is no free revive and the gems are 0, so giving up is all that is
    // left, and a single call ends the run.
    EXPECT_TRUE(botmenus::Run(scene()));
    EXPECT_TRUE(hero().isGameOver());
}

TEST_F(RevivePopupTest, TheBotPaysInGemsThroughTheDialog) {
    profile().setResurectionKit(0);
    profile().setResurrectionFreeCount(0);
    profile().setGem(40);
    Die();
    // Paying takes two presses, the gem button and then the dialog's OK, so the bot is run over
    // several frames. The bound makes a stuck bot fail the checks below instead of looping
    // forever.
    for (int f = 0; f < 30 && popup().isShown(); ++f) {
        botmenus::Run(scene());
        Frames(1);
    }
    EXPECT_FALSE(popup().isShown());
    // 40 less the price of 30.
    EXPECT_EQ(profile().getGem(), 10);
    EXPECT_FALSE(hero().isGameOver());
}

}  // namespace

namespace {

TEST_F(RevivePopupTest, TheFreeVideoRevivesOnceItHasPlayed) {
    profile().setResurectionKit(0);
    profile().setResurrectionFreeCount(1);
    Die();
    ASSERT_TRUE(Active(popup().FreeButton()));
    // The bot presses the video and then waits for it.
    for (int f = 0; f < 60 * 30 && popup().isShown(); ++f) {
        // Called on every frame, also while the video plays; the 1800 frames allowed leave time
        // for it to finish, and repeated calls must not give the run up.
        botmenus::Run(scene());
        Frames(1);
    }
    EXPECT_FALSE(popup().isShown());
    // The one free revive is spent, and the offer is marked as used just as with a kit.
    EXPECT_EQ(profile().getResurrectionFreeCount(), 0);
    EXPECT_EQ(screen.stats->AVAILABLE_POPUP_RESURRECTION(), SC_PlayData::USING_RESSURRECTION);
    EXPECT_FALSE(hero().isGameOver());
    Seconds(1.0f);
    EXPECT_FALSE(hero().isPlayerDead());
}

}  // namespace
