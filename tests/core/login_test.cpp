// The login: identity on a first start and on a known device, the guest fallback, one start
// check and one title hand-over per run, the login event once analytics is ready, and the
// refusal of unusable identities.
#include "core/HXAnalytics.h"
#include "core/OS_Login.h"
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
