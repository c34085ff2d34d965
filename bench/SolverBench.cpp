// Throughput of the level solver: simulated level-seconds per wall second per core, for trials of the solver's own
// aimed shots played from the start of the heaviest level of the build list and of the slingshot trial level, by one
// worker and by six at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "solver/Branch.h"
#include "solver/ShotSampler.h"
#include "solver/TempFolder.h"

namespace bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Trials per worker and iteration: a worker that finishes early takes the next one, as in a search.
constexpr int kTrialsPerWorker = 2;

// Shots of the solver's own, `workers` at a time, from the start of `scene`.
void MeasureThroughput(benchmark::State& state, const std::string& scene, int workers) {
  const solver::TempFolder folder("pathblast-solver-bench");
  solver::Branch branch({scene, 1, folder.Path(), {}, {}});
  const auto never = solver::Branch::Clock::now() + std::chrono::hours(24);
  std::string error;
  const std::optional<solver::LevelFacts> facts = branch.Ready(never, error);
  if (!facts) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<solver::Branch::Task> shots;
  for (const solver::Shot& shot : solver::ShotSampler(*facts, 1).Aimed()) shots.push_back({shot});
  if (shots.empty()) {
    state.SkipWithError("nothing to aim at");
    return;
  }
  double frames = 0.0;
  double trials = 0.0;
  size_t next = 0;
  for (auto _ : state) {
    std::vector<solver::Branch::Task> round;
    for (int i = 0; i < kTrialsPerWorker * workers; ++i) round.push_back(shots[next++ % shots.size()]);
    for (const solver::TrialResult& result : branch.Run(round, workers, never)) {
      frames += result.frames;
      ++trials;
    }
  }
  state.counters["level_s_per_wall_s_per_core"] =
      benchmark::Counter(frames * kFrameSeconds / workers, benchmark::Counter::kIsRate);
  state.counters["trials_per_s"] = benchmark::Counter(trials, benchmark::Counter::kIsRate);
}

void BM_SolverThroughput(benchmark::State& state) {
  const int level = BenchGame::Heaviest();
  if (level < 0) {
    state.SkipWithError("no level of the build list could be loaded");
    return;
  }
  state.counters["level"] = level;
  MeasureThroughput(state, std::to_string(level), static_cast<int>(state.range(0)));
}

// Aims dragged at the sling of the slingshot trial level.
void BM_SolverSlingThroughput(benchmark::State& state) {
  MeasureThroughput(state, "SlingTrial", static_cast<int>(state.range(0)));
}

BENCHMARK(BM_SolverThroughput)->Arg(1)->Arg(6)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolverSlingThroughput)->Arg(1)->Arg(6)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
