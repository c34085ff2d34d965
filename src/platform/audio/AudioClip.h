#pragma once
// A named mono sound held in memory; shared by every voice that plays it. A clip may be declared before its
// samples exist (they are synthesized on another thread): its length is known at once, it is silent until filled.
#include <atomic>
#include <cstddef>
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
  // Declared now, filled later by Fill with exactly `sampleCount` samples.
  AudioClip(std::string name, std::size_t sampleCount, int sampleRate = DefaultSampleRate);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return myName; }
  // Empty until the clip is ready.
  const std::vector<float>& Samples() const;
  int SampleRate() const { return mySampleRate; }
  float Length() const;
  bool IsEmpty() const { return mySampleCount == 0; }
  bool IsReady() const { return myReady.load(std::memory_order_acquire); }

  // Once, from any thread: the declared clip's samples; the count must match the declaration.
  void Fill(std::vector<float> samples);

  // Samples clamped to -1..1 and scaled to 16 bits, the format every OpenAL device takes.
  std::vector<std::int16_t> ToInt16() const;

 private:
  std::string myName;
  std::vector<float> mySamples;
  std::size_t mySampleCount;
  int mySampleRate;
  std::atomic<bool> myReady;
};

}  // namespace platform
