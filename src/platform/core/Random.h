#pragma once
// The game's one random source, seeded with the run's seed and again as each scene starts, so a level plays the same
// however it was reached, and headless runs repeat.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  // The run's seed, and the state it gives.
  static void InitState(uint32_t seed) {
    RunSeed() = seed;
    Engine().seed(seed);
  }
  // The state the run's seed gives, as a scene starts.
  static void Restart() { Engine().seed(RunSeed()); }
  // The state a new process starts with.
  static void Reset() { InitState(kFirstSeed); }
  // Uniform in [min, max] for floats.
  static float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Engine());
  }
  // Uniform in [min, max) for integers, like a die with max - min faces.
  static int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
  }
  // The same for ranges wider than an int holds.
  static int64_t Range(int64_t min, int64_t max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int64_t>(min, max - 1)(Engine());
  }
  static float Value() { return Range(0.0f, 1.0f); }

 private:
  static constexpr uint32_t kFirstSeed = 12345u;
  static uint32_t& RunSeed() {
    static uint32_t seed = kFirstSeed;
    return seed;
  }
  static std::mt19937& Engine() {
    static std::mt19937 engine(kFirstSeed);
    return engine;
  }
};

}  // namespace platform
