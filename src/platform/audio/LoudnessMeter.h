#pragma once
// Measures a mix the way loudness is stated for games and broadcast: sample and true peak, RMS, and the gated,
// K-weighted integrated loudness (in LUFS) of one or two channels, fed in any number of pieces.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace platform {

class LoudnessMeter {
 public:
  struct Reading {
    float peakDb;            ///< loudest sample, dBFS
    float truePeakDb;        ///< loudest point between the samples as well (4 x oversampled), dBTP
    float rmsDb;             ///< over every sample of every channel, dBFS
    float integratedLufs;    ///< the whole feed, gated (absolute -70 LUFS, relative -10 LU); -inf for silence
    float momentaryMaxLufs;  ///< the loudest 400 ms: the level of a short sound
    double seconds;
  };

  // 1 or 2 channels (more are counted as the first two); the rate in samples a second.
  LoudnessMeter(int channels, int sampleRate);

  // Interleaved frames; a trailing partial frame is ignored.
  void Add(std::span<const float> interleaved);
  // What was fed so far; a sound shorter than one 400 ms block reads as if silence followed it.
  Reading Read() const;

  static float ToDb(double amplitude);

 private:
  struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double Process(double x);
  };

  struct Channel {
    Biquad shelf;
    Biquad highPass;
    // The last 16 samples, for the points between them: written twice, 16 apart, so the window is always contiguous.
    std::array<float, 32> history{};
    std::size_t next = 0;
  };

  void AddSample(Channel& channel, float sample);
  // The loudest of the points a quarter, a half and three quarters of the way between two samples in the middle of
  // the history.
  float PeakBetween(const Channel& channel) const;

  int myChannels;
  std::size_t myStepSamples;  // 100 ms: gating blocks are four steps, overlapping by three
  std::vector<Channel> myState;
  std::vector<double> mySteps;  // per finished step, the channels' summed mean square of the weighted signal
  double myStepSum = 0.0;
  std::size_t myStepAt = 0;
  double mySquares = 0.0;
  std::size_t myFrames = 0;
  float myPeak = 0.0f;
  float myTruePeak = 0.0f;
  int mySampleRate;
};

}  // namespace platform
