// The runner's `dump` with many stored keys: it must grow linearly with the keys (it once took
// 12 s at 100,000 keys, quadratic in their number).
#include <benchmark/benchmark.h>

#include "apps/railfill/GameDump.h"
#include "engine/engine.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/prefs.h"

namespace {

using namespace rf;

void BM_DumpStoredKeys(benchmark::State& state) {
    Prefs::Use(std::make_unique<MemorySettingsStore>());
    for (int64_t i = 0; i < state.range(0); ++i) Prefs::SetInt("key" + std::to_string(i), static_cast<int>(i));
    World world;
    for (auto _ : state) benchmark::DoNotOptimize(play::DumpGameText(world).size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DumpStoredKeys)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
