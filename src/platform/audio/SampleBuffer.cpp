/*
 * Level and shape operations on a whole rendered sound, applied after its notes or samples have
 * been added.
 */
#include "platform/audio/SampleBuffer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

SampleBuffer::SampleBuffer(std::size_t size, bool wraps) : mySamples(size, 0.0f), myWraps(wraps) {}

// Negative times count as zero, since the cast to an unsigned size could not hold them.
std::size_t SampleBuffer::SamplesFor(float seconds) {
  return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * AudioClip::DefaultSampleRate));
}

float SampleBuffer::Peak() const {
  float peak = 0.0f;
  for (float sample : mySamples) {
    peak = std::max(peak, std::fabs(sample));
  }
  return peak;
}

void SampleBuffer::Normalize(float peak) {
  const float current = Peak();
  if (current <= 0.0f) {
    return;
  }
  const float scale = peak / current;
  for (float& sample : mySamples) {
    sample *= scale;
  }
}

void SampleBuffer::FadeEdges(float inSeconds, float outSeconds) {
  const std::size_t size = mySamples.size();
  const std::size_t fadeIn = std::min(SamplesFor(inSeconds), size);
  const std::size_t fadeOut = std::min(SamplesFor(outSeconds), size);
  for (std::size_t i = 0; i < fadeIn; ++i) {
    // The factor starts at 0, so the outermost sample becomes silent; in a very short sound the
    // two fades may overlap and multiply.
    mySamples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  }
  for (std::size_t i = 0; i < fadeOut; ++i) {
    mySamples[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
}

void SampleBuffer::Saturate(float drive) {
  Normalize(1.0f);
  // Makes full scale map to itself: with drive 2.5, 1.0 stays 1.0 while 0.5 rises to about 0.86.
  // Drive must not be 0.
  const float scale = 1.0f / std::tanh(drive);
  for (float& sample : mySamples) {
    sample = std::tanh(drive * sample) * scale;
  }
}

}  // namespace platform
