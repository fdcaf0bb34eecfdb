// The profile load routine over a full profile: every value stored and a 200-item inventory.
// Each iteration starts as the app does (opens the preference file in a new scene), runs the
// routine to its end and reports the time; the target is 20 ms or less.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/platform/platform.h"
#include "engine/scene.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"

namespace {
namespace fs = std::filesystem;

// Holds a unique scratch directory for the life of the object. mkdtemp rewrites the X's of tmpl in
// place, so dir is taken from the buffer after the call.
struct Folder {
    fs::path dir;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "qx_bench_profile_XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
    }
    ~Folder() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, which a
        // destructor must not do.
        fs::remove_all(dir, ec);
    }
};

// Both the fill and every timed iteration open the store through here, so the profile is read back
// with the same folder, key string and identity it was written with.
std::unique_ptr<qx::Scene> OpenScene(const fs::path& dir) {
    auto scene = std::make_unique<qx::Scene>();
    qx::Platform::Install(*scene, qx::Platform::Fakes(dir.string()));
    PlayerPrefs::Open(*scene, dir.string(), "bench-profile");
    OS_Support::identity().UID = "bench-user-0001";
    OS_Support::identity().GAME_SERVICE_LOGINED = true;
    return scene;
}

// Writes a played-in profile: every family set once and 200 owned items.
void FillProfile(const fs::path& dir) {
    auto scene = OpenScene(dir);
    auto& p = *DB_PlayerGameData::Ins();
    p.setCoin(123456);
    p.setGem(789);
    p.setUserLevel(35);
    p.USER_EXP(250000);
    p.setUserTalentTotalLevel(40);
    p.setOpenChapter(5);
    p.setSelectedChapter(4);
    p.setActionPoint(12);
    p.setActionPointRecoveryTime(1'700'000'720);
    p.setSilverKey(3);
    p.setGoldKey(2);
    p.setUser_Scroll_Weapon(40);
    p.setUser_Scroll_Armor(30);
    p.setUser_Scroll_Accessory(20);
    p.setUser_Scroll_Pet(10);
    p.setGemPiece(55);
    p.setSilverKeyPiece(66);
    p.setUserRandomScrollPiece(77);
    p.setResurectionKit(4);
    p.setEventPackageBuyCount(1);
    p.setUserGameAutoSaveCount(12);
    p.setUserGamePlayCount(300);
    p.setDailyAttendanceReward(3);
    p.GACHA_RANDOM_USING_COUNT_NORMAL(120);
    p.EquipmentAllDelete();
    namespace PT = ProfileTables;
    const int kinds[] = {PT::ITEM_TYPE_EQUIPMENT_WEAPON, PT::ITEM_TYPE_EQUIPMENT_ARMOR, PT::ITEM_TYPE_EQUIPMENT_ACCESSORY,
                         PT::ITEM_TYPE_EQUIPMENT_PET, PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH, PT::ITEM_TYPE_EQUIPMENT_BALL};
    for (int i = 0; i < 200; ++i) {
        int kind = kinds[i % 6];
        // The first six items, one of each kind, pass 1 as the first argument and the rest pass 0.
        // The modulo keeps the fourth argument within 1 and the kind's subtype count. For i = 8
        // the kind is the accessory, the third argument 3 and the fifth 9.
        p.MakeInventoryItem(i < 6 ? 1 : 0, kind, 1 + i % 6, 1 + i % PT::SubtypeCountOfKind(kind), 1 + i % 20, true, false);
    }
    p.SaveEquipmentItemFromListToDB();
    PlayerPrefs::Save();
}

void BM_ProfileLoadRoutine(benchmark::State& state) {
    // Declared before the loop so that the directory outlives every scene opened on it; it is
    // filled once, outside the timing.
    Folder folder;
    FillProfile(folder.dir);
    size_t items = 0;
    for (auto _ : state) {
        auto scene = OpenScene(folder.dir);
        auto& p = *DB_PlayerGameData::Ins();
        // Starts the load, which the frames stepped below carry on until isInited() turns true, so
        // the time covers whole scene steps.
        p.Init_Start();
        while (!DB_PlayerGameData::isInited()) scene->Step();
        items = p.listEquipment().size();
        state.PauseTiming();
        // Reset by hand while the timer is paused; left to the end of the loop body, the teardown
        // would be counted.
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_ProfileLoadRoutine)->Unit(benchmark::kMillisecond);

}  // namespace
