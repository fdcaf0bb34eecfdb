// The cloud snapshot of the whole player state, the cloud save with its two throttles, the
// inventory as the snapshot carries it, the restore of a snapshot into the device and the cloud
// load action.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "server/CloudSnapshot.h"
#include "server/HXServerAction.h"
#include "server/ServerLinks.h"
#include "server/ServerTexts.h"

namespace PT = ProfileTables;

namespace {

using ServerTexts::Get;
using Json = qx::net::Json;

// The device clock the throttles measure, whole and fractional seconds since 1970.
double DeviceNowSec() {
    auto& clock = qx::Platform::Ins().wallClock;
    // Without a clock the time is 0 and both throttles hold the save back: 0 > 0 + 3 is false, and
    // 0 < 0 + 60 is true.
    return clock ? clock->LocalSecondsSince1970() : 0.0;
}

constexpr size_t kMaxUserIdLength = 128;
constexpr size_t kMaxNicknameBytes = 256;

// Refuses control characters and overlong names; an empty name passes. The loop reads unsigned
// bytes so that those from 0x80 up, as in UTF-8 letters, count as large values. As signed chars
// they could be negative and fail the < 0x20 test.
bool SafeNickname(const std::string& name) {
    if (name.size() > kMaxNicknameBytes) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

// ---- the snapshot ---------------------------------------------------------------------------------

void HXServerAction::AddCloudSnapshot(Json& r) {
    CloudSnapshot::Context context{*DB_PlayerGameData::Ins(), *this, qx::Links<ServerLinks>(scene())};
    CloudSnapshot::Write(r, context);
}

// ---- the save ---------------------------------------------------------------------------------------

void HXServerAction::quellix_cloud_save_doing(bool FORCE_SAVE, int CALLER) {
    if (OS_Support::LOG_SERVER)
        OS_Support::LogPlain("[ HXServerAction ] quellix_cloud_save_doing : caller " + std::to_string(CALLER) +
                             (FORCE_SAVE ? ", forced" : ", manual"));
    auto& links = qx::Links<ServerLinks>(scene());
    // Only the disconnected state stops here. While the time check still runs (-1), the call goes
    // on to the throttles and the request's own gate.
    if (TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED) {
        links.ShowToast(Get("NETWORK_ERROR_RETRY"), 3.0f);
        return;
    }
    const double now = DeviceNowSec();
    if (FORCE_SAVE) {
        // The forced throttle lives in memory and starts at 0. It is stamped before the request
        // goes out, so a save that fails also counts. The test is strict: after a save at 100.0,
        // one at 103.0 is skipped and one at 103.1 runs. Forced saves neither read nor move the
        // manual save's 60 s stamp.
        if (now > dForceCloudSaveTimeSec_ + 3.0) {
            dForceCloudSaveTimeSec_ = DeviceNowSec();
            StartRoutine(quellix_cloud_save(true));
        } else if (OS_Support::LOG_SERVER) {
            OS_Support::LogPlain("[ HXServerAction ] a forced cloud save within 3 s of the last was skipped");
        }
        return;
    }
    const double last = EncryptedPlayerPrefs::GetDouble("BEFORE_CLOUD_SAVE_TIME_SEC", 0.0);
    // The manual throttle reads a stored stamp, and a missing one counts as 0. With the last save
    // at 1000 and now at 1012.5, 47.5 s remain and the box says 47; from 1060 on the save goes
    // out.
    if (now < last + 60.0) {
        const long long left = static_cast<long long>(std::trunc(last + 60.0 - now));
        links.ShowPopupOK(Get("SERVER"), Get("SERVER_CLOUD_SAVE_UNAVAILABLE_CONTINUOUSLY") + std::to_string(left) + Get("SECOND"),
                          nullptr);
        return;
    }
    StartRoutine(quellix_cloud_save(false));
}

qx::Routine HXServerAction::quellix_cloud_save(bool FORCE_SAVE) {
    // A closed gate ends the routine before anything is built, and without the EndServerConnection
    // call below.
    if (IsCheckServerValidationFailed(true)) co_return;
    Json request = MakeSendingJsonClass("quellix_cloud_save");
    // The snapshot has to be in the envelope before SendRequest, which takes the request over by
    // move.
    AddCloudSnapshot(request);
    Reply reply;
    co_await SendRequest(std::move(request), reply);
    // RESULT_HANDLED matches neither branch: its box, if any, is already up, so only the closing
    // call at the end runs.
    if (reply.result == RESULT_REFUSED) {
        showErrorLog(reply.data);
    } else if (reply.result == RESULT_SUCCESS) {
        // A forced save succeeds silently. The manual stamp is written only here, after success,
        // so a failed manual save can be tried again at once.
        if (!FORCE_SAVE) {
            ShowBox(Get("SERVER"), Get("SERVER_CLOUD_SAVE_SUCESS"));
            EncryptedPlayerPrefs::SetDouble("BEFORE_CLOUD_SAVE_TIME_SEC", DeviceNowSec());
        }
        EndServerConnectionSuccess();
    }
    EndServerConnection();
}

// ---- the inventory on the wire ---------------------------------------------------------------------

std::string HXServerAction::GenerateInventoryJson() {
    std::vector<DB_Equipment_Json> records;
    // Grade and code count from 0 in the list and from 1 on the wire: grade 0 with code 4 is sent
    // as 1 and 5. Kind, equipped state and level go out unchanged.
    for (const auto& item : DB_PlayerGameData::Ins()->listEquipment())
        records.push_back({item->iItemType, item->iItemEquiped, item->iItemGrade + 1, item->iItemCode + 1, item->iItemLevel});
    return ProfileJson::WriteEquipment(records);
}

void HXServerAction::GenerateInventoryFromJson(const std::string& jsonInventory) {
    // Only the size: what the server sends is the player's and is not written to the log.
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("jsonInventory : " + std::to_string(jsonInventory.size()) + " characters");
    // Anything but an array of records (the empty text of an absent member included) leaves the
    // inventory as it is.
    auto records = ProfileJson::ReadEquipment(jsonInventory);
    if (!records) {
        if (!jsonInventory.empty())
            qx::log::Error("[ HXServerAction ] the restored inventory is no list of items; the inventory stays");
        return;
    }
    // An empty list also keeps the current items, because the return comes before
    // EquipmentAllDelete.
    if (records->empty()) return;
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    p.EquipmentAllDelete();
    // With one or two records, each is marked as equipped, whatever state it was sent with.
    if (records->size() <= 2)
        for (auto& r : *records) r.E = PT::EQUIPED;
    for (auto& r : *records) {
        if (r.E < 0) r.E = PT::UNEQUIPED;
        // Kind, grade and code index the item tables: a record outside them is left out.
        const int codes = PT::SubtypeCountOfKind(r.T);
        // A code count of 0 marks an unknown kind. The upper limit for the code depends on the
        // kind: with 5 codes, 1 to 5 pass and 6 is skipped. One bad record does not stop the rest.
        if (codes == 0 || r.G < 1 || r.G > 6 || r.C < 1 || r.C > codes) {
            qx::log::Error("[ HXServerAction ] skipped a restored item with kind " + std::to_string(r.T) + ", grade " +
                           std::to_string(r.G) + ", code " + std::to_string(r.C));
            continue;
        }
        // The equipped state comes before the kind here, the reverse of the record's order.
        p.MakeInventoryItem(r.E, r.T, r.G, r.C, r.U, true, false);
    }
    // Display and storage are updated after the loop, when the list is complete.
    p.links().ViewInventoryEquipmentItemEuqip();
    p.links().UIManagerMainCharacterItem_LC();
    p.SaveEquipmentItemFromListToDB();
}

// ---- the restore -------------------------------------------------------------------------------------

bool HXServerAction::IsSafeUserId(const std::string& id) {
    // The text "null" needs its own test, since its letters would pass the character check below.
    // An id of 128 characters is accepted, one of 129 is not.
    if (id.empty() || id == "null" || id.size() > kMaxUserIdLength) return false;
    for (unsigned char c : id) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                        c == '_' || c == '.' || c == ':' || c == '@';
        if (!ok) return false;
    }
    return true;
}

bool HXServerAction::CloudLoadToSaveClinet(const Json& json) {
    using ServerWire::ReadText;
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("[ HXServerAction ] ---- cloud restore ----\n---- from the server ----\n----");

    // The user id becomes the prefix of every stored key the restore writes.
    const std::string uid = ReadText(json, "uid");
    const std::string uidGpgs = ReadText(json, "uidGPGS");
    const std::string nickname = ReadText(json, "nickname");
    // The second id may be missing, as "null" or empty, while uid must always be usable.
    const bool gpgsOk = uidGpgs == "null" || uidGpgs.empty() || IsSafeUserId(uidGpgs);
    // All three texts are checked before the first write, so a refused snapshot leaves the stored
    // and the live identity, the values and the inventory untouched.
    if (!IsSafeUserId(uid) || !gpgsOk || !SafeNickname(nickname)) {
        qx::log::Error("[ HXServerAction ] the restored identity is not usable; the snapshot was not restored");
        return false;
    }
    EncryptedPlayerPrefs::SetString("UID", uid);
    EncryptedPlayerPrefs::SetString("UID_GPGS", uidGpgs);
    EncryptedPlayerPrefs::SetString("GPGS_NICKANME_CURRENT", nickname);
    // The live identity changes along with the stored one, and before the values and the inventory
    // are written, because their keys carry this id as prefix.
    auto& id = OS_Support::identity();
    id.UID = uid;
    id.UID_GPGS = uidGpgs;
    id.GPGS_NICKNAME = nickname;

    // Every number is written through the snapshot's table, each held to its range.
    CloudSnapshot::Context context{*DB_PlayerGameData::Ins(), *this, qx::Links<ServerLinks>(scene())};
    CloudSnapshot::Restore(json, context);
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("[ HXServerAction ] profile values restored");

    GenerateInventoryFromJson(ReadText(json, "inventory"));
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("[ HXServerAction ] ---- cloud restore done ----\n----");
    return true;
}

// ---- the cloud load --------------------------------------------------------------------------------------

void HXServerAction::quellix_cloud_load_doing() {
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("[ HXServerAction ] ----\nquellix_cloud_load_doing\n----");
    StartRoutine(quellix_cloud_load());
}

qx::Routine HXServerAction::quellix_cloud_load() {
    // Leaves without EndServerConnection when the gate is busy, as this routine has not started a
    // request that it could end.
    if (IsConnection()) co_return;
    Reply reply;
    // The plain envelope is enough here, since the player's state travels in the answer. The reply
    // is a local of the coroutine, so the reference stays valid while the routine is suspended.
    co_await SendRequest(MakeSendingJsonClass("quellix_cloud_load"), reply);
    if (reply.result == RESULT_REFUSED) {
        showErrorLog(reply.data);
    } else if (reply.result == RESULT_SUCCESS) {
        CloudLoadToSaveClinet(reply.answer());
        EndServerConnectionSuccess();
    }
    // Runs for every outcome once the gate is passed, after EndServerConnectionSuccess in the
    // success case.
    EndServerConnection();
}
