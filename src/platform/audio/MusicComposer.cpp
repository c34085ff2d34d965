/*
 * Compose writes the whole track into one buffer, first harmony and drums bar by bar, then the
 * melody on top. The tables hold positions in bars and eighths, both counted from zero, and At
 * turns them into sample offsets. Pitches are MIDI note numbers, made into frequencies just before
 * a note is rendered. Lengths are passed in seconds, so the sample and second constants must
 * follow the same tempo.
 */
#include "platform/audio/MusicComposer.h"

#include <array>
#include <cstddef>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Instruments.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/SampleBuffer.h"

namespace platform {
namespace {

// At 120 beats a minute an eighth lasts a quarter second, so this is a quarter of the sample rate,
// a bar is two seconds and the track 24. The division is in whole numbers, so a tempo that doesn't
// divide evenly would make bars slightly short.
constexpr std::size_t EighthSamples = AudioClip::DefaultSampleRate * 60 / MusicComposer::BeatsPerMinute / 2;
constexpr std::size_t BarSamples = EighthSamples * 2 * MusicComposer::BeatsPerBar;
constexpr float EighthSeconds = 30.0f / MusicComposer::BeatsPerMinute;
// The first bars are a lighter intro: no snare, no melody.
constexpr int IntroBars = 4;

struct Chord {
  int root;                   // bass note
  std::array<int, 3> voicing;  // close voicing around middle C, so chord changes move little
};

constexpr Chord C{48, {60, 64, 67}};
constexpr Chord G{43, {59, 62, 67}};
constexpr Chord Am{45, {60, 64, 69}};
constexpr Chord F{41, {60, 65, 69}};

// Ends on the dominant so the loop falls back into its first bar.
constexpr std::array<Chord, MusicComposer::Bars> Progression{C, G, Am, F, C, G, Am, F, F, G, Am, G};

struct Note {
  int bar;
  int eighth;
  int eighths;
  int pitch;
};

// The size must match the rows: with fewer, the remaining entries would be all zeros and play as
// pitch 0 at the start of bar 0.
constexpr std::array<Note, 32> Melody{{
    {4, 0, 2, 72}, {4, 2, 2, 76}, {4, 4, 4, 79},
    {5, 0, 2, 79}, {5, 2, 2, 74}, {5, 4, 2, 71}, {5, 6, 2, 74},
    {6, 0, 3, 76}, {6, 3, 1, 72}, {6, 4, 2, 76}, {6, 6, 2, 79},
    {7, 0, 4, 77}, {7, 4, 2, 76}, {7, 6, 2, 74},
    {8, 0, 2, 72}, {8, 2, 2, 77}, {8, 4, 4, 81},
    {9, 0, 3, 79}, {9, 3, 1, 77}, {9, 4, 4, 74},
    {10, 0, 2, 76}, {10, 2, 2, 79}, {10, 4, 2, 84}, {10, 6, 2, 81},
    {11, 0, 4, 79}, {11, 4, 2, 74}, {11, 6, 2, 71},
    // Echoes an octave down fill the gaps of the last section.
    {8, 6, 2, 69}, {9, 7, 1, 71}, {10, 7, 1, 72}, {11, 2, 2, 67}, {11, 7, 1, 74},
}};

struct BassStep {
  int eighth;
  int eighths;
  // Added straight to the root, so it is in semitones: 12 is one octave up.
  int octave;
};

// The lengths 3, 1, 2 and 2 fill the bar's eight eighths; over C it plays 48, 48, 48 and 60.
constexpr std::array<BassStep, 4> BassPattern{{{0, 3, 0}, {3, 1, 0}, {4, 2, 0}, {6, 2, 12}}};
// Indexes into a chord's three voicing notes, so values must stay within 0 to 2.
constexpr std::array<int, 8> ArpeggioPattern{0, 1, 2, 1, 0, 2, 1, 2};

std::size_t At(int bar, int eighth) {
  return static_cast<std::size_t>(bar) * BarSamples + static_cast<std::size_t>(eighth) * EighthSamples;
}

float Frequency(int pitch) { return Instruments::NoteFrequency(pitch); }

void Harmony(SampleBuffer& out, int bar) {
  // The bar is used as an index without a check and must lie in 0 to Bars - 1.
  const Chord& chord = Progression[bar];
  for (int pitch : chord.voicing) {
    Instruments::Pad(out, At(bar, 0), Frequency(pitch), 8 * EighthSeconds, 0.07f);
  }
  for (int eighth = 0; eighth < 8; ++eighth) {
    // An octave above the pad: over C the figure runs 72, 76, 79, 76, 72, 79, 76, 79.
    const int pitch = chord.voicing[ArpeggioPattern[eighth]] + 12;
    // Each note lasts half an eighth into the next one, and those on the beat are stronger.
    Instruments::Pluck(out, At(bar, eighth), Frequency(pitch), 1.5f * EighthSeconds, eighth % 2 == 0 ? 0.1f : 0.07f);
  }
  for (const BassStep& step : BassPattern) {
    // Ending 0.03 seconds early separates repeated notes; the one-eighth step lasts 0.22 seconds.
    Instruments::Bass(out, At(bar, step.eighth), Frequency(chord.root + step.octave), step.eighths * EighthSeconds - 0.03f,
                      0.32f);
  }
}

void Drums(SampleBuffer& out, int bar, NoiseGenerator& noise) {
  Instruments::Kick(out, At(bar, 0), 0.5f);
  Instruments::Kick(out, At(bar, 4), 0.45f);
  // Bars 3, 7 and 11, the last of each group of four, get an extra kick leading into the next.
  if (bar % 4 == 3) {
    Instruments::Kick(out, At(bar, 7), 0.3f);
  }
  if (bar >= IntroBars) {
    Instruments::Snare(out, At(bar, 2), 0.14f, noise);
    Instruments::Snare(out, At(bar, 6), 0.14f, noise);
  }
  for (int eighth = 0; eighth < 8; ++eighth) {
    // The hats are louder off the beat, the reverse of the plucked figure.
    Instruments::Hat(out, At(bar, eighth), eighth % 2 == 1 ? 0.24f : 0.12f, noise);
  }
}

}  // namespace

SampleBuffer MusicComposer::Compose() {
  // A looping buffer: tails of the last bar ring on into the first, so the seam is inaudible.
  SampleBuffer out(BarSamples * Bars, true);
  // One generator with a fixed seed serves all the drums, so the track comes out the same each
  // time, and changing the order of the hits can change the noise each one gets.
  NoiseGenerator noise(2024);
  for (int bar = 0; bar < Bars; ++bar) {
    Harmony(out, bar);
    Drums(out, bar, noise);
  }
  for (const Note& note : Melody) {
    // Gain goes by pitch alone: 72 and up play at 0.22, lower notes such as 71 at 0.12.
    const float gain = note.pitch >= 72 ? 0.22f : 0.12f;
    Instruments::Pluck(out, At(note.bar, note.eighth), Frequency(note.pitch), note.eighths * EighthSeconds, gain);
  }
  return out;
}

}  // namespace platform
