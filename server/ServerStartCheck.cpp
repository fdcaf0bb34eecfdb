// The login start check: waits for the resolved identity, tells the server who plays and whether
// this is a first login, receives the login key, the remote game settings and, when the server
// keeps one, the cloud snapshot; opens the login gate and hands over to the title's start.
#include "base/OS_Support.h"
#include "engine/links.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "server/ServerLinks.h"
#include "server/ServerTexts.h"
#include "tables/DB_Chapter.h"

namespace {

using ServerTexts::Get;

// The start check's own class for a fault while the answer was read.
constexpr int kFaultClass = 99;

bool IdentityReady() {
    const auto& id = OS_Support::identity();
    return id.GAME_SERVICE_LOGINED && !id.UID.empty() && id.UID != "null";
}

bool ChapterTableReady() {
    DB_Chapter* chapters = DB_Chapter::Ins();
    return chapters && chapters->isInit();
}

}  // namespace

void HXServerAction::quellix_start_checker_doing(bool IS_NEED_CLOUD_LOAD) {
    if (OS_Support::LOG_LOGIN)
        OS_Support::LogError(std::string("[ HXServerAction ] quellix_start_checker_doing : IS_NEED_CLOUD_LOAD ") +
                             (IS_NEED_CLOUD_LOAD ? "True" : "False"));
    STATE_TRY_TO_ACCESS_SERVER_ = true;
    StartRoutine(quellix_start_checker(IS_NEED_CLOUD_LOAD));
}

qx::Routine HXServerAction::quellix_start_checker(bool IS_NEED_CLOUD_LOAD) {
    // The login calls this once the identity is resolved; a slow game-service sign-in is given
    // about 150 s, after which whatever id there is goes out.
    for (int tests = 1; !IdentityReady() && tests < kIdentityTests; ++tests) co_await qx::WaitSecondsUnscaled(0.15f);

    Json envelope = MakeSendingJsonClass("quellix_start_checker");
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    if (profile->SERVER_REGISTERED() != 1) IS_NEED_CLOUD_LOAD = true;
    envelope["firstLogin"] = IS_NEED_CLOUD_LOAD ? "1" : "0";

    Reply reply;
    co_await SendRequest(std::move(envelope), reply);
    const int result = reply.fault ? kFaultClass : reply.result;

    // The remote settings are applied to the chapter table, so it must be built first.
    while (!ChapterTableReady()) co_await qx::WaitSecondsUnscaled(0.5f);

    auto& links = qx::Links<ServerLinks>(scene());
    if (result == RESULT_SUCCESS) {
        const Json& answer = reply.answer();
        InitGameSettingVersion(true, &answer);
        LK_ = ServerWire::ReadText(answer, "lk");
        if (ServerWire::ReadInt(answer, "save") == 1) CloudLoadToSaveClinet(answer);
        IS_START_CHECKER_SUCCESS_ = true;
        EndServerConnectionSuccess();
        if (ServerWire::ReadInt(answer, "nup") == 1) {
            links.ShowNeedClientUpdate();
            links.ShowPopupOKCancel(Get("UPDATE_NEEDED"), Get("UPDATE_GOTO_MARKET"), DownloadPageAction());
        }
    } else {
        InitGameSettingVersion(false, nullptr);
        links.ShowToast(Get("MESSAGE_INTERNET_CONNECTION_ERROR"), 2.5f);
        if (result == RESULT_REFUSED) showErrorLog(reply.data);
    }
    EndServerConnection();
    if (IS_NEED_CLOUD_LOAD) links.TitleStartGame(2);
    links.ResetNormalNotifications();
}
