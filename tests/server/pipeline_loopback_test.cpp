// The client against the stand-in server over loopback: requests end to end, every failure class
// reaching its box, the gates, the digest check and the server clock.
#include <gtest/gtest.h>

#include <ctime>

#include "server_fixture.h"

namespace {

using devserver::Fault;

TEST_F(ServerTest, StartCheckIssuesLoginKeyAndLaterActionsNeedIt) {
    StartServer();
    auto login = Login("1");
    ASSERT_EQ(login.result, HXServerAction::RESULT_SUCCESS);
    EXPECT_EQ(ServerWire::ReadText(login.answer(), "lk").size(), 32u);
    EXPECT_EQ(ServerWire::ReadText(login.answer(), "save"), "0");  // nothing stored yet
    EXPECT_TRUE(host->popups().empty());

    auto counted = Send("quellix_start_playing_counter");
    EXPECT_EQ(counted.result, HXServerAction::RESULT_SUCCESS);
    EXPECT_EQ(server->CounterCount("quellix_start_playing_counter"), 1);

    // A stale key is refused, and the refusal box names the code.
    client().setLoginKey("0123456789abcdef0123456789abcdef");
    auto stale = Send("quellix_start_playing_counter");
    EXPECT_EQ(stale.result, HXServerAction::RESULT_REFUSED);
    client().showErrorLog(stale.data);
    ASSERT_EQ(host->popups().size(), 1u);
    EXPECT_EQ(host->popups()[0].title, T("TITLE_ERROR"));
    EXPECT_EQ(host->popups()[0].message, "quellix_login_key_expired\nERROR CODE : quellix_login_key_expired");
    EXPECT_EQ(server->CounterCount("quellix_start_playing_counter"), 1);
}

TEST_F(ServerTest, CloudSaveComesBackInTheNextFirstLogin) {
    StartServer();
    ASSERT_EQ(Login().result, HXServerAction::RESULT_SUCCESS);
    auto saved = Send("quellix_cloud_save", {{"nickname", "Nova"}, {"level", "7"}, {"exp", "3000000000"}});
    ASSERT_EQ(saved.result, HXServerAction::RESULT_SUCCESS);

    auto again = Login("1");
    ASSERT_EQ(again.result, HXServerAction::RESULT_SUCCESS);
    const auto& a = again.answer();
    EXPECT_EQ(ServerWire::ReadText(a, "save"), "1");
    EXPECT_EQ(ServerWire::ReadText(a, "uid"), "guest-0001");
    EXPECT_EQ(ServerWire::ReadText(a, "nickname"), "Nova");
    EXPECT_EQ(ServerWire::ReadLong(a, "exp"), 3000000000LL);
    // Not a first login: no snapshot.
    EXPECT_EQ(ServerWire::ReadText(Login("0").answer(), "save"), "0");
}

// Found by fuzzing: saved members were merged over the answer's own.
TEST_F(ServerTest, SavedMembersNamedLikeTheAnswersOwnDoNotOverrideThem) {
    StartServer();
    ASSERT_EQ(Login().result, HXServerAction::RESULT_SUCCESS);
    ASSERT_EQ(Send("quellix_cloud_save", {{"RESULT", "0"}, {"save", "x"}, {"nup", "9"}, {"nickname", "Nova"}}).result,
              HXServerAction::RESULT_SUCCESS);
    auto restored = Login("1");
    ASSERT_EQ(restored.result, HXServerAction::RESULT_SUCCESS);
    EXPECT_EQ(ServerWire::ReadText(restored.answer(), "save"), "1");
    EXPECT_EQ(ServerWire::ReadText(restored.answer(), "nup"), "0");
    EXPECT_EQ(ServerWire::ReadText(restored.answer(), "nickname"), "Nova");
    EXPECT_EQ(ServerWire::ReadText(restored.answer(), "lk"), client().LK());
}

// A whole profile is far larger than a few members: hundreds of kilobytes must make the trip
// both ways, and a form over the server's 1 MiB is still refused without touching the store.
TEST_F(ServerTest, LargeCloudSaveComesBackWholeAndAnOversizedOneIsRefused) {
    StartServer();
    ASSERT_EQ(Login().result, HXServerAction::RESULT_SUCCESS);
    auto profile = [](int members, char fill) {
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 0; i < members; ++i)
            out.emplace_back("item_" + std::to_string(i), std::string(480, fill) + std::to_string(i));
        return out;
    };
    const auto large = profile(300, 'a');  // about 150 KB of JSON, a form of about 210 KB
    ASSERT_EQ(Send("quellix_cloud_save", large).result, HXServerAction::RESULT_SUCCESS);

    auto restored = Login("1");
    ASSERT_EQ(restored.result, HXServerAction::RESULT_SUCCESS);
    EXPECT_EQ(ServerWire::ReadText(restored.answer(), "save"), "1");
    for (const auto& [key, value] : large) ASSERT_EQ(ServerWire::ReadText(restored.answer(), key), value) << key;

    const int saves = server->Handled("quellix_cloud_save");
    EXPECT_NE(Send("quellix_cloud_save", profile(1600, 'b')).result, HXServerAction::RESULT_SUCCESS);
    EXPECT_EQ(server->Handled("quellix_cloud_save"), saves);  // refused before it was read
    EXPECT_EQ(ServerWire::ReadText(Login("1").answer(), "item_299"), large[299].second);
}

TEST_F(ServerTest, RemoteSettingsTravelOnlyWhenTheVersionDiffers) {
    StartServer();
    auto first = Login();
    ASSERT_EQ(first.result, HXServerAction::RESULT_SUCCESS);
    const int version = ServerWire::ReadInt(server->remoteSettings(), "gsv");
    EXPECT_EQ(version, 1000 + devserver::SeasonAt(static_cast<int64_t>(std::time(nullptr))).number)
        << "version 1 in the season of the stand-in's clock";
    EXPECT_EQ(ServerWire::ReadInt(first.answer(), "gsv"), version);
    EXPECT_EQ(ServerWire::ReadInt(first.answer(), "normalChapterCnt"), 11);
    EXPECT_EQ(ServerWire::ReadText(first.answer(), "cst0001"), "1");
    EXPECT_EQ(ServerWire::ReadInt(first.answer(), "bp_nd"), 300);

    EncryptedPlayerPrefs::SetInt("GAME_SETTING_VERSION", version);
    auto same = Login();
    EXPECT_FALSE(same.answer().contains("gsv"));
    EXPECT_FALSE(same.answer().contains("normalChapterCnt"));
}

TEST_F(ServerTest, TalentRankingAndSupplyAnswers) {
    StartServer();
    server->SetClock([] { return 1709294400LL; });
    ASSERT_EQ(Login().result, HXServerAction::RESULT_SUCCESS);
    auto t5 = Send("quellix_talent_check", {{"tl", "5"}});
    EXPECT_EQ(t5.result, HXServerAction::RESULT_SUCCESS);
    EXPECT_EQ(ServerWire::ReadLong(t5.answer(), "st"), 1709294400LL);
    EXPECT_EQ(Send("quellix_talent_check", {{"tl", "7"}}).result, HXServerAction::RESULT_REFUSED);
    EXPECT_EQ(Send("quellix_talent_check", {{"tl", "6"}}).result, HXServerAction::RESULT_SUCCESS);

    auto rank = Send("quellix_ranking_get", {{"rt", "1"}, {"sc", "420"}, {"nr", "1"}});
    EXPECT_EQ(ServerWire::ReadInt(rank.answer(), "ro"), 1);
    EXPECT_EQ(ServerWire::ReadLong(Send("quellix_supply_get").answer(), "st"), 1709294400LL);
}

TEST_F(ServerTest, WrongDigestIsRefusedWithTheValidationCode) {
    StartServer();
    client().setDigestSalt("not-the-salt");
    auto reply = Send("quellix_start_checker", {{"firstLogin", "0"}});
    EXPECT_EQ(reply.result, HXServerAction::RESULT_REFUSED);
    client().showErrorLog(reply.data);
    ASSERT_EQ(host->popups().size(), 1u);
    EXPECT_EQ(host->popups()[0].title, T("SERVER"));
    EXPECT_EQ(host->popups()[0].message, T("ERROR_VALIDATION_ERROR") + "\n" + T("ERROR_VALIDATION_ERROR_GOTO_STORE"));
}

// Every way the server can misbehave lands in its class and box.
TEST_F(ServerTest, EachFailureClassReachesItsBox) {
    qx::Settings::Current().Set("server.request_timeout_ms", "400");
    StartServer();
    struct Case {
        Fault fault;
        int result;
        std::string box;  // expected message; empty: no box at all
    };
    const std::vector<Case> cases = {
        {Fault::Refuse, HXServerAction::RESULT_REFUSED, ""},
        {Fault::ServerFault, HXServerAction::RESULT_HANDLED, ""},
        {Fault::Http500, HXServerAction::RESULT_HANDLED, T("MESSAGE_INTERNAL_SERVER_ERROR")},
        {Fault::Maintenance, HXServerAction::RESULT_HANDLED,
         T("SERVER_MAINTAINANCE") + "\n" + T("SERVER_MAINTAINANCE_PLAYABLE") + "\n" +
             T("SERVER_MAINTAINANCE_REST_OF_TIME") + " \u25CF 01:02:05s"},
        {Fault::UpdateDemand, HXServerAction::RESULT_HANDLED, T("UPDATE_GOTO_MARKET")},
        {Fault::NoMarker, HXServerAction::RESULT_HANDLED, T("MESSAGE_NETWORK_UNKNOWN_ERROR") + "CRY ERROR"},
        {Fault::GarbageCipher, HXServerAction::RESULT_HANDLED, T("MESSAGE_NETWORK_UNKNOWN_ERROR") + "CRY ERROR"},
        {Fault::Drop, HXServerAction::RESULT_HANDLED, T("MESSAGE_SERVER_CONNECTION_FAIL")},
        {Fault::Stall, HXServerAction::RESULT_HANDLED, T("MESSAGE_INTERNAL_SERVER_ERROR_WITH_LOG") + "quellix_action"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        devserver::Switches sw;
        sw.fault = c.fault;
        server->SetSwitches(sw);
        host->ClearPopups();
        auto reply = Send("quellix_start_checker", {{"firstLogin", "0"}});
        EXPECT_EQ(reply.result, c.result);
        if (c.box.empty()) {
            EXPECT_TRUE(host->popups().empty());
        } else {
            ASSERT_EQ(host->popups().size(), 1u);
            EXPECT_EQ(host->popups()[0].message, c.box);
        }
    }
    // The failure marker: no row names it, so the whole text is shown.
    devserver::Switches marker;
    marker.fault = Fault::FailureMarker;
    server->SetSwitches(marker);
    host->ClearPopups();
    EXPECT_EQ(Send("quellix_start_checker").result, HXServerAction::RESULT_HANDLED);
    ASSERT_EQ(host->popups().size(), 1u);
    EXPECT_EQ(host->popups()[0].message,
              T("MESSAGE_NETWORK_UNKNOWN_ERROR") + "Warning: " + std::string(ServerWire::kFailureMarker) + " in db.php");
}

TEST_F(ServerTest, UpdateBoxOpensTheStoreAndQuits) {
    StartServer();
    devserver::Switches sw;
    sw.fault = Fault::UpdateDemand;
    server->SetSwitches(sw);
    Send("quellix_start_checker");
    ASSERT_EQ(host->popups().size(), 1u);
    EXPECT_EQ(host->popups()[0].title, T("UPDATE_NEEDED"));
    ASSERT_TRUE(host->PressOk());
    auto* opener = dynamic_cast<qx::RecordingUrlOpener*>(qx::Platform::Of(scene).urls.get());
    ASSERT_NE(opener, nullptr);
    ASSERT_EQ(opener->opened().size(), 1u);
    EXPECT_EQ(opener->opened()[0], qx::Settings::Current().GetString("url.store.android"));
    EXPECT_TRUE(host->quitRequested());
}

TEST_F(ServerTest, ServerDownShowsTheHostBoxWithTheCommunityLink) {
    StartServer();
    server->Stop();
    EXPECT_EQ(Send("quellix_start_checker").result, HXServerAction::RESULT_HANDLED);
    ASSERT_EQ(host->popups().size(), 1u);
    EXPECT_EQ(host->popups()[0].message, T("MESSAGE_HOST_ERROR"));
    ASSERT_TRUE(host->PressOk());
    auto* opener = dynamic_cast<qx::RecordingUrlOpener*>(qx::Platform::Of(scene).urls.get());
    ASSERT_EQ(opener->opened().size(), 1u);
    EXPECT_EQ(opener->opened()[0], OS_Support::URL_CAFE());
}

TEST_F(ServerTest, LoginGateRefusesUntilAStartCheckSucceeds) {
    StartServer();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(client().IsCheckServerValidationFailed(true));
    EXPECT_EQ(host->popups().size(), 3u);  // at most three boxes a run
    EXPECT_EQ(host->popups()[0].message, T("SERVER_CHECK_VALIDATION_FAILED"));

    // A failed start check keeps the gate shut.
    devserver::Switches sw;
    sw.fault = Fault::ServerFault;
    server->SetSwitches(sw);
    EXPECT_EQ(Login().result, HXServerAction::RESULT_HANDLED);
    EXPECT_TRUE(client().IsCheckServerValidationFailed(false));

    server->SetSwitches({});
    ASSERT_EQ(Login().result, HXServerAction::RESULT_SUCCESS);
    EXPECT_FALSE(client().IsCheckServerValidationFailed(true));
    EXPECT_EQ(host->popups().size(), 3u);
}

TEST_F(ServerTest, BusyGateHoldsUntilTheRequestEndsAndThenAMoment) {
    StartServer();
    auto& c = client();
    EXPECT_TRUE(c.IsConnection());  // never logged in: refused
    c.MarkLoggedIn();
    EXPECT_FALSE(c.IsConnection());
    EXPECT_TRUE(host->progressShown());
    EXPECT_EQ(host->touchBlocks().size(), 1u);

    EXPECT_TRUE(c.IsConnection());  // still busy
    ASSERT_EQ(host->toasts().size(), 1u);
    EXPECT_EQ(host->toasts()[0].text, T("SERVER_DOING_BEFORE_ACTION_WAIT_PLEASE"));
    for (int i = 0; i < 60; ++i) scene.Step();
    EXPECT_TRUE(c.IsConnection());  // a second on, the request has not ended

    Send("quellix_start_checker");  // the answer ends the request
    EXPECT_FALSE(host->progressShown());
    for (int i = 0; i < 20; ++i) scene.Step();  // past the 0.3 s release
    EXPECT_FALSE(c.IsConnection());
}

TEST_F(ServerTest, BusyGateGivesUpAfterThirtySeconds) {
    auto& c = client();
    c.MarkLoggedIn();
    EXPECT_FALSE(c.IsConnection());
    for (int i = 0; i < 60 * 31; ++i) scene.Step();
    ASSERT_EQ(host->popups().size(), 1u);
    EXPECT_EQ(host->popups()[0].message, T("MESSAGE_SERVER_PROCESS_ERROR"));
    EXPECT_FALSE(c.IsConnection());
}

TEST_F(ServerTest, ServerClockConnectsAndSetsTheOffset) {
    StartServer();
    server->SetClock([] { return ServerWire::ParseDateTime("2024-03-01 12:00:00").value(); });
    qx::Platform::Of(scene).wallClock = std::make_shared<qx::FakeWallClock>(1700000000.0, 3600);
    int continued = 0;
    client().server_time_check_doing([&] { ++continued; });
    EXPECT_EQ(HXServerAction::TIME_SERVER_STATUS(), -1);
    ASSERT_TRUE(PumpUntil([] { return HXServerAction::TIME_SERVER_STATUS() != -1; }));
    EXPECT_EQ(HXServerAction::TIME_SERVER_STATUS(), HXConfig::SERVER_TIME_CONNECTED);
    EXPECT_EQ(HXServerAction::GetIUnternetServerDays(), 19783);
    EXPECT_DOUBLE_EQ(HXServerAction::GetInternetServerTimeSec(), 19783.0 * 86400 + 43200);
    EXPECT_EQ(host->TimeNowSec(), 19783LL * 86400 + 43200);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(host->leftButtonRebuilds(), 1);
}

TEST_F(ServerTest, ServerClockDisconnectsWhenDownOrStalledAndThenRefusesContinuations) {
    qx::Settings::Current().Set("server.request_timeout_ms", "300");
    StartServer();
    devserver::Switches stall;
    stall.fault = Fault::Stall;
    stall.stallMs = 3000;
    server->SetSwitches(stall);
    int continued = 0;
    client().server_time_check_doing([&] { ++continued; });
    ASSERT_TRUE(PumpUntil([] { return HXServerAction::TIME_SERVER_STATUS() != -1; }));
    EXPECT_EQ(HXServerAction::TIME_SERVER_STATUS(), HXConfig::SERVER_TIME_DISCONNECTED);
    EXPECT_EQ(HXServerAction::GetIUnternetServerDays(), HXServerAction::kDaysBeforeAnyFetch);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(host->leftButtonRebuilds(), 1);

    // While disconnected a check with a continuation only shows the toast.
    const int asked = server->Handled("server_time_check.php");
    client().server_time_check_doing([&] { ++continued; });
    for (int i = 0; i < 10; ++i) scene.Step();
    EXPECT_EQ(server->Handled("server_time_check.php"), asked);
    ASSERT_EQ(host->toasts().size(), 1u);
    EXPECT_EQ(host->toasts()[0].text, T("NETWORK_ERROR_RETRY"));
    EXPECT_FLOAT_EQ(host->toasts()[0].seconds, 3.0f);

    // The plain check (the profile's start) still goes out; with the server gone it fails again.
    server->Stop();
    client().server_time_check_doing();
    EXPECT_EQ(HXServerAction::TIME_SERVER_STATUS(), -1);
    ASSERT_TRUE(PumpUntil([] { return HXServerAction::TIME_SERVER_STATUS() != -1; }));
    EXPECT_EQ(HXServerAction::TIME_SERVER_STATUS(), HXConfig::SERVER_TIME_DISCONNECTED);
    EXPECT_EQ(continued, 0);
}

TEST_F(ServerTest, ServerClockRejectsAnAnswerThatIsNoDate) {
    StartServer();
    devserver::Switches sw;
    sw.fault = Fault::NoMarker;  // the time script answers "no time here"
    server->SetSwitches(sw);
    client().server_time_check_doing();
    ASSERT_TRUE(PumpUntil([] { return HXServerAction::TIME_SERVER_STATUS() != -1; }));
    EXPECT_EQ(HXServerAction::TIME_SERVER_STATUS(), HXConfig::SERVER_TIME_DISCONNECTED);
    EXPECT_TRUE(host->popups().empty());  // the clock fails silently
}

}  // namespace
