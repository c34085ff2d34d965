// Throughput of the level generator: levels made and proven per minute per core, for each kind of level, on a fixed
// run of seeds at each kind's usual tier, one worker at a time (the generator's trials fill as many cores as it has
// workers, so one worker measures one core). The counter includes the compositions passed over on the way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "generator/LevelGenerator.h"

namespace bench {
namespace {

constexpr unsigned kSeeds = 3;

void BM_GeneratorLevelsPerMinute(benchmark::State& state, generator::LevelKind kind, generator::Tier tier) {
  generator::GeneratorSettings settings;
  settings.workers = 1;
  generator::LevelGenerator levels(settings);
  double made = 0.0;
  double compositions = 0.0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
      std::string why;
      const std::optional<generator::GeneratedLevel> level = levels.Generate({seed, kind, tier}, why);
      made += level ? 1.0 : 0.0;
      compositions += level ? level->composition : settings.compositions;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["levels_per_min_per_core"] = made / (seconds / 60.0);
  state.counters["compositions_per_level"] = made > 0.0 ? compositions / made : 0.0;
  state.counters["levels"] = made;
}

BENCHMARK_CAPTURE(BM_GeneratorLevelsPerMinute, Strokes, generator::LevelKind::Strokes, generator::Tier::Medium)
    ->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_GeneratorLevelsPerMinute, Sling, generator::LevelKind::Sling, generator::Tier::Medium)
    ->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_GeneratorLevelsPerMinute, Bonus, generator::LevelKind::Bonus, generator::Tier::Medium)
    ->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_GeneratorLevelsPerMinute, Boss, generator::LevelKind::Boss, generator::Tier::Hard)
    ->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace bench
