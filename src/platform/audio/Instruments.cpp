/*
 * Synthesizes single notes and drum hits sample by sample and adds them into the caller's buffer
 * from a start position, so notes can overlap. Each instrument multiplies its oscillators or
 * filtered noise by decaying envelopes and by a Gate that softens both ends. Pitched notes run
 * past their given seconds by a release tail, while drums have fixed lengths that include their
 * fade.
 */
#include "platform/audio/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/StateVariableFilter.h"

namespace platform {
namespace {

constexpr float SampleRate = AudioClip::DefaultSampleRate;

// The factor that, multiplied in once per sample, leaves 1/e (about 37%) after timeConstant
// seconds; 0.25 s gives about 0.99991. The time constant must be above zero.
float PerSampleDecay(float timeConstant) { return std::exp(-1.0f / (timeConstant * SampleRate)); }

// Linear rise, hold while the note lasts, linear release; stepped per sample, with no division in the loop.
class Gate {
 public:
  // All three arguments are sample counts. Rise and release are raised to at least 1 in the
  // divisions, so a zero count does not divide by zero.
  Gate(std::size_t rise, std::size_t length, std::size_t release)
      : myRise(rise), myLength(length), myUp(1.0f / static_cast<float>(std::max<std::size_t>(rise, 1))),
        myDown(1.0f / static_cast<float>(std::max<std::size_t>(release, 1))) {}

  // Returns the level from before the step, so a note starts at exactly 0: a rise of 4 gives 0,
  // 0.25, 0.5, 0.75, then 1. Call it once per sample, since each call moves time on.
  float Next() {
    const float level = myLevel;
    if (myAt < myRise) {
      myLevel = std::min(1.0f, myLevel + myUp);
    } else if (myAt >= myLength) {
      myLevel = std::max(0.0f, myLevel - myDown);
    }
    ++myAt;
    return level;
  }

 private:
  std::size_t myRise;
  std::size_t myLength;
  float myUp;
  float myDown;
  float myLevel = 0.0f;
  std::size_t myAt = 0;
};

}  // namespace

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// Hz and 60 about 261.6 Hz.
float Instruments::NoteFrequency(int midiNote) {
  return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f);
}

// Sums four harmonics that fade at their own rates. The ring time is 0.8 s at 440 Hz and 0.4 s at
// 1760 Hz; at 110 Hz the formula gives 1.6 s, which is clamped to 1.2 s. The frequency must be
// above zero because it is a divisor.
void Instruments::Pluck(SampleBuffer& out, std::size_t start, float frequencyHz, float seconds, float gain) {
  constexpr std::array<float, 4> partialGains{1.0f, 0.45f, 0.2f, 0.08f};
  const std::size_t length = SampleBuffer::SamplesFor(seconds);
  const std::size_t release = SampleBuffer::SamplesFor(0.08f);
  // Low notes ring longer, as on a real struck bar; upper partials die first.
  const float ring = std::clamp(0.8f * std::sqrt(440.0f / frequencyHz), 0.12f, 1.2f);
  std::array<Oscillator, partialGains.size()> oscillators;
  std::array<float, partialGains.size()> envelopes{};
  std::array<float, partialGains.size()> decays{};
  // The cutoff is 19845 Hz: a 5000 Hz note keeps its partials up to 15000 Hz and mutes the fourth
  // at 20000 Hz. Dividing the ring by the partial number makes the second fade twice as fast as
  // the first.
  for (std::size_t p = 0; p < partialGains.size(); ++p) {
    const float number = static_cast<float>(p + 1);
    // A partial past the Nyquist limit would alias into a stray low tone.
    envelopes[p] = frequencyHz * number < 0.45f * SampleRate ? gain * partialGains[p] : 0.0f;
    decays[p] = PerSampleDecay(ring / number);
  }
  Gate gate(SampleBuffer::SamplesFor(0.003f), length, release);
  for (std::size_t i = 0; i < length + release; ++i) {
    float tone = 0.0f;
    for (std::size_t p = 0; p < partialGains.size(); ++p) {
      tone += oscillators[p].Sine(frequencyHz * static_cast<float>(p + 1)) * envelopes[p];
      envelopes[p] *= decays[p];
    }
    out.Add(start + i, tone * gate.Next());
  }
}

void Instruments::Pad(SampleBuffer& out, std::size_t start, float frequencyHz, float seconds, float gain) {
  // Two voices a few cents apart beat slowly against each other: the warmth of a pad.
  const float low = frequencyHz * 0.9977f;
  // The two voices lie 0.46% apart, so at 440 Hz they beat about twice a second, and higher notes
  // beat faster in proportion.
  const float high = frequencyHz * 1.0023f;
  const std::size_t length = SampleBuffer::SamplesFor(seconds);
  const std::size_t release = SampleBuffer::SamplesFor(0.35f);
  Oscillator lowVoice;
  Oscillator highVoice(0.25f);
  Oscillator lowOctave;
  Oscillator highOctave;
  // The slow 0.15 s rise and 0.35 s release let successive chords blend into each other.
  Gate gate(SampleBuffer::SamplesFor(0.15f), length, release);
  for (std::size_t i = 0; i < length + release; ++i) {
    const float tone = lowVoice.Sine(low) + highVoice.Sine(high) +
                       0.3f * (lowOctave.Sine(2.0f * low) + highOctave.Sine(2.0f * high));
    out.Add(start + i, 0.5f * gain * tone * gate.Next());
  }
}

void Instruments::Bass(SampleBuffer& out, std::size_t start, float frequencyHz, float seconds, float gain) {
  const std::size_t length = SampleBuffer::SamplesFor(seconds);
  const std::size_t release = SampleBuffer::SamplesFor(0.05f);
  const float decay = PerSampleDecay(0.25f);
  Gate gate(SampleBuffer::SamplesFor(0.004f), length, release);
  Oscillator first;
  Oscillator second;
  Oscillator third;
  float pluck = 1.0f;
  for (std::size_t i = 0; i < length + release; ++i) {
    // The upper harmonics carry the line on small speakers that cannot play the fundamental.
    const float tone = 0.7f * first.Sine(frequencyHz) + 0.3f * second.Sine(2.0f * frequencyHz) +
                       0.12f * third.Sine(3.0f * frequencyHz);
    // Soft saturation: the curve flattens as the tone nears 1, where it gives about 0.67, so peaks
    // are rounded instead of clipped.
    const float saturated = tone - tone * tone * tone / 3.0f;
    // The level falls from full towards 65% as pluck decays, which gives an accented start and
    // then a steady body.
    const float envelope = (0.65f + 0.35f * pluck) * gate.Next();
    out.Add(start + i, gain * saturated * envelope);
    pluck *= decay;
  }
}

void Instruments::Kick(SampleBuffer& out, std::size_t start, float gain) {
  const std::size_t length = SampleBuffer::SamplesFor(0.4f);
  const std::size_t rise = SampleBuffer::SamplesFor(0.001f);
  // The release starts one rise before the end, so the fade finishes inside the fixed length and
  // the cut makes no click.
  Gate gate(rise, length - rise, rise);
  const float sweep = PerSampleDecay(0.035f);
  const float decay = PerSampleDecay(0.13f);
  Oscillator oscillator;
  float bend = 1.0f;
  float envelope = gain;
  for (std::size_t i = 0; i < length; ++i) {
    // The pitch drops from 155 Hz towards 45 Hz; after 35 ms it is near 85 Hz. This fast sweep
    // makes the thump.
    out.Add(start + i, oscillator.Sine(45.0f + 110.0f * bend) * envelope * gate.Next());
    bend *= sweep;
    envelope *= decay;
  }
}

// Mixes a short 185 Hz tone with band-passed noise that fades more slowly, so the rattle outlasts
// the body. The caller's generator advances once per sample, so successive hits differ and the
// order of calls affects the result.
void Instruments::Snare(SampleBuffer& out, std::size_t start, float gain, NoiseGenerator& noise) {
  const std::size_t length = SampleBuffer::SamplesFor(0.25f);
  const std::size_t rise = SampleBuffer::SamplesFor(0.001f);
  Gate gate(rise, length - rise, rise);
  const float toneDecay = PerSampleDecay(0.045f);
  const float noiseDecay = PerSampleDecay(0.07f);
  StateVariableFilter filter(1900.0f, 0.8f);
  Oscillator body;
  float toneEnvelope = 0.5f;
  float noiseEnvelope = 1.5f;
  for (std::size_t i = 0; i < length; ++i) {
    const float sample = body.Sine(185.0f) * toneEnvelope + filter.Process(noise.Next()).band * noiseEnvelope;
    out.Add(start + i, gain * sample * gate.Next());
    toneEnvelope *= toneDecay;
    noiseEnvelope *= noiseDecay;
  }
}

// Keeps only the high-pass part of the noise. The length is five decay times, so under 1% of the
// level is left when the gate closes.
void Instruments::Hat(SampleBuffer& out, std::size_t start, float gain, NoiseGenerator& noise) {
  const std::size_t length = SampleBuffer::SamplesFor(0.09f);
  const std::size_t rise = SampleBuffer::SamplesFor(0.0005f);
  Gate gate(rise, length - rise, rise);
  const float decay = PerSampleDecay(0.018f);
  StateVariableFilter filter(7500.0f, 0.7f);
  float envelope = gain;
  for (std::size_t i = 0; i < length; ++i) {
    out.Add(start + i, filter.Process(noise.Next()).high * envelope * gate.Next());
    envelope *= decay;
  }
}

}  // namespace platform
