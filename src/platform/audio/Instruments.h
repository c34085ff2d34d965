#pragma once
// The voices the game's jingles and music are played on, each rendered note by note into a buffer.
#include <cstddef>

#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/SampleBuffer.h"

namespace platform {

class Instruments {
 public:
  static float NoteFrequency(int midiNote);

  // A struck tone whose upper partials die first: a mallet low down, a bell up high.
  static void Pluck(SampleBuffer& out, std::size_t start, float frequencyHz, float seconds, float gain);
  // A soft swelling chord tone; it fades out a little past its end so chords overlap smoothly.
  static void Pad(SampleBuffer& out, std::size_t start, float frequencyHz, float seconds, float gain);
  static void Bass(SampleBuffer& out, std::size_t start, float frequencyHz, float seconds, float gain);
  static void Kick(SampleBuffer& out, std::size_t start, float gain);
  static void Snare(SampleBuffer& out, std::size_t start, float gain, NoiseGenerator& noise);
  static void Hat(SampleBuffer& out, std::size_t start, float gain, NoiseGenerator& noise);
};

}  // namespace platform
