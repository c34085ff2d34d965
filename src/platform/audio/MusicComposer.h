#pragma once
// The background track: a whole number of bars of chords, bass, melody and light drums that loops without a seam.
#include "platform/audio/SampleBuffer.h"

namespace platform {

class MusicComposer {
 public:
  static constexpr int BeatsPerMinute = 120;
  static constexpr int BeatsPerBar = 4;
  static constexpr int Bars = 12;
  static constexpr float Seconds = 60.0f * Bars * BeatsPerBar / BeatsPerMinute;

  // Unlevelled: the synthesizer sets its loudness with the other clips'.
  static SampleBuffer Compose();
};

}  // namespace platform
