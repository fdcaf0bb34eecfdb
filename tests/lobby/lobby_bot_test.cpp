// The bot in the lobby answers what stands between two runs: the offer to continue an
// unfinished run (taken for the chapter it was asked to play, else a new run), the rating
// question, and the refill popup when the points are spent (closed; it waits for the points).
#include "core/SC_PopupMessage.h"
#include "lobby/PopUpMainActionPoint.h"
#include "lobby_fixture.h"
#include "run/PlayBot.h"
#include "run/UIManagerPlay.h"

namespace {

class LobbyBotTest : public LobbyTest {
protected:
    // A returning player on the chapter map, with the bot at the controls.
    void BotInLobby(int points) {
        LoadedLobby();
        EncryptedPlayerPrefs::SetInt("NEWBIE_STATE", 1);
        DB_PlayerGameData::SetPrefInt(HXConfig::TUTORIAL_NEWBIE_SHOW_CNT, 10);
        profile().setActionPoint(points);
        Frames(1);
        scene().CreateObject("AutoPlay")->AddComponent<PlayBot>();
    }
    // The scene and its folder gone: the next case starts on a new profile.
    void Forget() {
        owned->SendApplicationQuit();
        owned.reset();
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir, ec);
    }
    // Frames until a run has started, at most n; true when one has.
    bool UntilARun(int n) {
        for (int i = 0; i < n && !hub()->play().director; ++i) Frames(1);
        return hub()->play().director != nullptr;
    }
};

TEST_F(LobbyBotTest, TheContinueOfferIsTakenForTheChapterAskedForElseANewRun) {
    const struct {
        int wanted;  // the chapter the bot was asked to play (-1: none)
        bool continues;
    } cases[] = {{-1, true}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        BotInLobby(20);
        DB_PlayerGameData::SetPrefBool(HXConfig::USER_GAME_IS_PLAYING, true);
        DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_SELECT_CHAPTER, 1);
        DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, 4);
        hub()->StartRunsInChapter(c.wanted);
        ASSERT_TRUE(UntilARun(300)) << "the offer was never answered";
        EXPECT_FALSE(SC_PopupMessage::Ins()->isShown());
        UIManagerPlay* run = hub()->play().director;
        EXPECT_EQ(profile().getSelectedChapter(), c.wanted == 2 ? 2 : 1);
        if (c.continues) {
            EXPECT_EQ(run->StageNumber(), 4) << "the stored run goes on where it stood";
            EXPECT_EQ(profile().getActionPoint(), 20) << "a continued run costs nothing";
        } else {
            EXPECT_LE(run->StageNumber(), 2) << "a new run from the start";
            EXPECT_EQ(profile().getActionPoint(), 20 - HXConfig::PLAY_CHAPTER_CONSUMER_ACTIONPOINT);
        }
        Forget();
    }
}

TEST_F(LobbyBotTest, TheRatingQuestionIsAnsweredNoAndTheNextRunStarts) {
    BotInLobby(20);
    DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_RATE_STATUS, 0);
    hub()->ShowGameRatePanel();
    ASSERT_TRUE(Shown("Panel_Main_Rate"));
    ASSERT_TRUE(UntilARun(300)) << "the bot stood before the rating question";
    // "Not really", then no feedback: never asked again, nothing opened.
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_RATE_STATUS, -1), 10);
}

TEST_F(LobbyBotTest, OutOfPointsItClosesTheRefillAndPlaysOnceTheyAreBack) {
    BotInLobby(HXConfig::PLAY_CHAPTER_CONSUMER_ACTIONPOINT - 1);
    EXPECT_FALSE(UntilARun(120));
    EXPECT_FALSE(PopUpMainActionPoint::Ins()->object()->activeInHierarchy()) << "the refill popup was left open";
    // The points come back with the time (one every twelve minutes).
    for (int i = 0; i < 3 && !hub()->play().director; ++i) {
        clock->advance(720.0);
        UntilARun(120);
    }
    EXPECT_NE(hub()->play().director, nullptr);
}

}  // namespace
