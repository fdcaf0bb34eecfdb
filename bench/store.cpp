// Store write cost: a frame that writes many encrypted values and commits them at its end.
#include "engine/log.h"
#include "engine/store/pref_database.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TempStore {
    fs::path dir;
    std::unique_ptr<qx::PrefDatabase> db;
    TempStore() {
        std::string tmpl = (fs::temp_directory_path() / "qx_bench_store_XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
        db = std::make_unique<qx::PrefDatabase>(qx::PrefDatabase::FileIn(dir), qx::DerivePrefKey("bench"));
    }
    ~TempStore() {
        db.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("uid0123456789ITEM_COUNT_" + std::to_string(i));
    return keys;
}

// 1,000 encrypted int writes, then the end-of-frame commit (one transaction, on the store's
// writer; each frame's end waits for the frame before it to be written, so this measures the
// writer keeping up). The keys already exist after the first iteration, as they would in a
// running game.
void BM_EncryptedIntWritesCommittedAtFrameEnd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TempStore store;
    std::vector<std::string> keys = Keys(n);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < n; ++i) store.db->encrypted().SetInt(keys[i], i + round);
        store.db->EndOfFrame();
    }
    store.db->Flush();
    state.SetItemsProcessed(state.iterations() * n);
    if (!store.db->persistent() || store.db->writeFailing()) state.SkipWithError("store not writable");
}
BENCHMARK(BM_EncryptedIntWritesCommittedAtFrameEnd)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same writes through an explicit Save, which also waits for the disk.
void BM_EncryptedIntWritesSaved(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TempStore store;
    std::vector<std::string> keys = Keys(n);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < n; ++i) store.db->encrypted().SetInt(keys[i], i + round);
        benchmark::DoNotOptimize(store.db->Save());
    }
    state.SetItemsProcessed(state.iterations() * n);
    if (!store.db->persistent() || store.db->writeFailing()) state.SkipWithError("store not writable");
}
BENCHMARK(BM_EncryptedIntWritesSaved)->Arg(1000)->Unit(benchmark::kMillisecond);

// A single value saved at once, the profile's usual set-then-save.
void BM_SingleEncryptedWriteSaved(benchmark::State& state) {
    TempStore store;
    int round = 0;
    for (auto _ : state) {
        store.db->encrypted().SetInt("uid0123456789LEVEL", ++round);
        benchmark::DoNotOptimize(store.db->Save());
    }
}
BENCHMARK(BM_SingleEncryptedWriteSaved)->Unit(benchmark::kMicrosecond);

}  // namespace
