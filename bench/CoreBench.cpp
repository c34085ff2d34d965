// Frame overhead of the object model: 1000 updating objects and 100 running routines.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/TypeBuilder.h"
#include "support/HeapCounter.h"

namespace bench {

// Does one small transform read and write per frame, so the measured time is mostly the engine's
// own work around Update().
class Spinner : public platform::Component {
  PLATFORM_TYPE(Spinner)
 public:
  void Update() override {
    platform::Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(platform::Time::deltaTime, 0, 0));
  }
};
PLATFORM_REGISTER(Spinner)

namespace {

// Never finishes: each resumption adds one tick and suspends again. The reference is kept across
// suspensions, so the int must stay valid as long as the routine is resumed.
platform::Routine Ticker(int& ticks) {
  for (;;) {
    ++ticks;
    co_await platform::NextFrame();
  }
}

struct FrameScene {
  // The engine member is constructed before this body runs, so the objects have an engine to live
  // in. The routines' host is one more Spinner, which makes 1001 updating objects.
  FrameScene() {
    platform::Log::SetConsole(false);
    for (int i = 0; i < 1000; ++i) platform::CreateObject("Spinner")->AddComponent<Spinner>();
    Spinner* host = platform::CreateObject("Host")->AddComponent<Spinner>();
    for (int i = 0; i < 100; ++i) host->StartCoroutine(Ticker(ticks));
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);  // warm-up: starts, list growth
  }
  platform::Engine engine;
  int ticks = 0;
};

void BM_FrameOverhead(benchmark::State& state) {
  FrameScene scene;
  uint64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const uint64_t before = testing_support::HeapCounter::Allocations();
    scene.engine.Frame(1.0f / 60.0f);
    allocations += testing_support::HeapCounter::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  // A running total, not a per-frame figure; it includes the ticks of the warm-up frames.
  state.counters["routine_steps"] = scene.ticks;
}
BENCHMARK(BM_FrameOverhead)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
