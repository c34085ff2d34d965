// The slingshot: one aim update (the drag, the pouch and the previewed path with its obstacle tests) and its heap
// allocations; and a throwable shot into 300 fallen bricks, a frame of the second after its blast.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "SceneWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Destructible.h"
#include "slingshot/SlingshotController.h"
#include "support/HeapCounter.h"

namespace bench {
namespace {

constexpr int kSettleFrames = 120;
// The second after the throwable's blast among the bricks.
constexpr int kBlastFrames = 60;
constexpr int kMaxFlightFrames = 300;
constexpr glm::vec2 kPress{700.0f, 900.0f};

nlohmann::json SlingScene() {
  nlohmann::json sling = Placed("Slingshot/Sling", "Sling", -6.0f);
  return {{"objects", nlohmann::json::array({{{"template", "Level/Ground"}, {"name", "Ground"}},
                                             Placed("Physics/BrickWall", "Wall", 1.0f), sling})}};
}

// The bricks lie where the wall fell; the sling is loaded.
class SlingWorld : public SceneWorld {
 public:
  SlingWorld() : SceneWorld(SlingScene()) {
    if (platform::Destructible* wall = platform::FindObjectOfType<platform::Destructible>()) wall->Activate();
    for (int frame = 0; frame < kSettleFrames; ++frame) Frame();
    sling = Find("Sling")->GetComponent<SlingshotController>();
  }
  // A drag of a fifth of the screen left and released: the throwable's arc ends in the bricks.
  void Shoot() {
    using Kind = platform::ScriptedInputSource::ScriptEvent::Kind;
    const int frame = platform::Time::frameCount;
    Input().Add({frame + 1, Kind::PointerDown, kPress, ""});
    Input().Add({frame + 2, Kind::PointerMove, kPress - glm::vec2(200.0f, 0.0f), ""});
    Input().Add({frame + 3, Kind::PointerUp, kPress - glm::vec2(200.0f, 0.0f), ""});
    for (int i = 0; i < 3; ++i) Frame();
  }
  // Shot, and flown until its blast has thrown the bricks it came down among.
  void ShootAndBlast() {
    Shoot();
    for (int i = 0; i < kMaxFlightFrames && sling->curFlying; ++i) Frame();
  }

  SlingshotController* sling = nullptr;
};

// One iteration is one update of the sling while the finger is held and moving, read straight from the input
// state, so the preview is worked out again every time.
void BM_SlingshotAimUpdate(benchmark::State& state) {
  SlingWorld world;
  platform::InputState& input = platform::Input::State();
  input = {};
  input.pointerDown = true;
  input.pointerHeld = true;
  input.pointerPosition = kPress;
  world.sling->Update();
  input.pointerDown = false;
  uint64_t allocations = 0;
  int step = 0;
  for (auto _ : state) {
    input.pointerPosition = kPress - glm::vec2(static_cast<float>(step % 200), static_cast<float>(step % 120));
    ++step;
    const uint64_t before = testing_support::HeapCounter::Allocations();
    world.sling->Update();
    allocations += testing_support::HeapCounter::Allocations() - before;
  }
  state.counters["allocs_per_update"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["preview_points"] = world.sling->PreviewCount();
  input = {};
}

// One iteration is one game frame of the second after the blast.
void BM_ThrowableAmongDebrisFrame(benchmark::State& state) {
  std::unique_ptr<SlingWorld> world;
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      world.reset();
      world = std::make_unique<SlingWorld>();
      world->ShootAndBlast();
      left = kBlastFrames;
      state.ResumeTiming();
    }
    world->Frame();
    --left;
  }
}

BENCHMARK(BM_SlingshotAimUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThrowableAmongDebrisFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
