// The server client restarted (its object destroyed, a new one made on the next use) while its
// requests are out, between the stand-in and an address nothing answers: what was posted still
// reaches the server, a box the old client put up still does what it says when the player
// answers it afterwards, and the new client logs in as a fresh one does.
#include <gtest/gtest.h>

#include "device_fixture.h"
#include "server_fixture.h"

namespace {

using devserver::Fault;

class ClientRestartTest : public ServerTest {
protected:
    // Ends the client as a destroyed object ends (its routines stop with it); the next
    // client() makes a new one, which reads the address from the settings.
    void RestartClient() {
        scene.Destroy(client().object());
        scene.Step();
        ASSERT_EQ(scene.service<HXServerAction>(), nullptr);
    }
    std::vector<std::string> Opened() {
        auto* opener = dynamic_cast<qx::RecordingUrlOpener*>(qx::Platform::Of(scene).urls.get());
        return opener ? opener->opened() : std::vector<std::string>();
    }
};

TEST_F(ClientRestartTest, RequestsOutAndBoxesStandingOutliveTheClient) {
    StartServer();
    const std::string standIn = server->baseUrl();
    const std::string unreachable = "http://127.0.0.1:1";
    struct Case {
        std::string url;
        Fault fault;
        std::string box;    // the box the start check leaves standing; empty: none
        std::string opens;  // what its OK opens
        bool quits;  // and asks the game to end
    };
    const std::string store = qx::Settings::Current().GetString("url.store.android");
    const std::vector<Case> cases = {
        {standIn, Fault::None, "", "", false},
        {unreachable, Fault::None, T("MESSAGE_HOST_ERROR"), OS_Support::URL_CAFE(), false},
        {standIn, Fault::UpdateDemand, T("UPDATE_GOTO_MARKET"), store, true},
        {standIn, Fault::None, "", "", false},
        {unreachable, Fault::None, T("MESSAGE_HOST_ERROR"), OS_Support::URL_CAFE(), false},
        {standIn, Fault::UpdateDemand, T("UPDATE_GOTO_MARKET"), store, true},
    };
    int reported = 0;  // counters posted to the stand-in with a key it issued
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        HXServerAction::SetServerBaseUrl(c.url);
        devserver::Switches sw;
        sw.fault = c.fault;
        server->SetSwitches(sw);
        host->ClearPopups();
        const bool answered = Login().result == HXServerAction::RESULT_SUCCESS;
        EXPECT_EQ(answered, c.box.empty());
        ASSERT_EQ(host->popups().size(), c.box.empty() ? 0u : 1u);

        // Out when the client goes: two counters, the server's time and a forced save.
        client().MarkLoginPassed();
        client().quellix_start_playing_counter_doing();
        client().quellix_start_playing_counter_doing();
        client().server_time_check_doing();
        client().quellix_cloud_save_doing(true, 1);
        if (answered) reported += 2;
        RestartClient();
        // They arrive though the client that sent them is gone. Waited for here, since the
        // next case's login issues a new key, and a counter that came after it would be
        // refused as one from an old login.
        EXPECT_TRUE(PumpUntil([&] { return server->CounterCount("quellix_start_playing_counter") >= reported; }));

        if (!c.box.empty()) {
            ASSERT_FALSE(host->popups().empty());
            EXPECT_EQ(host->popups()[0].message, c.box);
            const size_t before = Opened().size();
            ASSERT_TRUE(host->PressOk());
            ASSERT_EQ(Opened().size(), before + 1);
            EXPECT_EQ(Opened().back(), c.opens);
            if (c.quits) {
                EXPECT_TRUE(host->quitRequested());
            }
        }
    }

    // Everything posted reached the stand-in, though no client was left to read the answers.
    EXPECT_TRUE(PumpUntil([&] { return server->CounterCount("quellix_start_playing_counter") >= reported; }));
    for (int i = 0; i < 10; ++i) scene.Step();
    EXPECT_EQ(server->CounterCount("quellix_start_playing_counter"), reported);

    // The last client starts over on the stand-in.
    HXServerAction::SetServerBaseUrl(standIn);
    server->SetSwitches({});
    host->ClearPopups();
    ASSERT_EQ(Login().result, HXServerAction::RESULT_SUCCESS);
    EXPECT_EQ(Send("quellix_start_playing_counter").result, HXServerAction::RESULT_SUCCESS);
    EXPECT_EQ(server->CounterCount("quellix_start_playing_counter"), reported + 1);
    EXPECT_TRUE(host->popups().empty());

    // The test ends with a restart, requests out and the old client's box standing: the next
    // test's fixture is built after this one's scene goes with them.
    HXServerAction::SetServerBaseUrl(unreachable);
    Send("quellix_start_checker");
    client().quellix_start_playing_counter_doing();
    client().server_time_check_doing();
    RestartClient();
    HXServerAction::SetServerBaseUrl(standIn);
    client().MarkLoginPassed();
    client().quellix_start_playing_counter_doing();
    EXPECT_EQ(host->popups().size(), 1u);
}

TEST_F(ClientRestartTest, TheNextFixtureStartsClean) {
    StartServer();
    ASSERT_EQ(Login().result, HXServerAction::RESULT_SUCCESS);
    EXPECT_EQ(Send("quellix_start_playing_counter").result, HXServerAction::RESULT_SUCCESS);
    EXPECT_EQ(server->CounterCount("quellix_start_playing_counter"), 1);
    EXPECT_TRUE(host->popups().empty());
}

// The start check's offer of a newer client, answered after the client that made it is gone.
TEST_F(DeviceTest, TheUpdateOfferOutlivesARestartedClient) {
    StartServer();
    devserver::Switches sw;
    sw.softUpdate = true;
    server->SetSwitches(sw);
    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(false));
    ASSERT_EQ(links->popups().size(), 1u);
    scene().Destroy(client().object());
    Settle(2);
    EXPECT_FALSE(links->quitRequested());
    ASSERT_TRUE(links->PressOk());
    EXPECT_TRUE(links->quitRequested());
    auto* opener = dynamic_cast<qx::RecordingUrlOpener*>(qx::Platform::Of(scene()).urls.get());
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->opened(), std::vector<std::string>{qx::Settings::Current().GetString("url.store.android")});
}

}  // namespace
