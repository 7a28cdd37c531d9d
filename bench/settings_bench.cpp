// One settings write through the SQLite backend: a committed transaction in
// the WAL journal. Goal: median at most 40 microseconds. Each write changes
// the value, since SQLite leaves a page alone when a write changes nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/settings/sqlite_settings_store.h"

namespace {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rf-settings-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_SqliteSetInt(benchmark::State& state) {
    TempFolder folder;
    auto store = rf::SqliteSettingsStore::Open((folder.path / "settings.sqlite3").string());
    int coins = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("Coins", ++coins));
}
BENCHMARK(BM_SqliteSetInt)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_SqliteSetListText(benchmark::State& state) {
    TempFolder folder;
    auto store = rf::SqliteSettingsStore::Open((folder.path / "settings.sqlite3").string());
    const std::string lists[] = {"1|4|9|12|3|7|15|2|18", "1|4|9|12|3|7|15|2|18|5"};
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->SetString("UnlockedSkin", lists[++i & 1]));
}
BENCHMARK(BM_SqliteSetListText)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
