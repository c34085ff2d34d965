#pragma once
// A phase that advances one sample per call, read through a sine table: cheap enough for a whole track.
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

class Oscillator {
 public:
  static constexpr int TableSize = 4096;

  Oscillator() : myTable(Table()) {}
  explicit Oscillator(float phase) : myPhase(phase), myTable(Table()) {}

  // The next sample of a sine at `frequencyHz`; the frequency may change from sample to sample.
  // Inline: the music renders tens of millions of these at start-up.
  float Sine(float frequencyHz) {
    const float sample = Lookup(myTable, myPhase);
    myPhase += frequencyHz * (1.0f / AudioClip::DefaultSampleRate);
    if (myPhase >= 1.0f) {
      myPhase -= std::floor(myPhase);
    }
    return sample;
  }

  // Phase in turns; any value, wrapped.
  static float SineAt(float phase) { return Lookup(Table(), phase - std::floor(phase)); }

 private:
  // TableSize + 1 entries, the last repeating the first, so interpolation needs no wrap.
  static const float* Table();

  static float Lookup(const float* table, float phase) {
    const float position = phase * TableSize;
    const int index = std::min(static_cast<int>(position), TableSize - 1);
    const float fraction = position - static_cast<float>(index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
  }

  float myPhase = 0.0f;
  const float* myTable;
};

}  // namespace platform
