// The window's focus as the run sees it: another window taking the focus pauses a run in play
// (the director's own handler of the game going to the background), and so does minimising;
// the focus coming back resumes nothing by itself, the player does.
#include <SDL2/SDL.h>

#include "screens_fixture.h"
#include "core/GControl.h"
#include "engine/input/input.h"
#include "run/PopUpPlayingPause.h"

namespace {

class WindowFocusTest : public ScreensTest {
protected:
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        qx::Input::Of(scene()).FeedSdlEvent(e);
        Frames(2);
    }
};

TEST_F(WindowFocusTest, AnotherWindowTakingTheFocusPausesTheRun) {
    ASSERT_EQ(GControl::getTimeScaleStatus(), GControl::TimeScaleStatus::PLAY);
    PopUpPlayingPause* pause = screen.director->BuiltPausePopUp();
    ASSERT_FALSE(pause && pause->isShown());
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    pause = screen.director->BuiltPausePopUp();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->isShown());
    EXPECT_EQ(GControl::getTimeScaleStatus(), GControl::TimeScaleStatus::PLAY_PAUSE);
    const int hp = screen.stats->HP();
    Seconds(3.0f);
    EXPECT_EQ(screen.stats->HP(), hp);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(pause->isShown()) << "the player resumes, not the focus";
    EXPECT_EQ(GControl::getTimeScaleStatus(), GControl::TimeScaleStatus::PLAY_PAUSE);
    // Minimised with the focus kept: the same pause.
    pause->Exit();
    Seconds(3.0f);
    ASSERT_EQ(GControl::getTimeScaleStatus(), GControl::TimeScaleStatus::PLAY);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(pause->isShown());
    EXPECT_EQ(GControl::getTimeScaleStatus(), GControl::TimeScaleStatus::PLAY_PAUSE);
}

}  // namespace
