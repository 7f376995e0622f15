#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

// A store in a fresh temporary folder, removed afterwards.
struct BenchStore {
    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> store;
    BenchStore() {
        std::string pattern = std::filesystem::temp_directory_path() / "tricube-bench-XXXXXX";
        folder = mkdtemp(pattern.data());
        store = engine::SqlitePreferenceStore::open(folder / "prefs.sqlite");
        for (int i = 0; i < 100; ++i)
            store->setInt("key_" + std::to_string(i), i);
    }
    ~BenchStore() {
        store.reset();
        std::filesystem::remove_all(folder);
    }
};

// Each write is its own synced transaction: this is what a coin change costs.
void sqliteSetInt(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state)
        bench.store->setInt("game_coins_count", ++value);
}
BENCHMARK(sqliteSetInt);

void sqliteGetInt(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.store->getInt("key_50"));
}
BENCHMARK(sqliteGetInt);

}  // namespace
