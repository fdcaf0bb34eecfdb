// libFuzzer target: the game client's reading of a start-check answer object, as a server could
// send it: the remote game settings written to the cache and applied over the built-in values,
// the restore of a cloud snapshot with its identity check, and the inventory reader. An input
// is turned into an answer object of known and unknown members with odd values (texts that are
// no numbers, numbers out of range, nested JSON, inventories of records outside the tables).
// Nothing may crash, and what the restore writes must hold: an adopted user id is one that may
// prefix stored keys, and every item the inventory holds is one the item tables have.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "server/HXServerAction.h"
#include "tables/DB_Chapter.h"
#include "texts/TD.h"
#include "tools/devserver/fuzz/answer_gen.h"

namespace {

using Json = qx::net::Json;
namespace PT = ProfileTables;

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_client_answer: %s: %s\n", what, detail.c_str());
    __builtin_trap();
}

struct World {
    std::unique_ptr<qx::Scene> scene;
    std::shared_ptr<qx::PrefDatabase> db;
};

World* Setup() {
    qx::log::SetEcho(false);  // refused values are logged; thousands a second are noise
    qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
    std::string dir = (std::filesystem::temp_directory_path() / "qx_fuzz_client_XXXXXX").string();
    if (!mkdtemp(dir.data())) return nullptr;
    auto* w = new World;
    w->scene = std::make_unique<qx::Scene>();
    qx::Platform::Install(*w->scene, qx::Platform::Fakes(dir));
    w->db = PlayerPrefs::Open(*w->scene, dir, "fuzz-client-key");
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
    w->scene->CreateObject("DB_Chapter")->AddComponent<DB_Chapter>();
    return w;
}

bool ItemInTables(const SC_EquipmentItem& item) {
    const int codes = PT::SubtypeCountOfKind(item.iItemType);
    return codes > 0 && item.iItemGrade >= 0 && item.iItemGrade <= 5 && item.iItemCode >= 0 && item.iItemCode < codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World* world = Setup();
    if (!world) return 0;
    HXConfig::ResetToDefaults();
    auto& id = OS_Support::identity();
    id.UID = "fuzz-device";
    id.UID_GPGS = "null";
    id.GAME_SERVICE_LOGINED = true;
    EncryptedPlayerPrefs::SetInt("GAME_SETTING_VERSION", 0);

    fuzzanswer::Bytes in(data, size);
    const Json answer = fuzzanswer::MakeAnswer(in, size);

    HXServerAction* client = HXServerAction::Ins();
    client->InitGameSettingVersion(true, &answer);
    client->InitGameSettingVersion(false, nullptr);
    const std::string before = id.UID;
    const bool restored = client->CloudLoadToSaveClinet(answer);
    if (restored && !HXServerAction::IsSafeUserId(id.UID)) Broken("an unsafe user id was adopted", id.UID);
    if (!restored && id.UID != before) Broken("a refused restore changed the identity", id.UID);
    for (const auto& item : DB_PlayerGameData::Ins()->listEquipment())
        if (!item || !ItemInTables(*item))
            Broken("an item outside the tables", item ? std::to_string(item->iItemType) : "null");
    // The reader alone, on the same text as a member and as the whole input.
    client->GenerateInventoryFromJson(ServerWire::ReadText(answer, "inventory"));
    client->GenerateInventoryFromJson(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& item : DB_PlayerGameData::Ins()->listEquipment())
        if (!item || !ItemInTables(*item)) Broken("an item outside the tables from the reader", "");
    // The applied values feed the next start; one frame commits the store as the game does.
    world->scene->Step();
    return 0;
}
