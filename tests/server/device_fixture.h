// Devices that play against the stand-in server: each device is a data folder of its own (the
// preference file, the device id) with the game's identity; Boot() starts the game on it as the
// app does (a fresh scene over its file, the built-in values back, the chapter table built), so
// a test can play one device, end it, start it again without the network, or pick up the same
// account on a second device. The stand-in keeps its database in a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/links.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/ui/label.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "server/PopUpNotice.h"
#include "server/ServerLinks.h"
#include "server/ServerTexts.h"
#include "tables/DB_Chapter.h"
#include "texts/TD.h"
#include "tools/devserver/dev_server.h"

struct DeviceSpec {
    std::string uid;       // the stored user id once the login has resolved it
    std::string uidGpgs;   // the game-service id ("null" for a guest)
    std::string nickname;
};

class DeviceTest : public ::testing::Test {
protected:
    DeviceTest() {
        root = MakeTemp("qx_device_test_");
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
    }
    ~DeviceTest() override {
        End();
        if (server) server->Stop();
        HXConfig::ResetToDefaults();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    static std::string MakeTemp(const char* prefix) {
        std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
        return mkdtemp(tmpl.data()) ? tmpl : std::string();
    }

    // The stand-in with its database in a folder; the client is pointed at it.
    void StartServer() {
        auto config = devserver::Config::FromSettings(qx::Settings::Current());
        ASSERT_TRUE(config.has_value());
        server = std::make_unique<devserver::DevServer>(*config, root);
        ASSERT_TRUE(server->Start(0));
        server->SetClock([this] { return serverNow; });
        HXServerAction::SetServerBaseUrl(server->baseUrl());
    }
    // Points the client at a port nothing listens on: a start without the network.
    void Offline() {
        if (server) server->Stop();
        HXServerAction::SetServerBaseUrl("http://127.0.0.1:1");
    }

    // Starts the game on a device's folder, as the app starts: the built-in values, the stored
    // file, the text object, the chapter table, and the identity the login resolves.
    void Boot(const DeviceSpec& device, const std::string& folder) {
        End();
        HXConfig::ResetToDefaults();
        owned = std::make_unique<qx::Scene>();
        qx::Platform platform = qx::Platform::Fakes(folder);
        platform.wallClock = clock;
        qx::Platform::Install(*owned, platform);
        db = PlayerPrefs::Open(*owned, folder, "device-test-key");
        links = &qx::Links<ServerLinks>(*owned);
        links->Record();
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
        owned->CreateObject("DB_Chapter")->AddComponent<DB_Chapter>();
        auto& id = OS_Support::identity();
        id.UID = device.uid;
        id.UID_GPGS = device.uidGpgs;
        id.GPGS_NICKNAME = device.nickname;
        id.GAME_SERVICE_LOGINED = true;
        EncryptedPlayerPrefs::SetString("UID", device.uid);
        EncryptedPlayerPrefs::SetString("UID_GPGS", device.uidGpgs);
    }
    // The app ends: the file is saved and closed.
    void End() {
        if (!owned) return;
        PlayerPrefs::Save();
        owned.reset();
        db.reset();
        links = nullptr;
    }

    HXServerAction& client() { return *HXServerAction::Ins(); }
    // The text of the notice popup while it is open; empty while it is not.
    std::string NoticeShown() {
        PopUpNotice* n = PopUpNotice::Ins();
        return n && n->object()->activeSelf() && n->Label_Text() ? n->Label_Text()->text() : std::string();
    }
    DB_PlayerGameData& profile() { return *DB_PlayerGameData::Ins(); }
    qx::Scene& scene() { return *owned; }

    // Steps frames until done() or about five seconds of real time have passed.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            owned->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs the login's start check to its end (its last step resets the reminders).
    bool StartCheck(bool isNeedCloudLoad) {
        const int before = links->notificationResets();
        client().quellix_start_checker_doing(isNeedCloudLoad);
        return PumpUntil([&] { return links->notificationResets() > before; });
    }
    // Runs a server routine to its end, waiting for the requests it sends to be answered.
    bool Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            owned->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    int Handled(const std::string& action) { return server ? server->Handled(action) : 0; }
    bool PumpUntilHandled(const std::string& action, int count) {
        return PumpUntil([&] { return Handled(action) >= count; });
    }

    static const std::string& T(const char* id) { return ServerTexts::Get(id); }

    std::string root;
    std::string FolderA() { return root + "/device-a"; }
    std::string FolderB() { return root + "/device-b"; }
    const DeviceSpec playerOnA{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "gs-player-7", "Nova"};
    const DeviceSpec playerOnB{"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "gs-player-7", "Nova"};

    int64_t serverNow = 1709294400;  // 2024-03-01 12:00:00 UTC
    std::shared_ptr<qx::FakeWallClock> clock = std::make_shared<qx::FakeWallClock>(1709294400.0, 0);
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<qx::Scene> owned;
    std::shared_ptr<qx::PrefDatabase> db;
    ServerLinks* links = nullptr;
};
