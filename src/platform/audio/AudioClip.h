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
  /// Samples per step of the peak envelope (about 6 ms).
  static constexpr std::size_t EnvelopeStep = 256;
  /// Each step of the envelope holds the peak of this many steps after it: a sound started now joins the mix at the
  /// mixer's next period (OpenAL's is 20 to 45 ms), when the voices already playing may be that much further on.
  static constexpr std::size_t EnvelopeHold = 8;

  AudioClip(std::string name, std::vector<float> samples, int sampleRate = DefaultSampleRate);
  AudioClip(std::string name, std::span<const std::int16_t> samples, int sampleRate = DefaultSampleRate);
  // Declared now, filled later by Fill with exactly `sampleCount` samples.
  AudioClip(std::string name, std::size_t sampleCount, int sampleRate = DefaultSampleRate);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return myName; }
  // Empty until the clip is ready.
  const std::vector<float>& Samples() const;
  // The loudest sample from each EnvelopeStep of the clip on, for EnvelopeHold steps; empty until the clip is ready.
  const std::vector<float>& Envelope() const;
  // The loudest sample; 0 until the clip is ready.
  float Peak() const;
  int SampleRate() const { return mySampleRate; }
  float Length() const;
  bool IsEmpty() const { return mySampleCount == 0; }
  bool IsReady() const { return myReady.load(std::memory_order_acquire); }

  // Once, from any thread: the declared clip's samples; the count must match the declaration.
  void Fill(std::vector<float> samples);

  // Samples clamped to -1..1 and scaled to 16 bits, the format every OpenAL device takes.
  std::vector<std::int16_t> ToInt16() const;

 private:
  void MakeEnvelope();

  std::string myName;
  std::vector<float> mySamples;
  std::vector<float> myEnvelope;
  float myPeak = 0.0f;
  std::size_t mySampleCount;
  int mySampleRate;
  std::atomic<bool> myReady;
};

}  // namespace platform
