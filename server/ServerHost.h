// What the server client needs of the screens and services above it: the OK message box, the
// error toast, the busy indicator and touch block, the lobby's left column, the synchronised
// clock's offset, the profile's registered mark and quitting. A scene with core's UI services
// gets the core host (server/CoreServerHost.h); one without them the headless recording host,
// which tests read back; either can be replaced with Install.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qx {
class Scene;
}

class ServerHost {
public:
    virtual ~ServerHost() = default;
    virtual void ShowPopupOK(const std::string& title, const std::string& message, std::function<void()> onOk) = 0;
    virtual void ShowToast(const std::string& text, float seconds) = 0;
    virtual void SetTouchBlock(float seconds) = 0;
    virtual void ShowProgressBar_Server() = 0;
    virtual void DismissProgressBar_Server() = 0;
    // Rebuilds the lobby's left column of event buttons.
    virtual void InitLeftButton() = 0;
    // Shifts the synchronised clock so that it reads serverSeconds now.
    virtual void SetDiffServerClientTimeSec(double serverSeconds) = 0;
    virtual void SetServerRegistered() = 0;
    virtual void Quit() = 0;

    // The scene's host: the installed one, else the core host once the scene holds the UI
    // service object or the global-state object, else the recording host.
    static ServerHost& Of(qx::Scene& scene);
    static void Install(qx::Scene& scene, std::shared_ptr<ServerHost> host);
};

// Headless host: records every call; the clock offset is kept as the synchronised clock keeps it
// (device local seconds minus server seconds).
class RecordingServerHost : public ServerHost {
public:
    struct Popup {
        std::string title;
        std::string message;
        std::function<void()> onOk;
    };
    struct Toast {
        std::string text;
        float seconds;
    };

    void ShowPopupOK(const std::string& title, const std::string& message, std::function<void()> onOk) override {
        popups.push_back({title, message, std::move(onOk)});
    }
    void ShowToast(const std::string& text, float seconds) override { toasts.push_back({text, seconds}); }
    void SetTouchBlock(float seconds) override { touchBlocks.push_back(seconds); }
    void ShowProgressBar_Server() override { progressShown = true; }
    void DismissProgressBar_Server() override { progressShown = false; }
    void InitLeftButton() override { ++leftButtonRebuilds; }
    void SetDiffServerClientTimeSec(double serverSeconds) override;
    void SetServerRegistered() override { serverRegistered = true; }
    void Quit() override { quitRequested = true; }

    // Presses OK on the oldest open box (runs its action) and closes it; false when none is open.
    bool PressOk();

    // The device's local seconds, from the scene's wall clock.
    std::function<double()> deviceSeconds;
    double SERVER_CLIENT_TIME_SEC_DIFF = 0.0;
    long long TimeNowSec() const;

    std::vector<Popup> popups;
    std::vector<Toast> toasts;
    std::vector<float> touchBlocks;
    bool progressShown = false;
    int leftButtonRebuilds = 0;
    bool serverRegistered = false;
    bool quitRequested = false;
};
