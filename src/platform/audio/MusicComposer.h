#pragma once
// The background track: a whole number of bars of chords, bass, melody and light drums that loops without a seam.
#include <vector>

namespace platform {

class MusicComposer {
 public:
  static constexpr int BeatsPerMinute = 120;
  static constexpr int BeatsPerBar = 4;
  static constexpr int Bars = 12;
  static constexpr float Peak = 0.5f;
  static constexpr float Seconds = 60.0f * Bars * BeatsPerBar / BeatsPerMinute;

  static std::vector<float> Compose();
};

}  // namespace platform
