// The profile's stored values: lazy first read, write-through, survival across a restart,
// the per-player keys and the delete that waits for the next write.
#include <functional>

#include "profile_fixture.h"
#include "profile_test_access.h"

namespace {

// One row of the value table. The accessors turn every value into text, so a single loop can check
// ints, 64-bit timers and bools alike. Expected and fresh must differ, or a lost write would pass
// as a good one.
struct ValueCase {
    const char* name;
    std::string key;                                    // key text under the user id
    std::function<void(DB_PlayerGameData&)> write;      // sets a non-default value
    std::function<std::string(DB_PlayerGameData&)> read;  // reads it back as text
    std::string expected;
    std::string fresh;  // what a new profile reads
};

// The rows share one profile and are all written before the restart, so a setter that disturbed
// another row's value would show in the second pass. 5,000,000,000 and 3,000,000,000 lie above the
// signed 32-bit limit of 2,147,483,647 and would come back changed if cut to an int. The kill
// count is read through the level derived from it: 899 kills give level 3, none give level 1.
std::vector<ValueCase> Cases() {
    using P = DB_PlayerGameData;
    return {
        {"int balance", "USER_COIN", [](P& p) { p.setCoin(777); }, [](P& p) { return std::to_string(p.getCoin()); }, "777", "200"},
        {"int counter", "USER_GAME_PLAY_COUNT", [](P& p) { p.plusUserGamePlayCount(3); },
         [](P& p) { return std::to_string(p.getUserGamePlayCount()); }, "3", "0"},
        {"long timer", "USER_GACHA_BOX_SUPPLY_FREE", [](P& p) { p.setSupplyTimer(5'000'000'000LL); },
         [](P& p) { return std::to_string(p.getSupplyTimer()); }, "5000000000", "-1"},
        {"long experience past 32 bits", "USER_EXP", [](P& p) { p.USER_EXP(3'000'000'000LL); },
         [](P& p) { return std::to_string(p.USER_EXP()); }, "3000000000", "0"},
        {"bool read-through", "USER_GAME_SETTING_VIBRATION", [](P& p) { p.setUserGameSettingVibration(false); },
         [](P& p) { return std::string(p.getUserGameSettingVibration() ? "true" : "false"); }, "false", "true"},
        {"season value stored at first read", "BATTLE_PASS_KILL_COUNT", [](P& p) { p.plusBattlePassKillCount(899); },
         [](P& p) { return std::to_string(p.getBattlePassLevel()); }, "3", "1"},
        {"server flag", "SERVER_REGISTERED", [](P& p) { p.SERVER_REGISTERED(1); },
         [](P& p) { return std::to_string(p.SERVER_REGISTERED()); }, "1", "0"},
    };
}

}  // namespace

TEST_F(ProfileTest, EveryValueTypeReadsItsDefaultWritesThroughAndSurvivesARestart) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The default has to be read before the write, since afterwards the getter returns the
        // written value.
        EXPECT_EQ(c.read(profile()), c.fresh);
        c.write(profile());
        // Written through: a second connection to the file already sees it, before any frame end.
        auto peek = PeekFile();
        // Only the key's presence is checked here. That the file holds the right value is proved
        // after the restart, when the getters can no longer answer from memory.
        EXPECT_TRUE(peek->encrypted().HasKey("u1" + c.key));
        EXPECT_EQ(c.read(profile()), c.expected);
    }
    Restart();
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(profile()), c.expected);
    }
}

TEST_F(ProfileTest, VolumesLiveInThePlainStoreUnderBareKeys) {
    EXPECT_FLOAT_EQ(profile().getUserGameSettingMasterVolume(), 1.0f);
    profile().setUserGameSettingMasterVolume(0.5f);
    // The key text, spelling included, is the stored format: changing it would leave volumes that
    // are already saved unread.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("USER_GAME_SETTING_MASTER_VOULUME", -1), 0.5f);
    EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("u1USER_GAME_SETTING_MASTER_VOULUME"));
    Restart();
    EXPECT_FLOAT_EQ(profile().getUserGameSettingMasterVolume(), 0.5f);
}

TEST_F(ProfileTest, KeysBeginWithNullBeforeTheLoginAndTheTalentTotalUsesTheBareId) {
    OS_Support::identity().UID = "";
    profile().setGem(5);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("nullUSER_GEM", -1), 5);
    // The id is looked up at each write, so changing it here moves the next setter to another
    // player's key without a restart. The talent total has no suffix after the id, which makes the
    // id itself its whole key.
    OS_Support::identity().UID = "abc";
    profile().setUserTalentTotalLevel(4);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("abc", -1), 4);
}

TEST_F(ProfileTest, BalancesAreNeverBoundedAndAStoredMarkIsReadAgain) {
    profile().subCoin(500);
    // A new profile holds 200 coins, so taking 500 gives 200 - 500 = -300, and the label is sent
    // the same negative number.
    EXPECT_EQ(profile().getCoin(), -300);
    EXPECT_EQ(ui->topBar.back(), std::make_pair(int(ProfileLinks::MAIN_USER_COIN), -300));
    profile().setGem(-1);
    // -1 is also the mark of a field not yet read, so a getter that finds it goes back to the
    // store. That is how the 9 written below reaches the caller without a setter.
    ProfileState(profile()).user_gem() = -1;
    EncryptedPlayerPrefs::SetInt("u1USER_GEM", 9);  // another writer changed it behind the field
    EXPECT_EQ(profile().getGem(), 9);
}

TEST_F(ProfileTest, GemPiecesRefreshTheGemLabelWithTheGemBalance) {
    profile().setGem(40);
    ui->calls.clear();
    profile().setGemPiece(7);
    // The label shows the gem balance of 40, not the 7 pieces just set.
    EXPECT_EQ(ui->topBar.back(), std::make_pair(int(ProfileLinks::MAIN_USER_GEM), 40));
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"UserDataInit", "EtcPiece", "Piece_LC"}));
}

TEST_F(ProfileTest, DeleteWaitsForTheNextWriteToReachTheFile) {
    profile().setCoin(50);
    profile().DeletePref("USER_COIN");
    EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("u1USER_COIN"));
    // PeekFile() flushes the writer first, so the key is still in the file because the delete was
    // not handed over, not because the writer is slow.
    EXPECT_TRUE(PeekFile()->encrypted().HasKey("u1USER_COIN"));  // a kill now would keep it
    // This write concerns another key; it is what takes the pending coin delete to the file.
    profile().setGem(1);
    EXPECT_FALSE(PeekFile()->encrypted().HasKey("u1USER_COIN"));
}

TEST_F(ProfileTest, SetPrefStringReturnsItsText) { EXPECT_EQ(DB_PlayerGameData::SetPrefString("X", "text"), "text"); }

TEST_F(ProfileTest, FirstReadsAndDerivedShopValues) {
    auto& p = profile();
    EXPECT_EQ(p.getAdFree(), 0);
    EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("u1AD_FREE_STATUS"));  // the default is stored
    EXPECT_FALSE(p.isFirstCashItemBuy());
    auto counts = p.getBuyDiamondCount();
    EXPECT_EQ(*counts, std::vector<int>(6, 0));
    // One purchase in one of the six slots is enough to turn isFirstCashItemBuy() true; with all
    // six at zero it is false. The profile keeps this same shared array, so a later change made
    // through the caller's pointer is seen by the profile too.
    auto mine = std::make_shared<std::vector<int>>(std::vector<int>{0, 0, 1, 0, 0, 0});
    p.setBuyDiamondCount(mine);
    EXPECT_EQ(p.getBuyDiamondCount(), mine);  // the caller's array is kept
    EXPECT_TRUE(p.isFirstCashItemBuy());
    EXPECT_EQ(p.getTutorialRewardCount(), 10);
    p.setTutorialRewardCount(3);
    ProfileState(p).tutorialRewardCount() = -1;
    EXPECT_EQ(p.getTutorialRewardCount(), 10);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("u1USER_TUTORIAL_REWARD_COUNT", -1), 3);
}

TEST_F(ProfileTest, ActionPointsStartRecoveryWhenFallingBelowTheMaximum) {
    auto& p = profile();
    // The exact match at the end needs the clock to stand still between this read and the last
    // spend.
    int64_t now = p.links().getTimeNowSec();
    EXPECT_EQ(p.getActionPoint(), 25);
    EXPECT_EQ(p.getActionPointRecoveryTime(), -1);
    // 25 - 5 = 20 starts no timer, while the next point down, 19, does. The stored time is the
    // moment recovery is due, 720 seconds after the spend, and -1 means no recovery is running.
    p.subActionPoint(5);
    EXPECT_EQ(p.getActionPointRecoveryTime(), -1);
    p.subActionPoint(1);
    EXPECT_EQ(p.getActionPoint(), 19);
    EXPECT_EQ(p.getActionPointRecoveryTime(), now + 720);
}

TEST_F(ProfileTest, ANewServerDayResetsTheDailyCountersOnFirstRead) {
    EXPECT_EQ(profile().getDailyPakageSupply(), 1);  // no server time yet: no reset
    Restart();
    // The server time must be set before the first getter runs, because that read decides on the
    // reset. The value is one hour into day 19700; whole days are kept, so 3600 seconds drop out
    // and 19700 is stored. The restart clears the counter read above from memory.
    HXServerAction::serverState().setServerDateTime(19700LL * 86400 + 3600);
    EXPECT_EQ(profile().getDailyPakageGrowth(), 0);
    EXPECT_EQ(profile().getResurrectionFreeCount(), 1);
    EXPECT_EQ(profile().getActionpointAdsRemainingCount(), 4);
    EXPECT_EQ(EncryptedPlayerPrefs::GetLong("u1USER_DAILY_REWARD_TIME", 0), 19700);
}

TEST_F(ProfileTest, SeasonPassStartsOverWhenTheServerAnnouncesANewSeason) {
    profile().setBattlePassSeasonNo(2);
    profile().setBattlePassBuy(1);
    profile().setBattlePassKillCount(40);
    Restart();
    // Set after the restart and before the first read, which finds stored season 2 against
    // announced season 3 and clears the purchase and the kills. The setting outlives a restart;
    // the fixture puts it back to its default when the test ends.
    HXConfig::BATTLE_PASS_SEASON_INIT = 3;
    EXPECT_EQ(profile().getBattlePassSeasonNo(), 3);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("u1BATTLE_PASS_SEASON", 0), 3);
    EXPECT_EQ(profile().getBattlePassBuy(), 0);
    EXPECT_EQ(profile().getBattlePassKillCount(), 0);
}

TEST_F(ProfileTest, ABatchOfWritesReachesTheFileWholeWhenItEnds) {
    {
        // The batch lasts as long as this object, so it needs a name: an unnamed temporary would
        // be destroyed at the end of its own statement and hold nothing back.
        const DB_PlayerGameData::WriteBatch outer;
        DB_PlayerGameData::SetPrefInt("USER_GAME_IS_PLAYING_STAGE", 6);
        {
            // Batches nest. The end of this one releases nothing while the outer one is open, so
            // its key is missing from the file below as well.
            const DB_PlayerGameData::WriteBatch inner;
            DB_PlayerGameData::SetPrefBool("USER_GAME_IS_PLAYING", true);
        }
        EXPECT_EQ(DB_PlayerGameData::GetPrefInt("USER_GAME_IS_PLAYING_STAGE", 0), 6);  // read back at once
        auto peek = PeekFile();
        EXPECT_FALSE(peek->encrypted().HasKey("u1USER_GAME_IS_PLAYING_STAGE")) << "held until the outer batch ends";
        EXPECT_FALSE(peek->encrypted().HasKey("u1USER_GAME_IS_PLAYING"));
    }
    auto peek = PeekFile();
    EXPECT_TRUE(peek->encrypted().HasKey("u1USER_GAME_IS_PLAYING_STAGE"));
    EXPECT_TRUE(peek->encrypted().HasKey("u1USER_GAME_IS_PLAYING"));
    // Past the batch, a write reaches the file at once again.
    DB_PlayerGameData::SetPrefInt("USER_GAME_IS_PLAYING_SELECT_CHAPTER", 2);
    EXPECT_TRUE(PeekFile()->encrypted().HasKey("u1USER_GAME_IS_PLAYING_SELECT_CHAPTER"));
}
