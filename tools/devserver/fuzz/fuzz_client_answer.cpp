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

// Member names the client reads from an answer object.
const char* const kNames[] = {
    "gsv", "noticeOrder", "notice", "fct", "cro", "tpn", "tcs", "asavec", "aprs", "cmsp", "bwcm", "eg01", "eg10",
    "gars", "sbms", "normalChapterCnt", "cst0001", "cpr0001", "cbd0011", "cdhb0011", "cst0012", "pt001u", "pt060k",
    "pt019j", "sha001t", "sha001c", "sha018t", "sbd001t", "sbd011c", "sfa002t", "sfa003t", "bp_sn", "bp_pt", "bp_et",
    "bp_dt", "bp_nd", "bp_nr01", "bp_pr30", "npdi", "adfp", "plcl", "uid", "uidGPGS", "nickname", "inventory",
    "level", "exp", "levelTalent", "gold", "diamond", "timeActionPoint", "timeBoxNormal", "timeSupply",
    "timeDailyReward", "gachaRndSeedNormal", "gachaRndUsingCntSupply", "bpSeasonNo", "bpPassOn", "bpDestory",
    "pieceKeyGold", "specialRouletteCnt", "d1", "d6", "dp2", "dailyR3", "tuReward", "save", "nup", "lk"};
const char* const kValues[] = {"0",    "1",     "-1",        "2147483647", "2147483648", "-2147483649",
                               "12.5", "1e309", "nan",       "",           "null",       "true",
                               " 7 ",  "0x10",  "1/2//x",    "9999-99-99 99:99:99",     "2024-02-30 00:00:00",
                               "1970-01-01 00:00:00", "player-1", "../x", "a\nb", "[]", "[{}]"};

// The input read a byte at a time, over and over, so that the few bytes of libFuzzer's first
// inputs already make a whole answer; a text takes the bytes that follow, wrapping too.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    unsigned next() { return size_ ? data_[at_++ % size_] : 0u; }
    int small(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<unsigned>(hi - lo + 1)); }
    std::string text(size_t maxLength) {
        std::string out;
        for (size_t n = next() % (maxLength + 1); n > 0 && size_; --n) out.push_back(static_cast<char>(next()));
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// An inventory text: records near and past the edges of the tables, or any bytes.
std::string Inventory(Bytes& in) {
    if (in.next() < 40) return in.text(80);
    std::string out = "[";
    const int records = in.small(0, 8);
    for (int r = 0; r < records; ++r) {
        if (r) out += ",";
        out += "{";
        const char* fields[] = {"T", "E", "G", "C", "U"};
        bool first = true;
        for (const char* f : fields) {
            if (in.next() < 20) continue;  // a missing field
            int v = 0;
            if (f[0] == 'T') v = 100000 + in.small(-2, 10);
            else if (f[0] == 'E') v = in.small(-5, 25);
            else v = in.small(-3, 70);
            out += std::string(first ? "" : ",") + "\"" + f + "\":" + std::to_string(v);
            first = false;
        }
        out += "}";
    }
    return out + "]";
}

Json Value(Bytes& in, const std::string& name) {
    if (name == "inventory") return Inventory(in);
    const unsigned kind = in.next();
    if (kind < 150) return kValues[kind % std::size(kValues)];
    if (kind < 200) return in.text(48);
    if (kind < 225) {
        auto json = qx::net::ParseJson(in.text(48), 4096, 8);
        return json ? *json : Json(nullptr);
    }
    int64_t v = 0;
    for (int i = 0; i < 8; ++i) v = static_cast<int64_t>((static_cast<uint64_t>(v) << 8) | in.next());
    return v;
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

    Bytes in(data, size);
    Json answer = Json::object();
    answer["gsv"] = std::to_string(in.small(-1, 3));
    const int members = size == 0 ? 0 : in.small(0, 40);
    for (int m = 0; m < members; ++m) {
        const unsigned pick = in.next();
        const std::string name = pick < 230 ? kNames[pick % std::size(kNames)] : in.text(16);
        answer[name] = Value(in, name);
    }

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
