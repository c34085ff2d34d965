#pragma once
// The game's one random source, seeded once per run so headless runs repeat.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  static void InitState(uint32_t seed) { Engine().seed(seed); }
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
  static std::mt19937& Engine() {
    static std::mt19937 engine(kFirstSeed);
    return engine;
  }
};

}  // namespace platform
