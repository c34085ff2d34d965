// A large coin payout on the win screen: frame cost and heap allocations while 305 icons fly into the coin bar,
// with the icon pool already grown by an earlier payout of the same size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "casualkit/ConsumablesManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Store.h"
#include "support/HeapCounter.h"

namespace bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// 305 icons at the default ten per hundred coins.
constexpr float kPayout = 3050.0f;

using TeskCasualGameKit::ConsumablesManager;

// Takes the shipped coin data but points its bar and icon pool at the small canvas built below.
// The paths follow the object names, so renaming "Bar", "Units" or "Unit" means changing both
// places.
nlohmann::json CoinScene() {
  nlohmann::json coins =
      nlohmann::json::parse(std::ifstream(std::string(PATHBLAST_ASSETS_DIR) + "/consumables/coins.json"));
  // The shipped data caps the icons of a payout; this run measures the uncapped flight.
  coins["DefaultIncreaseAnimationData"]["MaximumVisualUnits"] = 0;
  coins["Bar"] = "Canvas/Bar";
  // The pool is given a single icon, so the first payout has to grow it.
  coins["AnimationUnitsPool"] = {{"pool", {"Canvas/Units/Unit"}}, {"poolHolder", "Canvas/Units"}};
  const nlohmann::json rect = {{"type", "RectTransform"}};
  const nlohmann::json image = {{"type", "Image"}};
  const nlohmann::json bar = {
      {"name", "Bar"},
      {"components",
       {{{"type", "RectTransform"}, {"anchoredPosition", {300, 850}}},
        {{"type", "ConsumableBar"}, {"amountTXT", "Canvas/Bar/Amount"}, {"iconRT", "Canvas/Bar/Icon"}}}},
      {"children",
       {{{"name", "Amount"}, {"components", {rect, {{"type", "Text"}}}}},
        {{"name", "Icon"}, {"components", {rect, image}}}}}};
  const nlohmann::json units = {
      {"name", "Units"}, {"components", {rect}}, {"children", {{{"name", "Unit"}, {"components", {rect, image}}}}}};
  return {{"objects",
           {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}, rect}}, {"children", {bar, units}}},
            {{"name", "Consumables"},
             {"components", {{{"type", "ConsumablesManager"}, {"consumables", {coins}}}}}}}}};
}

class CoinPayout {
 public:
  // The engine has to exist before the scene is loaded, and the scene before the manager can be
  // asked for its coins. The frame in between lets the new objects run once before the lookup.
  CoinPayout() {
    platform::Log::SetConsole(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "pathblast-coins-XXXXXX").string();
    // mkdtemp() writes the chosen name into the string itself, so pattern holds the real folder
    // name by the time the path is made from it.
    myFolder = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    myEngine = std::make_unique<platform::Engine>();
    const std::filesystem::path scene = myFolder / "coins.json";
    std::ofstream(scene) << CoinScene().dump();
    myEngine->Scenes().LoadScene(scene.string());
    myEngine->Scenes().ProcessLoads();
    myEngine->Frame(kFrame);
    myCoins = ConsumablesManager::Instance->FindConsumable("coins");
  }
  // The engine goes first, while its scene folder is still there. The error_code overload keeps a
  // failed removal from throwing out of the destructor.
  ~CoinPayout() {
    myEngine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(myFolder, ignored);
  }

  // The icons' flight, the bar's pulse and the count-up can end at different times; a payout is
  // over only when none of the three is playing.
  bool Running() const {
    const auto& increase = myCoins->Animator.increaseAnimation;
    return increase.IsUnitAnimationPlaying() || increase.IsBarPulseAnimationPlaying() ||
           increase.IsBarCountAnimationPlaying();
  }
  void Start() { ConsumablesManager::Instance->AddUnits("coins", kPayout); }
  void Frame() { myEngine->Frame(kFrame); }
  // Tests before its first frame, so it does nothing unless Start() has already set an animation
  // going.
  void RunToEnd() {
    while (Running()) Frame();
  }
  int PoolSize() const { return myCoins->AnimationUnitsPool.CurPoolMaxSize(); }
  int IconsOut() const { return static_cast<int>(myCoins->AnimationUnitsPool.TakenUnits().size()); }

 private:
  std::filesystem::path myFolder;
  std::unique_ptr<platform::Engine> myEngine;
  // Borrowed from the manager, not owned; it is not used once the engine is gone.
  ConsumablesManager::Consumable* myCoins = nullptr;
};

// One iteration is one frame of a payout; a finished payout is followed at once by the next.
void BM_CoinPayoutFrame(benchmark::State& state) {
  // A whole payout runs before timing, so the growth of the pool from its single icon stays out of
  // the results.
  CoinPayout payout;
  payout.Start();
  payout.RunToEnd();
  const int grownPool = payout.PoolSize();
  uint64_t startFrameAllocations = 0, flightAllocations = 0;
  int64_t startFrames = 0, flightFrames = 0, iconFrames = 0;
  for (auto _ : state) {
    // Read before the allocation count, so that the check falls outside the counted stretch.
    // Start() falls inside it: a payout's opening allocations belong to its start frame. A payout
    // that plays for 90 frames gives 1 start frame and 89 flight frames.
    const bool starting = !payout.Running();
    const uint64_t before = testing_support::HeapCounter::Allocations();
    if (starting) payout.Start();
    payout.Frame();
    const uint64_t made = testing_support::HeapCounter::Allocations() - before;
    (starting ? startFrameAllocations : flightAllocations) += made;
    ++(starting ? startFrames : flightFrames);
    iconFrames += payout.IconsOut();
  }
  state.counters["icons"] = grownPool;
  // Stays 0 as long as the later payouts manage with the icons the first one made.
  state.counters["newIconsAfterWarmUp"] = payout.PoolSize() - grownPool;
  // Averaged over all iterations, start frames and the closing bar animation included, so it lies
  // below the payout's peak.
  state.counters["iconsOnScreen"] = static_cast<double>(iconFrames) / static_cast<double>(state.iterations());
  state.counters["allocsPerStartFrame"] =
      startFrames ? static_cast<double>(startFrameAllocations) / static_cast<double>(startFrames) : 0.0;
  // A run of one iteration has a start frame but no flight frame, hence the guard against dividing
  // by zero.
  state.counters["allocsPerFlightFrame"] =
      flightFrames ? static_cast<double>(flightAllocations) / static_cast<double>(flightFrames) : 0.0;
}
BENCHMARK(BM_CoinPayoutFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
