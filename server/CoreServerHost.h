// The server client's host in the running game: its message boxes, error toast, busy indicator
// and touch block are core's UI services, its clock offset is SCGlobal's, its registered mark
// the profile's. ServerHost::Of hands it out once the scene holds the UI service object or the
// global-state object; before that the recording host stands in.
#pragma once

#include <functional>

#include "server/ServerHost.h"

namespace qx {
class Scene;
}

class CoreServerHost final : public ServerHost {
public:
    explicit CoreServerHost(qx::Scene& scene) : scene_(scene) {}

    void ShowPopupOK(const std::string& title, const std::string& message, std::function<void()> onOk) override;
    void ShowToast(const std::string& text, float seconds) override;
    void SetTouchBlock(float seconds) override;
    void ShowProgressBar_Server() override;
    void DismissProgressBar_Server() override;
    void InitLeftButton() override;
    void SetDiffServerClientTimeSec(double serverSeconds) override;
    void SetServerRegistered() override;
    void Quit() override;

    // The lobby's left column rebuild; the lobby sets it when it exists.
    std::function<void()> initLeftButton;

    // True when the scene holds the core services this host works through.
    static bool ServicesExist(qx::Scene& scene);

private:
    qx::Scene& scene_;
};
