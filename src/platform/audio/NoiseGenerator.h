#pragma once
// Seeded white noise; the same seed gives the same sound on every machine.
#include <cstdint>

namespace platform {

class NoiseGenerator {
 public:
  explicit NoiseGenerator(std::uint32_t seed);

  // Uniform in -1..1.
  float Next();
  // Uniform in 0..1.
  float NextUnit();

 private:
  std::uint32_t myState;
};

}  // namespace platform
