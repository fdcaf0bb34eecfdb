// The load routine, the continue-run snapshot and the focus snapshot.
#include "profile_fixture.h"
#include "profile_test_access.h"

namespace {
// A run for the snapshot to see, in place of the run stats and the director.
struct FakeRun {
    PlayingRunValues now;
    PlayingRunValues restored;
    bool lootRestored = false;
    int restores = 0;
    int playStartStage = -1;
    // The callbacks capture this object by plain pointer, so it must outlive every call the
    // profile makes through them. A restarted profile needs its own Install.
    void Install(ProfileLinks& l) {
        l.Capture = [this] { return now; };
        l.SetStageNumber = [this](int stage) { now.stageNumber = stage; };
        l.Restore = [this](const PlayingRunValues& v, bool loot) {
            restored = v;
            lootRestored = loot;
            ++restores;
        };
        l.PlayStart = [this](int stage) { playStartStage = stage; };
    }
};
}  // namespace

TEST_F(ProfileTest, ContinueRunSnapshotIsStoredAndResumedAfterARestart) {
    auto run = std::make_shared<FakeRun>();
    run->Install(profile().links());
    profile().setSelectedChapter(3);
    run->now.loot = {AcheiveItem(100000000, 0, 150), AcheiveItem(100000000, 20113, 1)};
    // The repeated 3 is deliberate: a skill learned twice must come back twice and in the same
    // order.
    run->now.learnedSkills = {3, 3, 17};
    run->now.stageNumber = 5;
    // Stage number and cleared stage are equal here, which is the state right after a clear and
    // before the run has moved on.
    run->now.clearStage = 5;
    run->now.hp = 321;
    run->now.exp = 12.5f;
    profile().SavePlayingData(true);  // after the clear of stage 5: points at stage 6
    EXPECT_EQ(run->now.stageNumber, 6);
    // The number is now 6 while clearStage is still 5, so this save must leave it at 6 and not
    // step on to 7.
    profile().SavePlayingData(true);  // a skill learned after the same clear
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt("USER_GAME_IS_PLAYING_STAGE", 0), 6);
    // The text is compared whole, so the key spelling, the key order and the lack of spaces are
    // all part of the stored format.
    EXPECT_EQ(DB_PlayerGameData::GetPrefString("USER_GAME_IS_PLAYING_ACHIVEITEM", ""),
              R"([{"ItemType":100000000,"acheiveItemType":0,"value":150},{"ItemType":100000000,"acheiveItemType":20113,"value":1}])");
    // Loot and skills that change between two saves are written anew.
    run->now.loot[0].value = 90;
    run->now.learnedSkills.push_back(4);
    profile().SavePlayingData(false);
    EXPECT_EQ(DB_PlayerGameData::GetPrefString("USER_GAME_IS_PLAYING_ACHIVEITEM", ""),
              R"([{"ItemType":100000000,"acheiveItemType":0,"value":90},{"ItemType":100000000,"acheiveItemType":20113,"value":1}])");
    EXPECT_EQ(DB_PlayerGameData::GetPrefString("USER_GAME_IS_PLAYING_LEARN_SKILL", ""), "[3,3,17,4]");
    // The first loot and skills are put back and saved, so the snapshot that outlives the restart
    // matches the values compared after it.
    run->now.loot[0].value = 150;
    run->now.learnedSkills.pop_back();
    profile().SavePlayingData(false);

    Restart();
    auto resumed = std::make_shared<FakeRun>();
    resumed->Install(profile().links());
    profile().ContinueGame();
    EXPECT_EQ(profile().getSelectedChapter(), 3);
    EXPECT_EQ(resumed->playStartStage, 6);
    profile().LoadPlayingData(1, true);
    // The restored values mean something only after Restore has run, so the test stops here if it
    // was not called exactly once.
    ASSERT_EQ(resumed->restores, 1);
    EXPECT_TRUE(resumed->lootRestored);
    // The first run object is still alive and holds what was saved, so it serves as the expected
    // value for the second.
    EXPECT_EQ(resumed->restored.loot, run->now.loot);
    EXPECT_EQ(resumed->restored.learnedSkills, (std::vector<int>{3, 3, 17}));
    EXPECT_EQ(resumed->restored.hp, 321);
    EXPECT_FLOAT_EQ(resumed->restored.exp, 12.5f);
    EXPECT_EQ(ui->count("TouchBlock5"), 1);

    profile().ClearPlayingData(false);
    EXPECT_FALSE(DB_PlayerGameData::GetPrefBool("USER_GAME_PLAYING", false));
    // A seed of -1 marks that no run is in progress.
    EXPECT_EQ(ProfileState(profile()).playRandomSeed(), -1);
}

TEST_F(ProfileTest, EmptyOrBrokenSnapshotTextsLeaveTheLootAndGiveNoSkills) {
    auto run = std::make_shared<FakeRun>();
    run->Install(profile().links());
    // An empty text, a JSON null and a cut-off array all give no list, so Restore is told to leave
    // the loot alone.
    for (const char* loot : {"", "null", "[{\"ItemType\":"}) {
        SCOPED_TRACE(loot);
        DB_PlayerGameData::SetPrefString("USER_GAME_IS_PLAYING_ACHIVEITEM", loot);
        DB_PlayerGameData::SetPrefString("USER_GAME_IS_PLAYING_LEARN_SKILL", "");
        profile().LoadPlayingData(3, false);
        EXPECT_FALSE(run->lootRestored);
        EXPECT_TRUE(run->restored.learnedSkills.empty());
    }
    // An empty array is a valid list, unlike the texts above: the loot is restored, and restored
    // to nothing.
    DB_PlayerGameData::SetPrefString("USER_GAME_IS_PLAYING_ACHIVEITEM", "[]");
    profile().LoadPlayingData(3, false);
    EXPECT_TRUE(run->lootRestored);
    EXPECT_TRUE(run->restored.loot.empty());
}

TEST_F(ProfileTest, TheLoadRoutineWaitsForTheIdentityThenFillsTheProfile) {
    OS_Support::identity().GAME_SERVICE_LOGINED = false;
    profile().Init_Start();
    // The second call comes while the first still waits for the login. The single starter item
    // expected below shows that the two calls fill the inventory only once.
    profile().Init_Start();
    Frames(120);
    EXPECT_FALSE(DB_PlayerGameData::isInited());
    OS_Support::identity().GAME_SERVICE_LOGINED = true;
    Frames(60);
    EXPECT_TRUE(DB_PlayerGameData::isInited());
    EXPECT_TRUE(profile().isLoaded());
    // The fallback of -1 tells a value that was never stored from a real one.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("u1USER_COIN", -1), 200);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("u1USER_ACTIONPOINT", -1), 25);
    EXPECT_EQ(profile().listEquipment().size(), 1u);
    EXPECT_TRUE(profile().NewbieCheck());
    EXPECT_EQ(ui->count("Planet"), 0);  // a new player goes to the first tutorial
    EXPECT_EQ(ui->count("Init_Talent") >= 1, true);
}

TEST_F(ProfileTest, AttendanceIsOfferedOnceADayHasPassed) {
    // Marks the player as no longer new, so that loading leads to the planet screen and not to the
    // tutorial.
    EncryptedPlayerPrefs::SetInt("NEWBIE_STATE", 1);
    profile().setDailyAttendanceReward(3);
    int64_t now = profile().links().getTimeNowSec();
    // 86400 seconds are exactly one day, and the limit itself counts as passed. The second half
    // uses 86399, one second short, and expects no offer.
    profile().setDailyAttendanceRewardTimer(now - 86400);
    profile().Init_Start();
    Frames(30);
    EXPECT_EQ(ui->count("Attendance"), 1);
    EXPECT_EQ(ui->count("Planet"), 1);
    Restart();
    profile().setDailyAttendanceRewardTimer(profile().links().getTimeNowSec() - 86399);
    profile().Init_Start();
    Frames(30);
    EXPECT_EQ(ui->count("Attendance"), 0);
}

TEST_F(ProfileTest, FocusSnapshotRestoresWithinTheRunOnly) {
    auto& p = profile();
    // Loading is marked as done by hand, because losing focus before that saves no snapshot.
    ProfileState(p).isLoaded() = true;
    p.setCoin(500);
    p.setGem(12);
    p.OnApplicationFocus(false);
    p.setCoin(900);                // changed while away: memory gets the saved value back
    p.OnApplicationFocus(true);
    // Memory goes back to the 500 saved when focus was lost, while the store keeps the later 900:
    // the restore does not write the coin through.
    EXPECT_EQ(ProfileState(p).user_coin(), 500);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("u1USER_COIN", -1), 900);
    // The fallback is true, so this passes only if the flag was really written as false; a missing
    // key would fail.
    EXPECT_FALSE(DB_PlayerGameData::GetPrefBool("GameDataTemp", true));

    // A snapshot left by a run that was killed in the background is not restored next run.
    p.OnApplicationFocus(false);
    Restart();
    ProfileState(profile()).isLoaded() = true;
    profile().setCoin(1234);  // for example written by the cloud restore
    profile().OnApplicationFocus(true);
    EXPECT_EQ(profile().getCoin(), 1234);
    // The leftover snapshot is dropped as well as ignored, so a later return of focus cannot bring
    // the old 500 back.
    EXPECT_FALSE(DB_PlayerGameData::GetPrefBool("GameDataTemp", true));
}

TEST_F(ProfileTest, AnUnreadValueComesBackUnreadAndFocusBeforeLoadingDoesNothing) {
    auto& p = profile();
    p.OnApplicationFocus(false);
    EXPECT_FALSE(DB_PlayerGameData::GetPrefBool("GameDataTemp", false));
    ProfileState(p).isLoaded() = true;
    p.OnApplicationFocus(false);
    p.OnApplicationFocus(true);
    // The coin was never read before the snapshot, so memory holds the unread mark -1. It must
    // come back as that mark and not as a balance; the next getCoin then gives the starting 200.
    EXPECT_EQ(ProfileState(p).user_coin(), -1);
    EXPECT_EQ(p.getCoin(), 200);
}
