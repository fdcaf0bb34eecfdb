// What the server client asks of the folders above it (see engine/links.h): the OK message
// box, the error toast, the busy indicator and touch block, the lobby's left column, the
// synchronised clock's offset, the profile's registered mark and quitting.
//
// Where nothing above serves a slot (a program without the core services, or a scene that has
// none yet), the slot records the call here for tests to read, and the clock offset is kept
// here as the synchronised clock keeps it (device local seconds minus server seconds).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ServerLinks {
    struct Popup {
        std::string title;
        std::string message;
        std::function<void()> onOk;
    };
    struct Toast {
        std::string text;
        float seconds;
    };

    std::function<void(const std::string& title, const std::string& message, std::function<void()> onOk)>
        ShowPopupOK;
    std::function<void(const std::string& text, float seconds)> ShowToast;
    std::function<void(float seconds)> SetTouchBlock;
    std::function<void()> ShowProgressBar_Server;
    std::function<void()> DismissProgressBar_Server;
    // Rebuilds the lobby's left column of event buttons.
    std::function<void()> InitLeftButton;
    // Shifts the synchronised clock so that it reads serverSeconds now.
    std::function<void(double serverSeconds)> SetDiffServerClientTimeSec;
    std::function<void()> SetServerRegistered;
    std::function<void()> Quit;

    ServerLinks() { Record(); }
    // The slots record into this very object, so it stays where it was made.
    ServerLinks(const ServerLinks&) = delete;
    ServerLinks& operator=(const ServerLinks&) = delete;

    // Puts every slot back to recording here (a test that watches the calls).
    void Record();

    // Presses OK on the oldest recorded box (runs its action) and closes it; false when none.
    bool PressOk();
    // The recorded clock: the scene's device time less the offset.
    long long TimeNowSec() const;

    std::vector<Popup> popups;
    std::vector<Toast> toasts;
    std::vector<float> touchBlocks;
    bool progressShown = false;
    int leftButtonRebuilds = 0;
    bool serverRegistered = false;
    bool quitRequested = false;
    double SERVER_CLIENT_TIME_SEC_DIFF = 0.0;
};
