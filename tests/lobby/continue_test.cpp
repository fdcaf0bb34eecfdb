// A run left through the pause's Home stays stored: the start button and, after a restart, the
// title offer to continue it, and continuing brings the run back where it was without paying
// for it again. The lobby behind the title's offer is the lobby as a tab shows it, also after
// a run that ended without a quit (a crash).
#include <algorithm>

#include "core/SC_PopupMessage.h"
#include "engine/ui/events.h"
#include "lobby_fixture.h"
#include "run/UIManagerPlay.h"
#include "stage/SC_PlayData.h"
#include "stage/StageController.h"
#include "tables/DB_Item.h"
#include "tables/DB_Skill.h"

namespace {

class ContinueTest : public LobbyTest {
protected:
    // A returning player (the newbie's tutorial runs behind them) on the chapter map.
    void ReturningLobby(int points) {
        Start();
        EncryptedPlayerPrefs::SetString("UID", "player-1");
        EncryptedPlayerPrefs::SetInt("NEWBIE_STATE", 1);
        OS_Support::identity().UID = "player-1";
        DB_PlayerGameData::SetPrefInt("SERVER_REGISTERED", 1);
        DB_PlayerGameData::SetPrefInt(HXConfig::TUTORIAL_NEWBIE_SHOW_CNT, 10);
        Restart();
        OS_Support::identity().UID = "player-1";
        OS_Support::identity().GAME_SERVICE_LOGINED = true;
        profile().Init_Start();
        Seconds(1.0);
        HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
        hub()->FirstShow();
        hub()->PressTabButton_Planet();
        profile().setActionPoint(points);
        Frames(1);
        CloseCheckIn();  // the day's check-in greeted them
    }
    UIManagerPlay* director() { return hub()->play().director; }
    bool DialogOpen() {
        SC_PopupMessage* d = SC_PopupMessage::Ins();
        return d && d->object()->activeInHierarchy();
    }

    // What a run carries from stage to stage, as the test left it.
    struct RunValues {
        int stage = 0, hp = 0, level = 0;
        std::vector<DB_Skill::SKILL_CHECK> skills;
        std::vector<AcheiveItem> loot;
    };
    RunValues Now() {
        RunValues v;
        SC_PlayData* pd = SC_PlayData::Ins();
        v.stage = director()->StageNumber();
        v.hp = pd->HP();
        v.level = pd->iPlayingLevel();
        v.skills = DB_Skill::LEARNED_SKILL_LIST();
        v.loot = pd->playingAcheiveItemList;
        return v;
    }
    void ExpectSame(const RunValues& got, const RunValues& want) {
        EXPECT_EQ(got.stage, want.stage);
        EXPECT_EQ(got.hp, want.hp);
        EXPECT_EQ(got.level, want.level);
        EXPECT_EQ(got.skills, want.skills);
        ASSERT_EQ(got.loot.size(), want.loot.size());
        for (size_t i = 0; i < got.loot.size(); ++i) {
            EXPECT_EQ(got.loot[i].acheiveItemType, want.loot[i].acheiveItemType);
            EXPECT_EQ(got.loot[i].acheiveItemSubType, want.loot[i].acheiveItemSubType);
            EXPECT_EQ(got.loot[i].value, want.loot[i].value);
        }
    }

    // A run of the chapter map played into its third stage: the first stage entered, a skill
    // learned after its clear (which stores the next stage), the lever taken, coins picked up
    // and a hit taken there.
    RunValues PlayIntoStageThree() {
        hub()->PressPlayStart();
        EXPECT_NE(director(), nullptr);
        EXPECT_TRUE(director()->EnterFirstStage());
        Frames(2);
        DB_Skill::SkillUpGrade(DB_Skill::ATTACK_1, DB_Skill::GetSkillType::LEVEL_UP);
        Frames(2);
        EXPECT_TRUE(director()->EnterFirstStage());
        Frames(2);
        SC_PlayData* pd = SC_PlayData::Ins();
        pd->playingAcheiveItemList.emplace_back(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_COIN, 37);
        pd->setHP(pd->HP() - 120);  // every hit stores the run
        Frames(1);
        RunValues v = Now();
        EXPECT_EQ(v.stage, 3);
        return v;
    }
    // The pause's Home, confirmed.
    void LeaveThroughHome() {
        director()->ShowPopUp_PlayingPauge();
        Seconds(0.2);
        ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Home"));
        ASSERT_TRUE(DialogOpen());
        Seconds(0.2);
        SC_PopupMessage::Ins()->Press_Ok();
        Frames(2);
        ASSERT_EQ(director(), nullptr) << "back in the lobby";
        // The lobby return's one-time warning of an unreached server.
        while (UI_PopUp::iPopUpCnt() > 0 && qx::UI::PressByName(scene(), "Button_OK")) Frames(1);
    }
    // The lobby's tab bar as one tab shows it: that tab's mark alone, no stray settings mark.
    int LitTabs() {
        int lit = 0;
        for (auto* t : {&hub()->TabButton_Shop(), &hub()->TabButton_Character(), &hub()->TabButton_Planet(),
                        &hub()->TabButton_Skill(), &hub()->TabButton_Setting()})
            if (qx::Object* o = t->get(); o && o->activeInHierarchy()) ++lit;
        return lit;
    }
};

TEST_F(ContinueTest, ARunLeftThroughHomeIsOfferedByTheStartButtonAndContinuesWithoutPaying) {
    ReturningLobby(20);
    const RunValues left = PlayIntoStageThree();
    const int seed = profile().getPlayRandomSeed();
    EXPECT_EQ(profile().getActionPoint(), 15);
    LeaveThroughHome();
    EXPECT_TRUE(DB_PlayerGameData::GetPrefBool(HXConfig::USER_GAME_IS_PLAYING, false));
    EXPECT_TRUE(Shown("Panel_Main_Planet"));

    hub()->PressPlayStart();
    ASSERT_TRUE(DialogOpen()) << "the start button asks to continue";
    EXPECT_EQ(director(), nullptr);
    SC_PopupMessage::Ins()->Press_Ok();
    ASSERT_NE(director(), nullptr);
    Frames(2);
    ExpectSame(Now(), left);
    EXPECT_EQ(profile().getActionPoint(), 15) << "a continued run is paid for already";
    EXPECT_EQ(profile().getPlayRandomSeed(), seed) << "and plays on with its own draws";
}

TEST_F(ContinueTest, ARunLeftThroughHomeIsOfferedByTheTitleAfterARestart) {
    ReturningLobby(20);
    const RunValues left = PlayIntoStageThree();
    LeaveThroughHome();

    Restart(true);
    Seconds(4.0);
    ASSERT_EQ(UIManagerTitle::Ins(), nullptr);
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0) << "offline the start check stands no box before the question";
    ASSERT_TRUE(DialogOpen()) << "the title asks to continue";
    EXPECT_EQ(LitTabs(), 1);
    SC_PopupMessage::Ins()->Press_Ok();
    ASSERT_NE(director(), nullptr);
    Frames(2);
    ExpectSame(Now(), left);
    EXPECT_EQ(profile().getActionPoint(), 15);
}

// A run that ended without a quit: the title's offer stands over the lobby as the chapter map
// shows it (one tab lit, no settings mark over the coins), and Cancel leaves the run stored.
TEST_F(ContinueTest, AfterACrashTheLobbyBehindTheTitlesOfferIsWhole) {
    ReturningLobby(20);
    PlayIntoStageThree();
    // No quit: the scene and its store go as a killed process leaves them.
    owned.reset();
    db.reset();
    Start(true);
    Seconds(4.0);
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0) << "offline the start check stands no box before the question";
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(LitTabs(), 1);
    EXPECT_TRUE(Shown("TabButton_Planet"));
    EXPECT_FALSE(Shown("Label_Setting"));
    EXPECT_TRUE(Shown("Panel_Main_Planet"));
    EXPECT_TRUE(Shown("Panel_Top_UI"));
    SC_PopupMessage::Ins()->Press_Cancle();
    Frames(1);
    EXPECT_EQ(LitTabs(), 1);
    EXPECT_TRUE(Shown("Panel_Main_Planet"));
    EXPECT_TRUE(DB_PlayerGameData::GetPrefBool(HXConfig::USER_GAME_IS_PLAYING, false));
}

// The result screen's way back ends the stored run, whatever way back came before it.
TEST_F(ContinueTest, ARunEndedByItsResultIsNotOffered) {
    ReturningLobby(20);
    PlayIntoStageThree();
    LeaveThroughHome();
    hub()->PressPlayStart();
    ASSERT_TRUE(DialogOpen());
    SC_PopupMessage::Ins()->Press_Ok();
    ASSERT_NE(director(), nullptr);
    director()->PressButton_GotoMain(false);
    Frames(2);
    EXPECT_FALSE(DB_PlayerGameData::GetPrefBool(HXConfig::USER_GAME_IS_PLAYING, false));
    hub()->PressPlayStart();
    EXPECT_FALSE(DialogOpen());
    EXPECT_NE(director(), nullptr);
    EXPECT_EQ(profile().getActionPoint(), 10);
}

// A continued run begins as a started one does, then plays on from its stored stage: the boss
// order of chapter index 7 reads on from the stored stage (list B's second entry at stage 9, as
// a run started there reads it), the run's counts and the chain's log start empty.
TEST_F(ContinueTest, AContinuedRunIsResetAsAStartedOneBeforeItPlaysOn) {
    ReturningLobby(20);
    DB_PlayerGameData::SetPrefBool(HXConfig::USER_GAME_IS_PLAYING, true);
    DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_SELECT_CHAPTER, 7);
    DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, 9);
    hub()->PressPlayStart();
    ASSERT_TRUE(DialogOpen());
    SC_PopupMessage::Ins()->Press_Ok();
    UIManagerPlay* run = director();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(profile().getSelectedChapter(), 7);
    EXPECT_EQ(run->StageNumber(), 9);
    EXPECT_EQ(run->BossOrderPositionA(), 3) << "every list-A stage lies below the stored one";
    EXPECT_EQ(run->BossOrderPositionB(), 2) << "stage 8 lies below, stage 9 read the next";
    EXPECT_EQ(run->run().begun(), 1);
    EXPECT_EQ(run->StageEnds(), 0);
    EXPECT_TRUE(run->ChainLog().empty());
    ASSERT_NE(run->CurrentStage(), nullptr);
    EXPECT_EQ(run->CurrentStage()->object()->parent(), run->StagePanel());
}

}  // namespace
