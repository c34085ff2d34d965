/*
 * Shapes a mono mix in place: its level, edge fades, soft clipping and peak limiting. Saturate and
 * LimitPeaks measure the current peak first, so their result depends on the steps run before them.
 * In this code only LimitPeaks looks at the wrap flag, treating end and start as neighbours.
 */
#include "platform/audio/SampleBuffer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

SampleBuffer::SampleBuffer(std::size_t size, bool wraps) : mySamples(size, 0.0f), myWraps(wraps) {}

std::size_t SampleBuffer::SamplesFor(float seconds) {
  // Negative times count as 0, since the result is unsigned.
  return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * AudioClip::DefaultSampleRate));
}

float SampleBuffer::Peak() const {
  float peak = 0.0f;
  for (float sample : mySamples) {
    peak = std::max(peak, std::fabs(sample));
  }
  return peak;
}

void SampleBuffer::Scale(float gain) {
  for (float& sample : mySamples) sample *= gain;
}

void SampleBuffer::Normalize(float peak) {
  const float current = Peak();
  // Silence has no peak to divide by.
  if (current > 0.0f) Scale(peak / current);
}

void SampleBuffer::FadeEdges(float inSeconds, float outSeconds) {
  const std::size_t size = mySamples.size();
  const std::size_t fadeIn = std::min(SamplesFor(inSeconds), size);
  const std::size_t fadeOut = std::min(SamplesFor(outSeconds), size);
  for (std::size_t i = 0; i < fadeIn; ++i) {
    // A fade of 4 samples multiplies by 0, 0.25, 0.5 and 0.75, so the outermost sample is always
    // 0.
    mySamples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  }
  for (std::size_t i = 0; i < fadeOut; ++i) {
    mySamples[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
}

void SampleBuffer::Saturate(float drive) {
  Normalize(1.0f);
  // Brings a full-scale sample back to 1: at drive 2.5, 1 stays 1 while 0.5 rises to about 0.86.
  // Drive must not be 0, which would divide by zero.
  const float scale = 1.0f / std::tanh(drive);
  for (float& sample : mySamples) {
    sample = std::tanh(drive * sample) * scale;
  }
}

void SampleBuffer::LimitPeaks(float threshold, float lookAheadSeconds, float releaseSeconds) {
  const std::size_t size = mySamples.size();
  const float limit = threshold * Peak();
  if (size == 0 || limit <= 0.0f) return;
  // At least 1, because the ramp divides by it.
  const std::size_t ahead = std::max<std::size_t>(SamplesFor(lookAheadSeconds), 1);
  std::vector<float> gain(size, 1.0f);
  for (std::size_t at = 0; at < size; ++at) {
    const float level = std::fabs(mySamples[at]);
    if (level <= limit) continue;
    // With a limit of 0.4, a level of 0.8 needs gain 0.5; over 4 samples back the ramp reads 0.5,
    // 0.625, 0.75, 0.875, 1. Overlapping ramps keep the lowest gain.
    const float need = limit / level;
    // A ramp down to the peak's gain over the look-ahead before it, wrapping for a loop.
    for (std::size_t back = 0; back <= ahead && (back <= at || myWraps); ++back) {
      // Adding size keeps the unsigned subtraction from going below zero: at 2, back 5, size 10
      // gives 7.
      const std::size_t i = (at + size - back % size) % size;
      const float ramp = need + (1.0f - need) * static_cast<float>(back) / static_cast<float>(ahead);
      gain[i] = std::min(gain[i], ramp);
    }
  }
  // Recovery may only lower a gain further, never raise one above what a peak needs; a loop's second pass carries
  // the recovery from its end into its start.
  const float recovery = 1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * AudioClip::DefaultSampleRate));
  // Declared outside the passes so that a loop's second pass starts from the gain at its end.
  float current = 1.0f;
  for (int pass = 0; pass < (myWraps ? 2 : 1); ++pass) {
    for (std::size_t i = 0; i < size; ++i) {
      current = std::min(gain[i], current + (1.0f - current) * recovery);
      gain[i] = current;
    }
  }
  for (std::size_t i = 0; i < size; ++i) mySamples[i] *= gain[i];
}

}  // namespace platform
