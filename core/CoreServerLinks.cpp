// The server client's needs served by the core services in the running game: its message
// boxes, error toast, busy indicator and touch block are core's UI services, its clock offset
// is SCGlobal's, its registered mark the profile's. Until the scene holds the UI service object
// or the global-state object (a headless start, a test of the client alone), the slots record
// as they do where nothing serves them.
#include <cmath>
#include <cstdint>

#include "base/OS_Support.h"
#include "core/CoreLinks.h"
#include "core/HXAnalytics.h"
#include "core/HXMobileServices.h"
#include "core/SCGlobal.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "core/UI_PopUp.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/scene.h"
#include "profile/DB_PlayerGameData.h"
#include "server/ServerLinks.h"

namespace {

UI_Controller* Ui() {
    qx::Scene* s = qx::Scene::Current();
    return s ? s->service<UI_Controller>() : nullptr;
}
bool ServicesExist() { return Ui() != nullptr || SCGlobal::Ins() != nullptr; }

// Each slot goes to the core service once there is one, and to its recording until then.
template <class Slot, class Core>
Slot Served(Slot recording, Core core) {
    return [recording = std::move(recording), core](auto&&... args) {
        if (ServicesExist()) return core(std::forward<decltype(args)>(args)...);
        return recording(std::forward<decltype(args)>(args)...);
    };
}

const qx::LinkFill<ServerLinks> kFill([](ServerLinks& l) {
    l.ShowPopupOK = Served(l.ShowPopupOK, [](const std::string& title, const std::string& message,
                                              std::function<void()> onOk) {
        if (!UI_PopUp::MakePopUp_OK(title, message, std::move(onOk)))
            qx::log::Error("[ ServerLinks ] no message box could be shown: " + title);
    });
    l.ShowToast = Served(l.ShowToast, [](const std::string& text, float seconds) {
        qx::Scene& scene = qx::Scene::Get();
        if (SC_ErrorMessage* toast = scene.service<SC_ErrorMessage>()) return toast->Show(text, seconds);
        if (UI_Controller* ui = Ui()) return ui->ShowToast(text, seconds);
        qx::log::Error("[ ServerLinks ] no toast to show: " + text);
    });
    l.SetTouchBlock = Served(l.SetTouchBlock, [](float seconds) {
        if (UI_Controller* ui = Ui()) ui->SetTouchBlock(seconds);
    });
    l.ShowProgressBar_Server = Served(l.ShowProgressBar_Server, [] {
        if (UI_Controller* ui = Ui()) ui->ShowProgressBar_Server();
    });
    l.DismissProgressBar_Server = Served(l.DismissProgressBar_Server, [] {
        if (UI_Controller* ui = Ui()) ui->DismissProgressBar_Server();
    });
    l.SetDiffServerClientTimeSec = Served(l.SetDiffServerClientTimeSec, [](double serverSeconds) {
        if (SCGlobal* global = SCGlobal::Ins()) return global->setDiffServerClientTimeSec(serverSeconds);
        // No global-state object yet: the same shift on the offset it will read.
        double& diff = SCGlobal::SERVER_CLIENT_TIME_SEC_DIFF();
        auto& clock = qx::Platform::Of(qx::Scene::Get()).wallClock;
        const double device = clock ? clock->LocalSecondsSince1970() : 0.0;
        const double now = static_cast<double>(static_cast<int64_t>(device - diff));
        diff += now - serverSeconds;
    });
    l.SetServerRegistered = Served(l.SetServerRegistered, [] { DB_PlayerGameData::Ins()->SERVER_REGISTERED(1); });
    l.Quit = Served(l.Quit, [] { OS_Support::Ins()->GameExit_Ostrivan(); });
    l.ShowPopupOKCancel = Served(l.ShowPopupOKCancel, [](const std::string& title, const std::string& message,
                                                          std::function<void()> onOk) {
        if (!UI_PopUp::MakePopUp_OK_CANCEL(title, message, std::move(onOk)))
            qx::log::Error("[ ServerLinks ] no message box could be shown: " + title);
    });
    l.LogEvent = Served(l.LogEvent, [](const std::string& name) {
        if (HXAnalytics* a = HXAnalytics::Ins()) a->LogEvent(name);
    });
    l.ResetNormalNotifications = Served(l.ResetNormalNotifications, [] {
        if (HXMobileServices* m = HXMobileServices::Ins()) m->StartRoutine(m->ResetNormalNotifications());
    });
    l.InitCrossMarketing = Served(l.InitCrossMarketing, [](int kind) {
        if (UI_Controller* ui = Ui()) ui->InitCrossMarketing(kind);
    });
    // The title's hand-over goes where the login's own goes.
    l.TitleStartGame = Served(l.TitleStartGame, [](int caller) { qx::Links<CoreLinks>(qx::Scene::Get()).TitleStartGame(caller); });
    // The lobby's left column, update mark and notice, the character screen's slots and the
    // run's ranking are theirs to fill; until they exist the calls are recorded.
});

}  // namespace
