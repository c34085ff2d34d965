#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : myName(std::move(name)), mySamples(std::move(samples)), mySampleRate(std::max(sampleRate, 1)) {}

AudioClip::AudioClip(std::string name, std::span<const std::int16_t> samples, int sampleRate)
    : myName(std::move(name)), mySampleRate(std::max(sampleRate, 1)) {
  mySamples.reserve(samples.size());
  for (std::int16_t sample : samples) {
    mySamples.push_back(static_cast<float>(sample) / 32768.0f);
  }
}

float AudioClip::Length() const {
  return static_cast<float>(mySamples.size()) / static_cast<float>(mySampleRate);
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
  std::vector<std::int16_t> out;
  out.reserve(mySamples.size());
  for (float sample : mySamples) {
    out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
  }
  return out;
}

}  // namespace platform
