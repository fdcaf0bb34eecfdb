/*
 * Passes what the server client asks of its host on to the game's UI controller, popups, global
 * state and profile. The UI services are looked up again on each call, so a missing one means that
 * nothing happens or that a log line is written. The clock shift is kept even while its usual
 * owner does not exist yet.
 */
#include "server/CoreServerHost.h"

#include <cmath>

#include "base/OS_Support.h"
#include "core/SCGlobal.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "core/UI_PopUp.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/scene.h"
#include "profile/DB_PlayerGameData.h"

namespace {
UI_Controller* Ui(qx::Scene& scene) { return scene.service<UI_Controller>(); }
}  // namespace

// SCGlobal::Ins() takes no scene, so it counts only when the scene asked about is the current one.
bool CoreServerHost::ServicesExist(qx::Scene& scene) {
    return scene.service<UI_Controller>() != nullptr || (qx::Scene::Current() == &scene && SCGlobal::Ins());
}

void CoreServerHost::ShowPopupOK(const std::string& title, const std::string& message, std::function<void()> onOk) {
    if (!UI_PopUp::MakePopUp_OK(title, message, std::move(onOk)))
        qx::log::Error("[ ServerHost ] no message box could be shown: " + title);
}

void CoreServerHost::ShowToast(const std::string& text, float seconds) {
    if (SC_ErrorMessage* toast = scene_.service<SC_ErrorMessage>()) return toast->Show(text, seconds);
    if (UI_Controller* ui = Ui(scene_)) return ui->ShowToast(text, seconds);
    qx::log::Error("[ ServerHost ] no toast to show: " + text);
}

void CoreServerHost::SetTouchBlock(float seconds) {
    if (UI_Controller* ui = Ui(scene_)) ui->SetTouchBlock(seconds);
}

void CoreServerHost::ShowProgressBar_Server() {
    if (UI_Controller* ui = Ui(scene_)) ui->ShowProgressBar_Server();
}

void CoreServerHost::DismissProgressBar_Server() {
    if (UI_Controller* ui = Ui(scene_)) ui->DismissProgressBar_Server();
}

void CoreServerHost::InitLeftButton() {
    if (initLeftButton) initLeftButton();
}

void CoreServerHost::SetDiffServerClientTimeSec(double serverSeconds) {
    if (SCGlobal* global = SCGlobal::Ins()) return global->setDiffServerClientTimeSec(serverSeconds);
    // No global-state object yet: the same shift on the offset it will read.
    double& diff = SCGlobal::SERVER_CLIENT_TIME_SEC_DIFF();
    auto& clock = qx::Platform::Of(scene_).wallClock;
    const double device = clock ? clock->LocalSecondsSince1970() : 0.0;
    const double now = static_cast<double>(static_cast<int64_t>(device - diff));
    // With a device clock of 1000.7, an offset of 0 and a server time of 990, now is 1000 and the
    // offset becomes 10. The same call again finds 990 and adds 0, so the shift does not pile up.
    diff += now - serverSeconds;
}

void CoreServerHost::SetServerRegistered() { DB_PlayerGameData::Ins()->SERVER_REGISTERED(1); }

void CoreServerHost::Quit() { OS_Support::Ins()->GameExit_Ostrivan(); }
