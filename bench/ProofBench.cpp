// Every level's proof replayed through the headless game until its win, each level opened on its own: about half
// the time CI spends proving the levels (the test replays each proof again in the level reached from the one
// before it), and the frames that took.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/HeadlessWorld.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Assets.h"

namespace bench {
namespace {

// After the proof's last event: the debris watch and the win's delay.
constexpr int kSettleFrames = 720;

// Frames played until the level was won; 0 when it was not or has no proof.
int ReplayUntilWon(int level) {
  const std::filesystem::path proof = platform::Assets::Root() / "proofs" / ("Level" + std::to_string(level) + ".json");
  app::HeadlessWorld world;
  std::string error;
  platform::SceneManager& scenes = world.Engine().Scenes();
  if (!world.Input().LoadFile(proof, error) || !scenes.LoadBuildList("build.json")) return 0;
  scenes.LoadScene(level);
  scenes.ProcessLoads();
  const int last = world.Input().LastFrame() + kSettleFrames;
  for (int frame = 1; frame <= last; ++frame) {
    world.Frames(1);
    if (GameManager::Instance && GameManager::Instance->curOutcome == GameManager::Outcome::Won) return frame;
  }
  return 0;
}

void BM_ReplayEveryProof(benchmark::State& state) {
  platform::Log::SetConsole(false);
  int levels = 0;
  int won = 0;
  double frames = 0.0;
  for (auto _ : state) {
    platform::SceneManager list;
    list.LoadBuildList("build.json");
    levels = list.SceneCountInBuildSettings() - 1;
    won = 0;
    frames = 0.0;
    for (int level = 1; level <= levels; ++level) {
      const int played = ReplayUntilWon(level);
      won += played > 0;
      frames += played;
    }
  }
  state.counters["levels"] = levels;
  state.counters["won"] = won;
  state.counters["frames"] = frames;
}

BENCHMARK(BM_ReplayEveryProof)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
