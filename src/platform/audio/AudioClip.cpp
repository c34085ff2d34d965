/*
 * Builds clips either complete or as a declared length that Fill completes later, and hands their
 * samples out as floats or 16-bit integers. Length depends only on the declared count and rate, so
 * it is the same before and after filling.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : myName(std::move(name)),
      mySamples(std::move(samples)),
      mySampleCount(mySamples.size()),
      mySampleRate(std::max(sampleRate, 1)),
      myReady(true) {}

AudioClip::AudioClip(std::string name, std::span<const std::int16_t> samples, int sampleRate)
    : AudioClip(std::move(name), std::vector<float>(samples.size()), sampleRate) {
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  std::transform(samples.begin(), samples.end(), mySamples.begin(),
                 [](std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; });
}

AudioClip::AudioClip(std::string name, std::size_t sampleCount, int sampleRate)
    : myName(std::move(name)), mySampleCount(sampleCount), mySampleRate(std::max(sampleRate, 1)), myReady(false) {}

const std::vector<float>& AudioClip::Samples() const {
  static const std::vector<float> none;
  return IsReady() ? mySamples : none;
}

float AudioClip::Length() const {
  return static_cast<float>(mySampleCount) / static_cast<float>(mySampleRate);
}

void AudioClip::Fill(std::vector<float> samples) {
  if (IsReady()) return;
  // A recipe that made a different length would make the voices' timing depend on whether it is ready yet.
  samples.resize(mySampleCount, 0.0f);
  mySamples = std::move(samples);
  // The release store comes after the move, so a thread that sees IsReady return true through its
  // acquire load also sees the finished samples.
  myReady.store(true, std::memory_order_release);
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
  std::vector<std::int16_t> out;
  out.reserve(Samples().size());
  for (float sample : Samples()) {
    // The scale is 32767 so that +1 fits: 1.0 becomes 32767 and -1.0 becomes -32767.
    out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
  }
  return out;
}

}  // namespace platform
