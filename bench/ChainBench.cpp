// A chain of 40 barrels going off among 300 fallen bricks and 10 ragdolls: the frame cost of the chain's first
// second and its heap allocations (FrameBench sets whole frames against bare Bullet).
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "SceneWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Destructible.h"
#include "support/HeapCounter.h"

namespace bench {
namespace {

constexpr int kBarrels = 40;
constexpr int kRagdolls = 10;
// The wall falls and the barrels are armed before the chain starts.
constexpr int kSettleFrames = 120;
// One second of the chain and the debris it throws.
constexpr int kChainFrames = 60;

nlohmann::json ChainScene() {
  nlohmann::json objects = nlohmann::json::array({{{"template", "Level/Ground"}, {"name", "Ground"}},
                                                  Placed("Physics/BrickWall", "Wall", 0.0f)});
  for (int i = 0; i < kBarrels; ++i) objects.push_back(Placed("Props/Barrel", "B" + std::to_string(i), 0.9f * i - 18.0f));
  for (int i = 0; i < kRagdolls; ++i) objects.push_back(Placed("Ragdolls/Enemy", "R" + std::to_string(i), 3.0f * i - 14.0f, 0.5f));
  return {{"objects", objects}};
}

// The scene settled: the wall has fallen and the barrels are armed.
class ChainWorld : public SceneWorld {
 public:
  ChainWorld() : SceneWorld(ChainScene()) {
    if (platform::Destructible* wall = platform::FindObjectOfType<platform::Destructible>()) wall->Activate();
    for (int frame = 0; frame < kSettleFrames; ++frame) Frame();
  }
  void SetOff() {
    if (platform::Object* first = Find("B0")) platform::SendMessage(*first, "ExplodeNow");
  }
};

// One iteration is one game frame of the chain's first second: the frame it goes off in, then its debris.
void BM_BarrelChainFrame(benchmark::State& state) {
  std::unique_ptr<ChainWorld> world;
  int left = 0;
  uint64_t allocations = 0;
  uint64_t steadyAllocations = 0;
  int frames = 0;
  int steadyFrames = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      world.reset();
      world = std::make_unique<ChainWorld>();
      left = kChainFrames;
      state.ResumeTiming();
    }
    const uint64_t before = testing_support::HeapCounter::Allocations();
    // The chain goes off inside the first timed frame, as a rocket's blast would set it off.
    if (left == kChainFrames) world->SetOff();
    world->Frame();
    const uint64_t made = testing_support::HeapCounter::Allocations() - before;
    allocations += made;
    ++frames;
    // After the chain's own frame and a few of flying debris, the pools have what they need.
    if (kChainFrames - left >= 10) {
      steadyAllocations += made;
      ++steadyFrames;
    }
    --left;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
  state.counters["allocs_per_warm_frame"] = steadyFrames ? static_cast<double>(steadyAllocations) / steadyFrames : 0.0;
}

BENCHMARK(BM_BarrelChainFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
