// The login: identity on a first start and on a known device, the guest fallback, one start
// check and one title hand-over per run, the login event once analytics is ready, and the
// refusal of unusable identities. Then the game service's other operations: sign-out, the
// achievement walks, the score, the screens, the install link and the id token.
#include <set>

#include "core/HXAnalytics.h"
#include "core/OS_Login.h"
#include "engine/crypto/base64.h"
#include "engine/log.h"
#include "services2_fixture.h"

class LoginTest : public Services2Test {
protected:
    void Login(int kind, double seconds = 3.0) {
        OS_Login* login = OS_Login::Ins();
        login->StartRoutine(login->StartLoginInit(kind));
        Seconds(seconds);
    }
    const OS_Support::Identity& id() { return OS_Support::identity(); }
};

TEST_F(LoginTest, FirstStartSignedInTakesServiceIdentityAndWaitsForStartCheck) {
    signIn->answerSuccess = true;
    Login(1);
    EXPECT_EQ(id().UID, deviceId);
    EXPECT_EQ(id().UID_GPGS, "service-player");
    EXPECT_EQ(id().GPGS_NICKNAME, "Player");
    EXPECT_TRUE(id().GAME_SERVICE_LOGINED);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("UID_GPGS_NEW", 0), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("UID"), deviceId);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("UID_GPGS"), "service-player");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("GPGS_NICKANME_CURRENT"), "Player");
    // A new device: the start check is told so and the title waits for it (no StartGame here).
    EXPECT_EQ(links->calls, (std::vector<std::string>{"StartChecker(1)"}));
}

TEST_F(LoginTest, FirstStartDeclinedIsGuestAndKnownDeviceKeepsIt) {
    Login(1);
    EXPECT_EQ(id().UID, deviceId);
    EXPECT_EQ(id().GPGS_NICKNAME, "GUEST");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("UID_GPGS", "absent"), "null");
    EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("UID_GPGS_NEW"));
    ASSERT_TRUE(EncryptedPlayerPrefs::Save());

    // The next start signs in to the game service, yet the guest identity stays.
    Restart();
    deviceId = "ffffffffffffffffffffffffffffffff";
    signIn->answerSuccess = true;
    Login(1);
    EXPECT_EQ(id().UID, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(id().UID_GPGS, "null");
    EXPECT_EQ(id().GPGS_NICKNAME, "GUEST");
    EXPECT_EQ(links->calls, (std::vector<std::string>{"StartChecker(0)", "StartGame(1)"}));
}

TEST_F(LoginTest, KnownDeviceWithServiceIdGoesOnAtOnceAndIgnoresLateAnswer) {
    EncryptedPlayerPrefs::SetString("UID", "stored-user");
    EncryptedPlayerPrefs::SetString("UID_GPGS", "stored-gpgs");
    signIn->holdAnswers = true;
    signIn->answerSuccess = true;
    Login(2);
    EXPECT_EQ(id().UID, "stored-user");
    EXPECT_EQ(id().UID_GPGS, "stored-gpgs");
    EXPECT_EQ(id().GPGS_NICKNAME, "");  // no stored name: empty, and stored so
    EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("GPGS_NICKANME_CURRENT"));
    signIn->Deliver();
    Frames(5);
    EXPECT_EQ(links->calls, (std::vector<std::string>{"StartChecker(0)", "StartGame(1)"}));
    EXPECT_EQ(OS_Login::Ins()->resolutions(), 1);
}

TEST_F(LoginTest, FailingSetUpFallsBackToGuestOnceAndRetriesWithinBound) {
    signIn->setUpFailures = 3;
    signIn->answerSuccess = true;
    Login(1, 10.0);
    OS_Login* login = OS_Login::Ins();
    EXPECT_EQ(signIn->setUps, 4);  // three failures, then a set-up that works
    EXPECT_GE(login->resolutions(), 2);
    EXPECT_EQ(id().GPGS_NICKNAME, "GUEST");  // the first resolution made the device known
    EXPECT_EQ(links->count("StartChecker(1)"), 1);
    EXPECT_EQ(links->count("StartChecker(0)"), 0);
    EXPECT_EQ(links->count("StartGame(1)"), 0);

    // A set-up that never works is given up after the bound, still with one hand-over (the
    // device is known now, so the title goes on at once).
    Restart();
    signIn->setUpFailures = 1000;
    Login(1, 30.0);
    EXPECT_EQ(signIn->setUps, OS_Login::kSetUpRetries + 1);
    EXPECT_EQ(links->calls, (std::vector<std::string>{"StartChecker(0)", "StartGame(1)"}));
}

TEST_F(LoginTest, SignInRequestThatCannotBeMadeGivesGuest) {
    signIn->requestFails = true;
    Login(1);
    EXPECT_EQ(id().GPGS_NICKNAME, "GUEST");
    EXPECT_FALSE(OS_Login::Ins()->isNativeGameServiceLoginProcessing);
    EXPECT_EQ(links->count("StartChecker(1)"), 1);
}

TEST_F(LoginTest, LoginEventWaitsForAnalyticsAndGivesUpAfterFifteenChecks) {
    scene().CreateObject("HXAnalytics")->AddComponent<HXAnalytics>();
    Login(1, 1.0);
    ASSERT_TRUE(id().GAME_SERVICE_LOGINED);
    Seconds(1.5);  // the resolution came about 0.9 s into the routine
    analytics->Answer(qx::AnalyticsStatus::Available);
    Frames(1);
    Seconds(1.0);
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"login"}));

    Restart();
    scene().CreateObject("HXAnalytics")->AddComponent<HXAnalytics>();
    Login(1, 17.0);
    analytics->Answer(qx::AnalyticsStatus::Available);
    Seconds(5.0);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(LoginTest, UnusableIdentitiesAreRefused) {
    // A device without an identifier stays unresolved and hands nothing over.
    deviceId = "";
    Restart();
    Login(1);
    EXPECT_FALSE(id().GAME_SERVICE_LOGINED);
    EXPECT_TRUE(links->calls.empty());

    // A stored empty id counts as none.
    deviceId = "0123456789abcdef0123456789abcdef";
    Restart();
    EncryptedPlayerPrefs::SetString("UID", "");
    Login(1);
    EXPECT_EQ(id().UID, deviceId);
    EXPECT_EQ(links->count("StartChecker(1)"), 1);

    // An outside identity: empty and "null" are refused, a different valid one adopted.
    EXPECT_FALSE(OS_Login::AdoptIdentity("", "g", "n"));
    EXPECT_FALSE(OS_Login::AdoptIdentity("null", "g", "n"));
    EXPECT_EQ(id().UID, deviceId);
    EXPECT_TRUE(OS_Login::AdoptIdentity("restored", "g", "Name"));
    EXPECT_EQ(id().UID, "restored");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("UID"), "restored");
}

// ---- the other game-service operations ---------------------------------------------------------

TEST_F(LoginTest, SignOutSignsOutAndRunsTheCleanExit) {
    signIn->alreadySignedIn = true;
    EncryptedPlayerPrefs::SetInt("SIGN_OUT_PROBE", 7);
    OS_Login::Ins()->SignOut();
    EXPECT_EQ(signIn->signOuts, 1);
    EXPECT_FALSE(signIn->IsSignedIn());
    auto& screen = *qx::Platform::Of(scene()).screen;
    Frames(25);
    EXPECT_FALSE(screen.quitRequested());  // the clean exit waits half a second
    Frames(10);
    EXPECT_TRUE(screen.quitRequested());
    // Saved on the way out: a fresh scene on the same file reads the value.
    Restart();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("SIGN_OUT_PROBE", 0), 7);
}

TEST_F(LoginTest, AchievementWalksStopAtTheFirstThresholdNotReached) {
    using K = OS_Login::AchievementKind;
    OS_Login* login = OS_Login::Ins();
    const struct {
        void (OS_Login::*unlock)(int64_t);
        K kind;
        int64_t score;
        int steps;  // how many thresholds are reported, from the lowest
    } cases[] = {
        {&OS_Login::UnlockAchievement_MaxHit, K::MaxHit, 9, 0},
        {&OS_Login::UnlockAchievement_MaxHit, K::MaxHit, 100, 3},
        {&OS_Login::UnlockAchievement_MaxHit, K::MaxHit, 300, 4},
        {&OS_Login::UnlockAchievement_MaxCombo, K::MaxCombo, 29, 1},
        {&OS_Login::UnlockAchievement_MaxCombo, K::MaxCombo, 5000, 4},
        {&OS_Login::UnlockAchievement_AccHit, K::AccHit, 99999, 3},
        {&OS_Login::UnlockAchievement_AccCoin, K::AccCoin, 1, 1},
        {&OS_Login::UnlockAchievement_AccCoin, K::AccCoin, 999999, 3},
        {&OS_Login::UnlockAchievement_AccCoin, K::AccCoin, 0, 0},
    };
    for (const auto& c : cases) {
        signIn->progress.clear();
        (login->*c.unlock)(c.score);
        std::vector<std::string> expected;
        for (int i = 0; i < c.steps; ++i) expected.push_back(OS_Login::ACHIEVEMENT_ID);
        std::vector<std::string> reported;
        for (const auto& r : signIn->progress) {
            reported.push_back(r.id);
            EXPECT_EQ(r.value, 100.0);
            EXPECT_FALSE(r.withAnswer);
        }
        EXPECT_EQ(reported, expected) << static_cast<int>(c.kind) << " with " << c.score;
    }
    // The one achievement every measure reports on is registered with the service.
    const auto table = OS_Login::AchievementTable();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].id, OS_Login::ACHIEVEMENT_ID);

    login->ReportScore_HitRanking(1234);
    ASSERT_EQ(signIn->scores.size(), 1u);
    EXPECT_EQ(signIn->scores[0].id, OS_Login::LEADERBOARD_HIT_RANKING);
    EXPECT_EQ(signIn->scores[0].value, 1234.0);
}

TEST_F(LoginTest, ScreensAskToSignInFirstAndOpenEitherWay) {
    OS_Login* login = OS_Login::Ins();
    // Declined: the screen opens at once all the same.
    login->ShowAchievementUI();
    EXPECT_EQ(signIn->requests, 1);
    EXPECT_EQ(signIn->screens, (std::vector<std::string>{"achievements"}));

    // An answer that comes later opens it again on success.
    signIn->screens.clear();
    signIn->holdAnswers = true;
    signIn->answerSuccess = true;
    login->ShowLeaderboardUI();
    const std::string board = std::string("leaderboard:") + OS_Login::LEADERBOARD_HIT_RANKING;
    EXPECT_EQ(signIn->screens, (std::vector<std::string>{board}));
    signIn->Deliver();
    EXPECT_EQ(signIn->screens, (std::vector<std::string>{board, board}));

    // Signed in: no sign-in asked, one screen.
    signIn->screens.clear();
    login->ShowAchievementUI();
    EXPECT_EQ(signIn->requests, 2);
    EXPECT_EQ(signIn->screens, (std::vector<std::string>{"achievements"}));
}

TEST_F(LoginTest, InstallLinkOpensTheSettingsPage) {
    auto urls = std::make_shared<qx::RecordingUrlOpener>();
    qx::Platform::Of(scene()).urls = urls;
    OS_Login::Ins()->GotoGooglePlayInstallGameService();
    EXPECT_EQ(urls->opened(), (std::vector<std::string>{qx::Settings::Current().GetString("url.game_service_install")}));
    EXPECT_EQ(urls->opened()[0].rfind("https://", 0), 0u);
    // A link the opener refuses opens nothing.
    qx::Settings::Current().Set("url.game_service_install", "file:///etc/passwd");
    OS_Login::Ins()->GotoGooglePlayInstallGameService();
    EXPECT_EQ(urls->opened().size(), 1u);
}

namespace {
std::string B64Url(const std::string& text) {
    std::string b = qx::Base64Encode(text);
    for (char& c : b) c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!b.empty() && b.back() == '=') b.pop_back();
    return b;
}
std::string Token(const std::string& claims) { return B64Url(R"({"alg":"none"})") + "." + B64Url(claims) + "."; }
}  // namespace

TEST_F(LoginTest, IdTokenIsAskedOnceASecondCheckedAndNeverLogged) {
    signIn->alreadySignedIn = true;
    signIn->idToken = Token(R"({"sub":"service-player","aud":"quellix-desktop","exp":1700003600})");
    signIn->idTokenAfter = 3;  // the fourth ask gets it
    OS_Support::LOG_LOGIN = true;
    qx::log::Capture log;
    OS_Login* login = OS_Login::Ins();
    login->StartRoutine(login->GetIdToken());
    EXPECT_EQ(signIn->tokenAsks, 1);
    Seconds(1.5);
    EXPECT_EQ(signIn->tokenAsks, 2);
    EXPECT_EQ(login->idTokenChecks(), 0);
    Seconds(2.0);
    EXPECT_EQ(signIn->tokenAsks, 4);
    EXPECT_EQ(login->idTokenChecks(), 1);
    EXPECT_EQ(login->lastIdTokenCheck(), OS_Login::IdTokenCheck::Accepted);
    Seconds(3.0);
    EXPECT_EQ(signIn->tokenAsks, 4);  // asked no more
    OS_Support::LOG_LOGIN = false;
    EXPECT_NE(log.text().find("id token"), std::string::npos);
    EXPECT_NE(log.text().find("accepted"), std::string::npos);
    const std::string& t = signIn->idToken;
    EXPECT_EQ(log.text().find(t.substr(0, 12)), std::string::npos);
    EXPECT_EQ(log.text().find(t.substr(t.find('.') + 1, 12)), std::string::npos);
}

TEST(IdTokenCheck, WhatTheClientChecks) {
    using C = OS_Login::IdTokenCheck;
    const double now = 1'700'000'000.0;
    const std::string good = R"({"sub":"p1","aud":"game","exp":1700000100})";
    const struct {
        std::string token;
        C expected;
    } cases[] = {
        {Token(good), C::Accepted},
        {"", C::Empty},
        {Token(good) + std::string(OS_Login::kMaxIdTokenLength, 'a'), C::TooLong},
        {B64Url("{}") + "." + B64Url(good), C::Malformed},                 // two parts
        {Token(good) + ".x", C::Malformed},                                // four parts
        {"." + B64Url(good) + ".", C::Malformed},                          // no header
        {B64Url("{}") + ".." , C::Malformed},                              // no payload
        {B64Url("{}") + "." + B64Url(good) + "+.", C::Malformed},          // outside the alphabet
        {B64Url("{}") + ".a.", C::Malformed},                              // not Base64
        {Token("not json"), C::Malformed},
        {Token("[1,2]"), C::Malformed},
        {Token(R"({"aud":"game","exp":1700000100})"), C::Malformed},       // no subject
        {Token(R"({"sub":"p1","aud":"game","exp":"soon"})"), C::Malformed},
        {Token(R"({"sub":"p2","aud":"game","exp":1700000100})"), C::OtherPlayer},
        {Token(R"({"sub":"p1","aud":"other","exp":1700000100})"), C::OtherAudience},
        {Token(R"({"sub":"p1","aud":"game","exp":1700000000})"), C::Expired},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OS_Login::CheckIdToken(c.token, "p1", "game", now), c.expected) << c.token.substr(0, 60);
    // Nobody signed in, or no audience configured: nothing is accepted.
    EXPECT_EQ(OS_Login::CheckIdToken(Token(good), "", "game", now), C::OtherPlayer);
    EXPECT_EQ(OS_Login::CheckIdToken(Token(good), "p1", "", now), C::OtherAudience);
}
