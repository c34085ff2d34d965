#include "platform/audio/NoiseGenerator.h"

namespace platform {

NoiseGenerator::NoiseGenerator(std::uint32_t seed) : myState(seed != 0 ? seed : 0x9E3779B9u) {}

float NoiseGenerator::NextUnit() {
  // xorshift32: fixed arithmetic, unlike the standard distributions, so clips match across standard libraries.
  myState ^= myState << 13;
  myState ^= myState >> 17;
  myState ^= myState << 5;
  return static_cast<float>(myState >> 8) * (1.0f / 16777216.0f);
}

float NoiseGenerator::Next() { return NextUnit() * 2.0f - 1.0f; }

}  // namespace platform
