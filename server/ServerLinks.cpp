#include "server/ServerLinks.h"

#include <cmath>

#include "engine/platform/platform.h"
#include "engine/scene.h"

void ServerLinks::Record() {
    ShowPopupOK = [this](const std::string& t, const std::string& m, std::function<void()> ok) {
        popups.push_back({t, m, std::move(ok)});
    };
    ShowToast = [this](const std::string& t, float s) { toasts.push_back({t, s}); };
    SetTouchBlock = [this](float s) { touchBlocks.push_back(s); };
    ShowProgressBar_Server = [this] { progressShown = true; };
    DismissProgressBar_Server = [this] { progressShown = false; };
    InitLeftButton = [this] { ++leftButtonRebuilds; };
    SetDiffServerClientTimeSec = [this](double s) {
        SERVER_CLIENT_TIME_SEC_DIFF += static_cast<double>(TimeNowSec()) - s;
    };
    SetServerRegistered = [this] { serverRegistered = true; };
    Quit = [this] { quitRequested = true; };
}

bool ServerLinks::PressOk() {
    if (popups.empty()) return false;
    Popup p = std::move(popups.front());
    popups.erase(popups.begin());
    if (p.onOk) p.onOk();
    return true;
}

long long ServerLinks::TimeNowSec() const {
    qx::Scene* scene = qx::Scene::Current();
    auto* clock = scene ? qx::Platform::Of(*scene).wallClock.get() : nullptr;
    const double device = clock ? clock->LocalSecondsSince1970() : 0.0;
    return static_cast<long long>(std::trunc(device - SERVER_CLIENT_TIME_SEC_DIFF));
}
