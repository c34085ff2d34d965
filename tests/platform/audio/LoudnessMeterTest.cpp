#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/LoudnessMeter.h"

namespace platform {
namespace {

constexpr int Rate = 48000;

// `seconds` of a sine of `amplitude` (full scale 1) in the channels flagged, interleaved.
std::vector<float> Sine(float hz, float amplitude, float seconds, bool left, bool right, float phase = 0.0f) {
  const auto frames = static_cast<std::size_t>(seconds * Rate);
  std::vector<float> out(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float value = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * i / Rate + phase);
    out[2 * i] = left ? value : 0.0f;
    out[2 * i + 1] = right ? value : 0.0f;
  }
  return out;
}

LoudnessMeter::Reading Measure(const std::vector<float>& stereo) {
  LoudnessMeter meter(2, Rate);
  meter.Add(stereo);
  return meter.Read();
}

// The references of the loudness standard: a full-scale 997 Hz tone in one channel reads -3.01 LUFS, in both 0.
TEST(LoudnessMeter, ToneReadsAsTheStandardSays) {
  struct Case {
    float amplitude;
    bool both;
    float lufs;
  };
  for (const Case& c :
       {Case{1.0f, false, -3.01f}, Case{1.0f, true, 0.0f}, Case{0.1f, false, -23.01f}, Case{0.1f, true, -20.0f}}) {
    SCOPED_TRACE(testing::Message() << c.amplitude << (c.both ? " in both" : " in one"));
    const LoudnessMeter::Reading reading = Measure(Sine(997.0f, c.amplitude, 3.0f, true, c.both));
    EXPECT_NEAR(reading.integratedLufs, c.lufs, 0.05f);
    EXPECT_NEAR(reading.momentaryMaxLufs, c.lufs, 0.05f);
    EXPECT_NEAR(reading.peakDb, 20.0f * std::log10(c.amplitude), 0.01f);
    EXPECT_NEAR(reading.rmsDb, 20.0f * std::log10(c.amplitude / std::sqrt(2.0f)) - (c.both ? 0.0f : 3.01f), 0.02f);
    EXPECT_NEAR(reading.seconds, 3.0, 1e-6);
  }
}

// The ear weighs lows less and highs more: a 40 Hz tone reads well under a 1 kHz one of the same level, a 6 kHz
// one a few LU over it.
TEST(LoudnessMeter, LowsCountLessAndHighsMore) {
  const float mid = Measure(Sine(997.0f, 0.5f, 2.0f, true, true)).integratedLufs;
  EXPECT_LT(Measure(Sine(40.0f, 0.5f, 2.0f, true, true)).integratedLufs, mid - 1.5f);
  const float high = Measure(Sine(6000.0f, 0.5f, 2.0f, true, true)).integratedLufs;
  EXPECT_GT(high, mid + 3.0f);
  EXPECT_LT(high, mid + 5.0f);
}

// Silence and sounds far under the rest do not dilute the figure: a level read over its pauses reads as its action
// (but for the few blocks that straddle the tone's end, which the standard counts).
TEST(LoudnessMeter, GatingLeavesOutSilenceAndQuietStretches) {
  const float tone = Measure(Sine(997.0f, 0.5f, 2.0f, true, true)).integratedLufs;
  std::vector<float> paused = Sine(997.0f, 0.5f, 2.0f, true, true);
  const std::vector<float> murmur = Sine(997.0f, 0.005f, 6.0f, true, true);  // 40 dB down
  paused.insert(paused.end(), murmur.begin(), murmur.end());
  paused.resize(paused.size() + 2 * 10 * Rate, 0.0f);
  const LoudnessMeter::Reading reading = Measure(paused);
  EXPECT_NEAR(reading.integratedLufs, tone, 0.5f);
  EXPECT_LT(reading.rmsDb, tone - 10.0f);
}

// A tone at a quarter of the rate sampled 45 degrees off its crests never shows its crest in a sample.
TEST(LoudnessMeter, TruePeakFindsTheCrestBetweenTheSamples) {
  const LoudnessMeter::Reading reading =
      Measure(Sine(Rate / 4.0f, 1.0f, 0.5f, true, true, std::numbers::pi_v<float> / 4.0f));
  EXPECT_NEAR(reading.peakDb, -3.01f, 0.05f);
  EXPECT_NEAR(reading.truePeakDb, 0.0f, 0.3f);
}

TEST(LoudnessMeter, ShortSoundsAndSilenceReadSafely) {
  LoudnessMeter silent(2, Rate);
  EXPECT_TRUE(std::isinf(silent.Read().integratedLufs));
  EXPECT_TRUE(std::isinf(silent.Read().peakDb));
  silent.Add(std::vector<float>(2 * Rate, 0.0f));
  EXPECT_TRUE(std::isinf(silent.Read().momentaryMaxLufs));
  EXPECT_TRUE(std::isinf(silent.Read().rmsDb));

  // 100 ms of tone reads as a quarter of a 400 ms block: 6 LU under the tone's own level.
  LoudnessMeter mono(1, Rate);
  std::vector<float> tone;
  for (std::size_t i = 0; i < Rate / 10; ++i)
    tone.push_back(std::sin(2.0f * std::numbers::pi_v<float> * 997.0f * i / Rate));
  mono.Add(tone);
  EXPECT_NEAR(mono.Read().momentaryMaxLufs, -3.01f - 6.02f, 0.1f);
}

}  // namespace
}  // namespace platform
