// The whole game frame against bare Bullet on the same bodies, in one process, alternating frame by frame: the
// heaviest level standing, the same level blasted, and pre-broken structures of 1000 and 3000 fragments kept flying
// by a blast every second. An iteration is one game frame (its time is the reported time), then the bare world's
// same steps; `ratio` is the game's time over Bullet's own. Allocations are counted through malloc, so Bullet's
// and the drivers' count too: per frame in the steady state, and per frame of the first six after each blast.
// On the level, the heap of bricks may crush the enemies and so win it: the frames of the kills and of the win
// allocate for them (limp bones, routines, the win's coins, the store's save), every other frame nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchGame.h"
#include "RawBulletCopy.h"
#include "support/HeapCounter.h"

namespace bench {
namespace {

enum class Kind { LevelAtRest, LevelBlasted, Fragments };

struct Case {
  Kind kind;
  int fragments = 0;
};

constexpr int kBlastEvery = 60;
constexpr int kBlastFrames = 6;
// Two blasts before timing: pools, lists and caches of both worlds reach the size the blasts need.
constexpr int kWarmUpFrames = 2 * kBlastEvery;
constexpr int kFragmentColumns = 20;
constexpr int kFragmentRows = 10;
constexpr glm::vec3 kFragmentSize{0.498f, 0.25f, 0.25f};
constexpr float kLayerSpacing = 0.3f;

nlohmann::json Fragment(int index) {
  const int column = index % kFragmentColumns;
  const int row = index / kFragmentColumns % kFragmentRows;
  const int layer = index / (kFragmentColumns * kFragmentRows);
  const glm::vec3 position((column - 0.5f * kFragmentColumns) * 0.5f, kFragmentSize.y * (row + 0.5f), layer * kLayerSpacing);
  const nlohmann::json size = {kFragmentSize.x, kFragmentSize.y, kFragmentSize.z};
  return {{"name", "F" + std::to_string(index)},
          {"position", {position.x, position.y, position.z}},
          {"components",
           {{{"type", "RigidBody"}, {"mass", 2.5}, {"isKinematic", true}},
            {{"type", "BoxCollider"}, {"size", size}},
            {{"type", "MeshRenderer"}, {"mesh", "Box"}, {"color", "#9c4432"}, {"size", size}}}}};
}

// Layers of a brick wall's fragments, one behind the other, before a camera.
nlohmann::json FragmentScene(int fragments) {
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < fragments; ++i) children.push_back(Fragment(i));
  return {{"objects",
           {{{"template", "Level/Ground"}, {"name", "Ground"}},
            {{"name", "Camera"}, {"tag", "MainCamera"}, {"position", {0, 4, -18}}, {"components", {{{"type", "Camera"}}}}},
            {{"name", "Structure"}, {"components", {{{"type", "Destructible"}}}}, {"children", children}}}}};
}

std::unique_ptr<BenchGame> MakeGame(const Case& c) {
  if (c.kind == Kind::Fragments) return std::make_unique<BenchGame>(FragmentScene(c.fragments));
  return std::make_unique<BenchGame>(BenchGame::Heaviest());
}

// Sums of one side's frames.
struct Tally {
  double seconds = 0.0;
  uint64_t allocations = 0;
  int64_t frames = 0;
};

class PairedFrames {
 public:
  PairedFrames(BenchGame& game, RawBulletCopy& raw, bool blasts) : myGame(game), myRaw(raw), myBlasts(blasts) {}

  // One game frame and the bare world's same steps; the game frame's seconds.
  double Frame() {
    using Clock = std::chrono::steady_clock;
    const bool blast = myBlasts && myFrame % kBlastEvery == 0;
    if (blast) {  // the push is the benchmark's own; its frames are the game's
      myRaw.Match(myGame.World());
      myRaw.Blast(myGame.Blast());
    }
    const bool blastFrame = myBlasts && myFrame % kBlastEvery < kBlastFrames;
    ++myFrame;
    const uint64_t allocations = testing_support::HeapCounter::Allocations();
    const Clock::time_point start = Clock::now();
    const int steps = myGame.Frame();
    const Clock::time_point between = Clock::now();
    Tally& game = blastFrame ? blastFrames : steadyFrames;
    game.allocations += testing_support::HeapCounter::Allocations() - allocations;
    myRaw.Steps(steps);
    const double seconds = std::chrono::duration<double>(between - start).count();
    game.seconds += seconds;
    ++game.frames;
    raw.seconds += std::chrono::duration<double>(Clock::now() - between).count();
    ++raw.frames;
    awakeSum += myGame.AwakeCount();
    const platform::PhysicsStats stats = myGame.World().Stats();
    pointSum += stats.activePoints;
    copyPointSum += myRaw.ActivePoints();
    peakManifolds = std::max(peakManifolds, stats.manifolds);
    return seconds;
  }

  // The tallies start again; the blasts keep their rhythm.
  void Forget() {
    steadyFrames = blastFrames = raw = Tally{};
    awakeSum = pointSum = copyPointSum = 0.0;
  }

  Tally steadyFrames;
  Tally blastFrames;
  Tally raw;
  double awakeSum = 0.0;
  double pointSum = 0.0;
  double copyPointSum = 0.0;
  int peakManifolds = 0;

 private:
  BenchGame& myGame;
  RawBulletCopy& myRaw;
  bool myBlasts;
  int myFrame = 0;
};

void BM_FrameAgainstBareBullet(benchmark::State& state, Case c) {
  const std::unique_ptr<BenchGame> game = MakeGame(c);
  if (!game->Loaded()) {
    state.SkipWithError("the scene did not load");
    return;
  }
  const bool blasts = c.kind != Kind::LevelAtRest;
  if (blasts) game->Blast();  // frees the structures, so the copy holds them free
  game->Frame();
  RawBulletCopy raw(game->World());
  PairedFrames paired(*game, raw, blasts);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) paired.Frame();
  paired.Forget();
  const double bulletBefore = game->World().BulletSeconds();
  for (auto _ : state) state.SetIterationTime(paired.Frame());

  const Tally& steady = paired.steadyFrames;
  const Tally& blast = paired.blastFrames;
  const double gameSeconds = steady.seconds + blast.seconds;
  state.counters["ratio"] = paired.raw.seconds > 0.0 ? gameSeconds / paired.raw.seconds : 0.0;
  // The ratio in two factors: Bullet in the game's world over the copy (the heaps part ways between blasts),
  // and the whole game frame over its own Bullet steps (what the game adds).
  const double gameBullet = game->World().BulletSeconds() - bulletBefore;
  state.counters["bullet_ratio"] = paired.raw.seconds > 0.0 ? gameBullet / paired.raw.seconds : 0.0;
  state.counters["layer_ratio"] = gameBullet > 0.0 ? gameSeconds / gameBullet : 0.0;
  state.counters["bare_ms"] = 1e3 * paired.raw.seconds / static_cast<double>(paired.raw.frames);
  state.counters["allocs_per_frame"] =
      steady.frames ? static_cast<double>(steady.allocations) / static_cast<double>(steady.frames) : 0.0;
  state.counters["allocs_per_blast_frame"] =
      blast.frames ? static_cast<double>(blast.allocations) / static_cast<double>(blast.frames) : 0.0;
  const auto perFrame = [&](double sum) { return sum / static_cast<double>(paired.raw.frames); };
  state.counters["awake"] = perFrame(paired.awakeSum);
  // The solver's work on each side: a heap with more contacts costs Bullet more in either world.
  state.counters["points"] = perFrame(paired.pointSum);
  state.counters["copy_points"] = perFrame(paired.copyPointSum);
  state.counters["bodies"] = raw.Count();
  state.counters["joints"] = raw.JointCount();
  state.counters["game_joints"] = game->World().Stats().joints;
  state.counters["peak_manifolds"] = paired.peakManifolds;
}

BENCHMARK_CAPTURE(BM_FrameAgainstBareBullet, HeaviestLevelAtRest, Case{Kind::LevelAtRest})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameAgainstBareBullet, HeaviestLevelBlasted, Case{Kind::LevelBlasted})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameAgainstBareBullet, Fragments1000, Case{Kind::Fragments, 1000})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameAgainstBareBullet, Fragments3000, Case{Kind::Fragments, 3000})
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
