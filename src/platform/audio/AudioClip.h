#pragma once
// A named mono sound held in memory; shared by every voice that plays it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  static constexpr int DefaultSampleRate = 44100;

  AudioClip(std::string name, std::vector<float> samples, int sampleRate = DefaultSampleRate);
  AudioClip(std::string name, std::span<const std::int16_t> samples, int sampleRate = DefaultSampleRate);

  const std::string& Name() const { return myName; }
  const std::vector<float>& Samples() const { return mySamples; }
  int SampleRate() const { return mySampleRate; }
  float Length() const;
  bool IsEmpty() const { return mySamples.empty(); }

  // Samples clamped to -1..1 and scaled to 16 bits, the format every OpenAL device takes.
  std::vector<std::int16_t> ToInt16() const;

 private:
  std::string myName;
  std::vector<float> mySamples;
  int mySampleRate;
};

}  // namespace platform
