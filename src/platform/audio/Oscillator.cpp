/*
 * Builds the sine table on the first call and shares it between oscillators; the function-local
 * static makes that initialization happen once.
 */
#include "platform/audio/Oscillator.h"

#include <array>
#include <numbers>

namespace platform {

const float* Oscillator::Table() {
  static const std::array<float, TableSize + 1> table = [] {
    std::array<float, TableSize + 1> values{};
    for (int i = 0; i <= TableSize; ++i) {
      values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / TableSize));
    }
    return values;
  }();
  return table.data();
}

}  // namespace platform
