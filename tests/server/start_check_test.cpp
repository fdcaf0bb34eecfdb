// The login start check against the stand-in: a first login that receives the login key and a
// settings set, caches and applies it, and applies the cache again on a start without the
// network; the failure paths that still apply the cache and go on; the update question; and
// cached values that cannot be converted, which are skipped without stopping the check.
#include <gtest/gtest.h>

#include "device_fixture.h"
#include "tables/DB_Enemy.h"

namespace {

using devserver::Fault;
using Json = qx::net::Json;

// A designer's edit of the stand-in's set: a new version and values unlike the built-in ones.
Json EditedSettings(Json s) {
    s["gsv"] = "3";
    s["asavec"] = "12";
    s["cmsp"] = "0.9";
    s["aprs"] = "600";
    s["eg03"] = "77";
    s["gars"] = "2.5";
    s["cbd0002"] = "999";
    s["cdhb0002"] = "0.75";
    s["cst0010"] = "1";
    s["pt010u"] = "10.49";
    s["pt010k"] = "13,000";
    s["pt060j"] = "11,800";
    s["sha001c"] = "1500";
    s["bp_nd"] = "150";
    s["bp_et"] = "2024-04-01 00:00:00";
    s["npdi"] = "80";
    s["noticeOrder"] = "4";
    s["notice"] = "Season two is here";
    s["fct"] = "3";
    s["cro"] = "2/5";
    return s;
}

// What the edited set makes of the built-in values.
void ExpectEditedSettingsInForce() {
    EXPECT_EQ(HXConfig::AUTO_SAVE_COUNT, 12);
    EXPECT_FLOAT_EQ(HXConfig::STATS_CHARACTER_MOVING_SPEED, 0.9f);
    EXPECT_EQ(HXConfig::USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER, 600);
    EXPECT_EQ(DB_Enemy::EXP_GRADE()[2], 77);
    EXPECT_FLOAT_EQ(HXConfig::STAGE_PER_ATTACK_MONSTER, 2.5f);
    const DB_Chapter& chapters = *DB_Chapter::Ins();
    EXPECT_EQ(chapters.CHAPTER()[1].ballCrashFloorDamage(), 999);
    EXPECT_FLOAT_EQ(chapters.CHAPTER_DROP_ITEM_LIST()[1][10].itemDropRate, 0.75f);
    EXPECT_EQ(chapters.CHAPTER()[9].chapterStatus(), ChapterStatus::OPENABLE);
    EXPECT_EQ(chapters.CHAPTER()[10].chapterStatus(), ChapterStatus::DEVELOPING);
    EXPECT_EQ(TD::PRICE_10_USA(), "[b]$ 10.49[/b]");
    EXPECT_EQ(TD::GetPriceString(10), "[b]$ 10.49[/b]");  // dollars are displayed in English
    EXPECT_EQ(TD::PRICE_10_KOR(), "[b]13,000\xEC\x9B\x90[/b]");
    EXPECT_EQ(TD::PRICE_60_JPN(), "[b]11,800\xE5\x86\x86[/b]");
    EXPECT_EQ(TD::PRICE_70_USA(), "[b]$ 179.99[/b]");  // no remote tier
    EXPECT_EQ(HXConfig::GET_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE()[1], 1500);
    EXPECT_EQ(HXConfig::BATTLE_PASS_LEVEL_UP_MAX_EXP, 150);
    EXPECT_EQ(DB_PlayerGameData::Ins()->getBattlePassTimeRemaining(), 1711929600);
    EXPECT_EQ(HXConfig::CHAPTER_SHOP_EXCHANGE_GEM_PIECE_COUNT, 80);
    EXPECT_EQ(HXConfig::CROSS_MARKETING_INDEX, (std::vector<int>{2, 5}));
}

TEST_F(DeviceTest, AFirstLoginCachesTheSettingsAndAStartWithoutNetworkAppliesThemAgain) {
    StartServer();
    server->SetRemoteSettings(EditedSettings(server->remoteSettings()));
    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(true));
    EXPECT_TRUE(links->popups().empty());
    EXPECT_EQ(client().LK().size(), 32u);
    EXPECT_FALSE(client().IsCheckServerValidationFailed(false));
    EXPECT_EQ(profile().SERVER_REGISTERED(), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("GAME_SETTING_VERSION", 0), 3);
    ExpectEditedSettingsInForce();
    // Once per device: the notice of this number and the server's first control type.
    EXPECT_EQ(NoticeShown(), "Season two is here");
    EXPECT_EQ(profile().getUserMoveButtonType(), 2);
    ASSERT_EQ(links->crossMarketingKinds().size(), 1u);
    EXPECT_TRUE(links->crossMarketingKinds()[0] == 2 || links->crossMarketingKinds()[0] == 5);
    EXPECT_EQ(links->titleStartGames(), (std::vector<int>{2}));  // the title waited for this device

    // The designer changes values but not the version: a known device's login brings nothing new.
    Json same = server->remoteSettings();
    same["asavec"] = "99";
    same["noticeOrder"] = "5";
    same["fct"] = "1";
    server->SetRemoteSettings(same);
    Boot(playerOnA, FolderA());
    EXPECT_EQ(HXConfig::AUTO_SAVE_COUNT, 30);  // the built-in values are back at a start
    ASSERT_TRUE(StartCheck(false));
    ExpectEditedSettingsInForce();
    EXPECT_EQ(NoticeShown(), "");
    EXPECT_EQ(profile().getUserMoveButtonType(), 2);
    EXPECT_TRUE(links->titleStartGames().empty());  // the login hands over itself

    // No network: the check fails, and the cache is what applies.
    Offline();
    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(false));
    ExpectEditedSettingsInForce();
    EXPECT_TRUE(client().IsCheckServerValidationFailed(false));
    EXPECT_TRUE(client().LK().empty());
    ASSERT_EQ(links->toasts().size(), 1u);
    EXPECT_EQ(links->toasts()[0].text, T("MESSAGE_INTERNET_CONNECTION_ERROR"));
    ASSERT_EQ(links->popups().size(), 1u);  // the transport failure's own box
    EXPECT_EQ(links->popups()[0].message, T("MESSAGE_HOST_ERROR"));
}

// Without a server address (the game started offline) nothing goes out: the start check fails
// at once with its notice and no box, and the cached settings still apply. The server's clock
// stays unchecked, never disconnected, so an offline player still spends, claims and revives on
// the device's clock; only what needs the server's time itself refuses, with its own toast.
TEST_F(DeviceTest, WithoutAServerAddressNothingIsSentAndNoBoxStands) {
    StartServer();
    server->SetRemoteSettings(EditedSettings(server->remoteSettings()));
    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(true));  // an earlier start filled the settings cache
    const int checks = Handled("quellix_start_checker");

    HXServerAction::SetServerBaseUrl("");
    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(false));
    ExpectEditedSettingsInForce();
    EXPECT_TRUE(client().IsCheckServerValidationFailed(false));
    EXPECT_TRUE(links->popups().empty());
    ASSERT_EQ(links->toasts().size(), 1u);
    EXPECT_EQ(links->toasts()[0].text, T("MESSAGE_INTERNET_CONNECTION_ERROR"));

    client().server_time_check_doing();
    Settle(2);
    EXPECT_EQ(HXServerAction::TIME_SERVER_STATUS(), -1) << "unchecked, not disconnected";
    bool paid = false;
    client().server_time_check_doing([&] { paid = true; });
    Settle(5);
    EXPECT_FALSE(paid);
    ASSERT_EQ(links->toasts().size(), 2u);
    EXPECT_EQ(links->toasts()[1].text, T("NETWORK_ERROR_RETRY"));
    EXPECT_TRUE(links->popups().empty());
    EXPECT_EQ(Handled("quellix_start_checker"), checks);
    EXPECT_EQ(Handled("server_time_check.php"), 0);
    EXPECT_EQ(owned->FindIncludingInactive("HttpService"), nullptr) << "no request was made";
}

// Each way a start check can fail applies the cached settings, tells the player, leaves the
// login gate shut and still ends with the hand-over and the reminders.
TEST_F(DeviceTest, AFailedStartCheckAppliesTheCacheAndGoesOn) {
    struct Case {
        Fault fault;
        const char* boxText;    // the text id of the box, null for none
        const char* boxSuffix;  // what follows the text
    };
    const Case cases[] = {
        {Fault::Refuse, nullptr, "JUST TESTING\nERROR CODE : TEST"},
        {Fault::ServerFault, nullptr, ""},
        {Fault::NoMarker, "MESSAGE_NETWORK_UNKNOWN_ERROR", "CRY ERROR"},
        {Fault::Http500, "MESSAGE_INTERNAL_SERVER_ERROR", ""},
    };
    StartServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        devserver::Switches sw;
        sw.fault = c.fault;
        server->SetSwitches(sw);
        Boot(playerOnA, FolderA());
        EncryptedPlayerPrefs::SetInt("AUTO_SAVE_COUNT", 7);
        EncryptedPlayerPrefs::SetString("PRICE_TIER_005_USA", "[b]$ 5.25[/b]");
        ASSERT_TRUE(StartCheck(true));
        EXPECT_EQ(HXConfig::AUTO_SAVE_COUNT, 7);
        EXPECT_EQ(TD::GetPriceString(5), "[b]$ 5.25[/b]");
        EXPECT_TRUE(client().IsCheckServerValidationFailed(false));
        EXPECT_TRUE(client().LK().empty());
        EXPECT_EQ(profile().SERVER_REGISTERED(), 0);
        ASSERT_EQ(links->toasts().size(), 1u);
        EXPECT_EQ(links->toasts()[0].text, T("MESSAGE_INTERNET_CONNECTION_ERROR"));
        EXPECT_FLOAT_EQ(links->toasts()[0].seconds, 2.5f);
        const std::string box = (c.boxText ? T(c.boxText) : std::string()) + c.boxSuffix;
        if (box.empty()) {
            EXPECT_TRUE(links->popups().empty());
        } else {
            ASSERT_EQ(links->popups().size(), 1u);
            EXPECT_EQ(links->popups()[0].message, box);
        }
        EXPECT_EQ(links->titleStartGames(), (std::vector<int>{2}));
        EXPECT_EQ(links->notificationResets(), 1);
    }
}

TEST_F(DeviceTest, ANewerClientIsOfferedAndCancelLetsTheGameGoOn) {
    StartServer();
    devserver::Switches sw;
    sw.softUpdate = true;
    server->SetSwitches(sw);
    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(false));
    EXPECT_EQ(links->needClientUpdateShown(), 1);
    ASSERT_EQ(links->popups().size(), 1u);
    EXPECT_TRUE(links->popups()[0].withCancel);
    EXPECT_EQ(links->popups()[0].title, T("UPDATE_NEEDED"));
    EXPECT_EQ(links->popups()[0].message, T("UPDATE_GOTO_MARKET"));
    // The login succeeded all the same; only OK goes to the store and quits.
    EXPECT_FALSE(client().IsCheckServerValidationFailed(false));
    EXPECT_FALSE(links->quitRequested());
    links->PressOk();
    EXPECT_TRUE(links->quitRequested());
}

// Cached texts that do not convert would stop the application halfway: each is skipped, the
// value in force stays, and the start check finishes (the gate opens, the reminders reset).
TEST_F(DeviceTest, UnconvertibleCachedValuesAreSkippedAndTheStartCheckFinishes) {
    StartServer();
    Json s = server->remoteSettings();
    s["gsv"] = "2";
    s.erase("bp_et");            // cached as the empty text
    s["cro"] = "3//x";           // an empty piece and one that is no number
    s["normalChapterCnt"] = "15";  // more chapters than the table has
    s["cbd0011"] = "123";
    s["bp_nd"] = "0";            // a count per level that cannot divide
    server->SetRemoteSettings(s);
    Boot(playerOnA, FolderA());
    profile().setBattlePassTimeRemaining(86400);
    profile().setBattlePassKillCount(650);
    ASSERT_TRUE(StartCheck(true));
    EXPECT_FALSE(client().IsCheckServerValidationFailed(false));
    EXPECT_EQ(links->notificationResets(), 1);
    EXPECT_EQ(profile().getBattlePassTimeRemaining(), 86400);
    EXPECT_EQ(HXConfig::CROSS_MARKETING_INDEX, (std::vector<int>{3}));
    EXPECT_EQ(links->crossMarketingKinds(), (std::vector<int>{3}));
    EXPECT_EQ(DB_Chapter::Ins()->CHAPTER()[10].ballCrashFloorDamage(), 123);
    EXPECT_EQ(HXConfig::BATTLE_PASS_LEVEL_UP_MAX_EXP, 0);       // applied as it came
    EXPECT_EQ(profile().getBattlePassLevel(), 1 + 650 / 300);  // and divided by the built-in count

    // Nothing cached at all: the cross-promotion list is [0].
    EncryptedPlayerPrefs::DeleteKey("CROSS_MARKETING_INDEX");
    client().InitGameSettingVersion(false, nullptr);
    EXPECT_EQ(HXConfig::CROSS_MARKETING_INDEX, (std::vector<int>{0}));
}

}  // namespace
