#include "core/OS_Login.h"

#include "core/HXAnalytics.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "core/CoreLinks.h"
#include "core/UI_Controller.h"
#include "engine/platform/game_services.h"
#include "engine/platform/platform.h"
#include "texts/TD.h"
#include "base/BaseLinks.h"
#include "engine/links.h"

namespace {
void Step(const std::string& text, int kind) {
    if (OS_Support::LOG_LOGIN) OS_Support::LogError("[ Login ] " + text + " (attempt kind " + std::to_string(kind) + ")");
}

void FailureToast(const char* suffix) {
    if (!OS_Support::LOG_LOGIN) return;
    if (UI_Controller* ui = UI_Controller::Ins())
        if (TD* td = TD::Ins()) ui->ShowToast(td->GPGS_LOGIN_FAILED + suffix);
}
}  // namespace

// Lives on the platform-services object, as haptics do.
OS_Login* OS_Login::Ins() {
    return qx::FindOrMakeService<OS_Login>([](qx::Scene&) { return OS_Support::Ins()->object()->AddComponent<OS_Login>(); });
}

qx::SignInService& OS_Login::service() {
    auto& slot = qx::GameServices::Of(scene()).signIn;
    if (!slot) slot = std::make_shared<qx::DesktopSignIn>(qx::DesktopSignIn::FromSettings());
    return *slot;
}

bool OS_Login::IsUsableUid(const std::string& uid) { return !uid.empty() && uid != "null"; }

bool OS_Login::AdoptIdentity(const std::string& uid, const std::string& uidGpgs, const std::string& nickname) {
    if (!IsUsableUid(uid)) {
        OS_Support::LogError("[ Login ] refused an identity without a user id");
        return false;
    }
    auto& id = OS_Support::identity();
    id.UID = uid;
    id.UID_GPGS = uidGpgs.empty() ? "null" : uidGpgs;
    id.GPGS_NICKNAME = nickname;
    EncryptedPlayerPrefs::SetString(KEY_UID, id.UID);
    EncryptedPlayerPrefs::SetString(KEY_UID_GPGS, id.UID_GPGS);
    EncryptedPlayerPrefs::SetString(KEY_NICKNAME, id.GPGS_NICKNAME);
    return true;
}

qx::Routine OS_Login::StartLoginInit(int LOGIN_TRY_STATE) {
    Step("login routine starts", LOGIN_TRY_STATE);
    co_await qx::WaitFixedStep();
    co_await qx::WaitSeconds(0.1f);
    co_await qx::WaitFixedStep();

    for (int attempt = 0;; ++attempt) {
        if (isNativeGameServiceLoginProcessing) {
            Step("game-service set-up already under way; routine ends", LOGIN_TRY_STATE);
            co_return;
        }
        isNativeGameServiceLoginProcessing = true;
        if (InitPlayService()) break;
        Step("game-service set-up failed", LOGIN_TRY_STATE);
        isNativeGameServiceLoginProcessing = false;
        FailureToast(" E1");
        StartGuestLogin(1);
        if (attempt >= kSetUpRetries) {
            Step("game-service set-up given up; the guest identity stands", LOGIN_TRY_STATE);
            co_return;
        }
        co_await qx::WaitFixedStep();
        co_await qx::WaitSeconds(0.5f);
        co_await qx::WaitFixedStep();
    }

    Step("game-service set-up done", LOGIN_TRY_STATE);
    co_await qx::WaitFixedStep();
    co_await qx::WaitSeconds(0.1f);
    co_await qx::WaitFixedStep();
    co_await qx::WaitFixedStep();
    co_await qx::WaitSeconds(0.5f);
    co_await qx::WaitFixedStep();

    if (LOGIN_TRY_STATE == 2) {
        Step("sign in with the stored identity", LOGIN_TRY_STATE);
        SignIn(2);
        StartGuestLogin(300);
    } else if (LOGIN_TRY_STATE == 1) {
        Step("sign in", LOGIN_TRY_STATE);
        SignIn(1);
    }
    co_await qx::WaitFixedStep();
    co_await qx::WaitSeconds(0.1f);
    co_await qx::WaitFixedStep();
    Step("login routine ends", LOGIN_TRY_STATE);
}

bool OS_Login::InitPlayService() {
    ++setUpAttempts_;
    if (OS_Support::LOG_LOGIN) OS_Support::LogPlain("[ Login ] game-service set-up starts");
    bool ok = service().SetUp();
    if (OS_Support::LOG_LOGIN) OS_Support::LogPlain(ok ? "[ Login ] game-service set-up ends" : "[ Login ] game-service set-up failed");
    return ok;
}

void OS_Login::SignIn(int LOGIN_TRY_STATE) {
    LoginTryState = LOGIN_TRY_STATE;
    if (service().IsSignedIn()) {
        StartGuestLogin(100);
        return;
    }
    qx::Ref<OS_Login> self(this);
    bool asked = service().RequestSignIn([self](bool success, const std::string& error) {
        if (OS_Login* l = self.get()) l->PlayGameService_Authenticate(success, error);
    });
    if (!asked) {
        Step("the sign-in request could not be made", LOGIN_TRY_STATE);
        isNativeGameServiceLoginProcessing = false;
        FailureToast(" E2");
        StartGuestLogin(3);
    }
}

void OS_Login::PlayGameService_Authenticate(bool SUCCESS, const std::string& /*ERROR_CODE*/) {
    if (SUCCESS || service().IsSignedIn()) {
        if (LoginTryState == 1) StartGuestLogin(200);
    } else if (LoginTryState == 1) {
        StartGuestLogin(5);
    }
}

void OS_Login::StartGuestLogin(int CALLER) {
    auto& id = OS_Support::identity();
    std::string uid = EncryptedPlayerPrefs::GetString(KEY_UID, "null");
    std::string uidGpgs = EncryptedPlayerPrefs::GetString(KEY_UID_GPGS, "null");
    std::string nickname = EncryptedPlayerPrefs::GetString(KEY_NICKNAME, "");
    // A stored empty id is as good as none: the device is treated as new.
    const bool newDevice = !IsUsableUid(uid);
    if (newDevice) {
        std::string deviceId = qx::Platform::Of(scene()).deviceId ? qx::Platform::Of(scene()).deviceId->UniqueId() : "";
        if (!IsUsableUid(deviceId)) {
            OS_Support::LogError("[ Login ] the device gave no unique identifier; the identity stays unresolved");
            return;
        }
        uid = deviceId;
        if (CALLER == 100 || CALLER == 200) {
            if (uidGpgs == "null") EncryptedPlayerPrefs::SetInt(KEY_UID_GPGS_NEW, 1);
            uidGpgs = service().PlayerId();
            nickname = service().PlayerName();
            if (uidGpgs.empty()) uidGpgs = "null";
        } else {
            nickname = kGuestName;
        }
    }
    id.UID = uid;
    id.UID_GPGS = uidGpgs;
    id.GPGS_NICKNAME = nickname;
    EncryptedPlayerPrefs::SetString(KEY_UID, id.UID);
    EncryptedPlayerPrefs::SetString(KEY_UID_GPGS, id.UID_GPGS);
    EncryptedPlayerPrefs::SetString(KEY_NICKNAME, id.GPGS_NICKNAME);
    id.GAME_SERVICE_LOGINED = true;
    ++resolutions_;
    if (OS_Support::LOG_LOGIN)
        OS_Support::LogError("[ Login ] identity resolved by caller " + std::to_string(CALLER) +
                             (newDevice ? " (new device)" : " (known device)"));

    // A second resolution in the same run (a set-up retried after a guest fallback, or a
    // player already signed in with the stored identity) stores the same identity again but
    // starts nothing more: one start check and one hand-over per run.
    if (handedOver_) return;
    handedOver_ = true;
    CoreLinks& links = qx::Links<CoreLinks>(scene());
    links.StartChecker(newDevice);
    if (!newDevice) links.TitleStartGame(1);
    StartRoutine(LoggingLogingLog());
}

qx::Routine OS_Login::LoggingLogingLog() {
    for (int check = 0; check < 15; ++check) {
        co_await qx::WaitSeconds(1.0f);
        HXAnalytics* a = HXAnalytics::Ins();
        if (a && a->isAnalyticsInitialized()) {
            a->LogEvent_Login();
            co_return;
        }
    }
}

void OS_Login::SignOut() {
    service().SignOut();
    OS_Support::Ins()->GameExit_Ostrivan();
}

namespace {
const qx::LinkFill<BaseLinks> kBaseFill([](BaseLinks& l) {
    l.StartLoginInit = [](int state) {
        OS_Login* login = OS_Login::Ins();
        if (login) login->StartRoutine(login->StartLoginInit(state));
    };
});
}  // namespace
