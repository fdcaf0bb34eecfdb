/*
 * Chooses which host answers a scene's server calls and keeps it in the scene's state. An
 * installed host wins, then the core host; until either exists, each lookup repeats the check and
 * hands out one shared recording host.
 */
#include "server/ServerHost.h"

#include <cmath>

#include "engine/platform/platform.h"
#include "engine/scene.h"
#include "server/CoreServerHost.h"

namespace {
struct HostSlot {
    std::shared_ptr<ServerHost> host;       // installed, or the core host once its services exist
    std::shared_ptr<ServerHost> recording;  // stands in until then
};
}  // namespace

ServerHost& ServerHost::Of(qx::Scene& scene) {
    auto& slot = scene.State<HostSlot>();
    if (slot.host) return *slot.host;
    if (CoreServerHost::ServicesExist(scene)) {
        slot.host = std::make_shared<CoreServerHost>(scene);
        return *slot.host;
    }
    if (!slot.recording) {
        auto recording = std::make_shared<RecordingServerHost>();
        qx::Scene* s = &scene;
        recording->deviceSeconds = [s] { return qx::Platform::Of(*s).wallClock->LocalSecondsSince1970(); };
        slot.recording = recording;
    }
    return *slot.recording;
}

void ServerHost::Install(qx::Scene& scene, std::shared_ptr<ServerHost> host) {
    scene.State<HostSlot>().host = std::move(host);
}

long long RecordingServerHost::TimeNowSec() const {
    const double device = deviceSeconds ? deviceSeconds() : 0.0;
    return static_cast<long long>(std::trunc(device - SERVER_CLIENT_TIME_SEC_DIFF));
}

void RecordingServerHost::SetDiffServerClientTimeSec(double serverSeconds) {
    // With device time 1000 and offset 0 the clock reads 1000; a server time of 940 raises the
    // offset to 60, and the clock then reads 940.
    SERVER_CLIENT_TIME_SEC_DIFF += static_cast<double>(TimeNowSec()) - serverSeconds;
}

bool RecordingServerHost::PressOk() {
    if (popups.empty()) return false;
    // The box leaves the list before its action runs, because the action may open another box and
    // reallocate the list.
    Popup p = std::move(popups.front());
    popups.erase(popups.begin());
    if (p.onOk) p.onOk();
    return true;
}
