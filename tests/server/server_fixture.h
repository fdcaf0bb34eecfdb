// A fresh scene with the shipped settings, the platform fakes and the recording server host;
// optionally the stand-in server on a free loopback port with the client pointed at it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "server/HXServerAction.h"
#include "engine/links.h"
#include "server/ServerLinks.h"
#include "server/ServerTexts.h"
#include "tools/devserver/dev_server.h"

class ServerTest : public ::testing::Test {
protected:
    ServerTest() {
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        HXConfig::ResetToDefaults();
        // The client's boxes, toasts and clock shifts are recorded, whatever the scene holds.
        host = &qx::Links<ServerLinks>(scene);
        host->Record();
        OS_Support::identity().UID = "guest-0001";
        OS_Support::identity().UID_GPGS = "null";
    }
    ~ServerTest() override {
        // The scene first: its HTTP client closes the kept-alive connections the server waits on.
        owned.reset();
        if (server) server->Stop();
        HXConfig::ResetToDefaults();
    }

    // Starts the stand-in and points the client at it; call before the client is made.
    void StartServer() {
        auto config = devserver::Config::FromSettings(qx::Settings::Current());
        ASSERT_TRUE(config.has_value());
        server = std::make_unique<devserver::DevServer>(*config, "");
        ASSERT_TRUE(server->Start(0));
        HXServerAction::SetServerBaseUrl(server->baseUrl());
    }

    HXServerAction& client() { return *HXServerAction::Ins(); }

    // Steps frames until done() or about five seconds of real time have passed.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            scene.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Sends one action with its own members and waits for the classification.
    HXServerAction::Reply Send(const std::string& action, const std::vector<std::pair<std::string, std::string>>& members = {}) {
        auto reply = std::make_shared<HXServerAction::Reply>();
        auto finished = std::make_shared<bool>(false);
        HXServerAction* c = &client();
        auto envelope = c->MakeSendingJsonClass(action);
        for (const auto& [k, v] : members) envelope[k] = v;
        c->StartRoutine([](HXServerAction* c, qx::net::Json env, std::shared_ptr<HXServerAction::Reply> r,
                           std::shared_ptr<bool> f) -> qx::Routine {
            co_await c->SendRequest(std::move(env), *r);
            *f = true;
        }(c, std::move(envelope), reply, finished));
        EXPECT_TRUE(PumpUntil([&] { return *finished; })) << action << " did not finish";
        return *reply;
    }

    // A start check as the login runs it: marks the try, keeps the login key on success.
    HXServerAction::Reply Login(const std::string& firstLogin = "0") {
        client().MarkLoginTried();
        auto reply = Send("quellix_start_checker", {{"firstLogin", firstLogin}});
        if (reply.result == HXServerAction::RESULT_SUCCESS) {
            client().MarkStartCheckPassed();
            client().setLoginKey(ServerWire::ReadText(reply.answer(), "lk"));
        }
        return reply;
    }

    static const std::string& T(const char* id) { return ServerTexts::Get(id); }
    std::string LastPopupText() const { return host->popups().empty() ? std::string() : host->popups().back().message; }

    std::unique_ptr<qx::Scene> owned = std::make_unique<qx::Scene>();
    qx::Scene& scene = *owned;
    ServerLinks* host = nullptr;
    std::unique_ptr<devserver::DevServer> server;
};
