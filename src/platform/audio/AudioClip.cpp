/*
 * Holds a mono clip whose samples are there from construction or arrive later through Fill. Both
 * ways end in MakeEnvelope, which derives the peaks from the samples. The ready flag guards all of
 * it: Samples, Envelope and Peak check it first, so a reader on another thread gets an empty
 * result or the finished data, never half of it.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

std::vector<float> ToFloat(std::span<const std::int16_t> samples) {
  std::vector<float> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(),
                 [](std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; });
  return out;
}

}  // namespace

// Members are initialised in declaration order, so mySamples already holds the moved-in data when
// its size is taken. A rate of at least 1 keeps Length from dividing by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : myName(std::move(name)),
      mySamples(std::move(samples)),
      mySampleCount(mySamples.size()),
      mySampleRate(std::max(sampleRate, 1)),
      myReady(true) {
  MakeEnvelope();
}

AudioClip::AudioClip(std::string name, std::span<const std::int16_t> samples, int sampleRate)
    : AudioClip(std::move(name), ToFloat(samples), sampleRate) {}

AudioClip::AudioClip(std::string name, std::size_t sampleCount, int sampleRate)
    : myName(std::move(name)), mySampleCount(sampleCount), mySampleRate(std::max(sampleRate, 1)), myReady(false) {}

const std::vector<float>& AudioClip::Samples() const {
  static const std::vector<float> none;
  return IsReady() ? mySamples : none;
}

const std::vector<float>& AudioClip::Envelope() const {
  static const std::vector<float> none;
  return IsReady() ? myEnvelope : none;
}

float AudioClip::Peak() const { return IsReady() ? myPeak : 0.0f; }

// Finds each step's loudest absolute sample, then gives each entry the maximum of its own step and
// the EnvelopeHold after it, cut short at the end. The step count rounds up: 257 samples make two
// steps.
void AudioClip::MakeEnvelope() {
  std::vector<float> steps((mySamples.size() + EnvelopeStep - 1) / EnvelopeStep, 0.0f);
  for (std::size_t i = 0; i < mySamples.size(); ++i) {
    steps[i / EnvelopeStep] = std::max(steps[i / EnvelopeStep], std::fabs(mySamples[i]));
  }
  myEnvelope.assign(steps.size(), 0.0f);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::size_t to = std::min(steps.size(), i + EnvelopeHold + 1);
    myEnvelope[i] = *std::max_element(steps.begin() + static_cast<std::ptrdiff_t>(i),
                                      steps.begin() + static_cast<std::ptrdiff_t>(to));
  }
  myPeak = steps.empty() ? 0.0f : *std::max_element(steps.begin(), steps.end());
}

float AudioClip::Length() const {
  return static_cast<float>(mySampleCount) / static_cast<float>(mySampleRate);
}

void AudioClip::Fill(std::vector<float> samples) {
  if (IsReady()) return;
  // A recipe that made a different length would make the voices' timing depend on whether it is ready yet.
  samples.resize(mySampleCount, 0.0f);
  mySamples = std::move(samples);
  MakeEnvelope();
  // Must stay last: the release store publishes the samples, envelope and peak written above it.
  myReady.store(true, std::memory_order_release);
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
  std::vector<std::int16_t> out;
  out.reserve(Samples().size());
  for (float sample : Samples()) {
    // Clamping first keeps the scaled value within 16 bits.
    out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
  }
  return out;
}

}  // namespace platform
