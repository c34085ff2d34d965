// Boxes placed at one point above the ground, through the headless game: the memory such a pile takes while it
// spreads, held by the bound on pairs of shapes. An iteration is one frame. `heap_mb` is the most the C library's
// allocator held beyond what it held before the scene came; `rss_mb` the peak resident size of the whole process
// during the case (the kernel's high-water mark is reset first); `pairs` the most pairs at once, `bound` the world's
// bound on them. Unbounded, 1000 boxes took 1.46 GB and 2000 crashed Bullet's solver out of memory.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessWorld.h"
#include "platform/core/Log.h"

namespace bench {
namespace {

nlohmann::json Pile(int boxes) {
  nlohmann::json objects = nlohmann::json::array();
  objects.push_back({{"name", "Ground"},
                     {"position", {0, -0.5, 0}},
                     {"components", {{{"type", "BoxCollider"}, {"size", {100, 1, 100}}}}}});
  for (int i = 0; i < boxes; ++i) {
    objects.push_back({{"name", "Box" + std::to_string(i)},
                       {"position", {0, 1, 0}},
                       {"components", {{{"type", "BoxCollider"}}, {{"type", "RigidBody"}}}}});
  }
  return {{"name", "Pile"}, {"objects", objects}};
}

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The process's peak resident size so far, from /proc/self/status; 0 where it cannot be read.
std::size_t PeakResident() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  }
  return 0;
}

void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_PileAtOnePoint(benchmark::State& state) {
  platform::Log::SetConsole(false);
  ResetPeakResident();
  const std::size_t before = HeapInUse();
  std::size_t peakHeap = 0;
  int peakPairs = 0;
  {
    app::HeadlessWorld world;
    const std::filesystem::path file = world.Folder() / "pile.json";
    std::ofstream(file) << Pile(static_cast<int>(state.range(0))).dump();
    if (!world.Load(file)) {
      state.SkipWithError("the scene did not load");
      return;
    }
    const platform::PhysicsWorld& physics = world.Systems().Physics().World();
    for (auto _ : state) {
      world.Frames(1);
      peakHeap = std::max(peakHeap, HeapInUse());
      peakPairs = std::max(peakPairs, physics.Stats().pairs);
    }
    state.counters["bound"] = physics.PairBound();
  }
  state.counters["pairs"] = peakPairs;
  state.counters["heap_mb"] = Megabytes(peakHeap - std::min(peakHeap, before));
  state.counters["rss_mb"] = Megabytes(PeakResident());
}

BENCHMARK(BM_PileAtOnePoint)->Arg(500)->Arg(2000)->Arg(5000)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
