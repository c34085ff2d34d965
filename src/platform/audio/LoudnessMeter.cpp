/*
 * Every sample fed through Add goes two ways in AddSample: raw into the peak, true peak and RMS
 * totals, and through two filters into a running sum of squares. That sum is closed into a step
 * every tenth of a second, whatever the size of the pieces fed. Read leaves the meter as it is: it
 * works on a copy of the finished steps, groups them into overlapping blocks and applies the two
 * gates, so it can be called between feeds.
 */
#include "platform/audio/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double AbsoluteGate = -70.0;
constexpr double RelativeGate = -10.0;
constexpr int StepsPerBlock = 4;
constexpr int Phases = 3;
constexpr int Taps = 16;

// Needs a mean square above zero, which callers check first; 1.0 gives -0.691 and each tenfold
// drop takes off 10.
double LoudnessOf(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

// Windowed-sinc taps for the points a quarter, half and three quarters of the way between the 8th and 9th of 16
// samples; each phase sums to one, so a steady level reads the same between the samples as on them.
using PhaseTaps = std::array<std::array<float, Taps>, Phases>;

PhaseTaps MakeTaps() {
  PhaseTaps taps{};
  for (int phase = 0; phase < Phases; ++phase) {
    const double t = (phase + 1) / 4.0;
    double sum = 0.0;
    for (int k = 0; k < Taps; ++k) {
      // Distance from the wanted point to tap k, in samples. For the first phase t is 0.25, so tap
      // 7 lies 0.25 away and tap 8 lies -0.75 away; the extremes are 7.75 and -7.75, just inside
      // the window's zeros at 8.
      const double u = t + (Taps / 2 - 1) - k;
      const double sinc = u == 0.0 ? 1.0 : std::sin(Pi * u) / (Pi * u);
      const double window = 0.5 * (1.0 + std::cos(Pi * u / (Taps / 2)));
      taps[phase][k] = static_cast<float>(sinc * window);
      sum += sinc * window;
    }
    // The windowed taps don't add up to exactly one by themselves, so each phase is divided by its
    // own sum.
    for (float& tap : taps[phase]) tap = static_cast<float>(tap / sum);
  }
  return taps;
}

const PhaseTaps& Interpolation() {
  // Built on the first call and shared by all meters, since the taps depend on neither rate nor
  // channel count.
  static const PhaseTaps taps = MakeTaps();
  return taps;
}

}  // namespace

// The two stages of the K-weighting filter, derived for any sample rate from their analogue prototypes: a shelf
// of about +4 dB above 1.5 kHz (the head's effect) and a high pass near 38 Hz (the ear's dullness to the lowest notes).
LoudnessMeter::LoudnessMeter(int channels, int sampleRate)
    : myChannels(std::clamp(channels, 1, 2)),
      myStepSamples(static_cast<std::size_t>(std::max(sampleRate, 10) / 10)),
      mySampleRate(std::max(sampleRate, 10)) {
  // The rate is held to at least 10 so that a step has at least one sample; at 48000 it has 4800.
  const double rate = mySampleRate;
  const double shelfGain = std::pow(10.0, 3.999843853973347 / 20.0);
  const double shelfQ = 0.7071752369554196;
  const double shelfBoost = std::pow(shelfGain, 0.4996667741545416);
  // The tangent bends the corner frequency to make up for the warping of the bilinear transform,
  // so the digital filter turns at the intended frequency at each rate.
  const double ks = std::tan(Pi * 1681.974450955533 / rate);
  const double shelfNorm = 1.0 + ks / shelfQ + ks * ks;
  const Biquad shelf{(shelfGain + shelfBoost * ks / shelfQ + ks * ks) / shelfNorm,
                     2.0 * (ks * ks - shelfGain) / shelfNorm,
                     (shelfGain - shelfBoost * ks / shelfQ + ks * ks) / shelfNorm, 2.0 * (ks * ks - 1.0) / shelfNorm,
                     (1.0 - ks / shelfQ + ks * ks) / shelfNorm};
  const double passQ = 0.5003270373238773;
  const double kp = std::tan(Pi * 38.13547087602444 / rate);
  const double passNorm = 1.0 + kp / passQ + kp * kp;
  const Biquad highPass{1.0, -2.0, 1.0, 2.0 * (kp * kp - 1.0) / passNorm, (1.0 - kp / passQ + kp * kp) / passNorm};
  // Each channel gets its own copy of both filters, as their delay values must not mix between
  // left and right.
  myState.assign(static_cast<std::size_t>(myChannels), Channel{shelf, highPass});
}

double LoudnessMeter::Biquad::Process(double x) {
  const double y = b0 * x + z1;
  // z1 takes the old z2, so it has to be updated before z2 is overwritten.
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

void LoudnessMeter::Add(std::span<const float> interleaved) {
  const std::size_t stride = static_cast<std::size_t>(myChannels);
  for (std::size_t frame = 0; frame + stride <= interleaved.size(); frame += stride) {
    for (std::size_t c = 0; c < stride; ++c) AddSample(myState[c], interleaved[frame + c]);
    ++myFrames;
    // The step sum holds all channels but is divided by frames only, so channel powers add: the
    // same signal in both channels reads about 3 dB louder than in one.
    if (++myStepAt == myStepSamples) {
      mySteps.push_back(myStepSum / static_cast<double>(myStepSamples));
      myStepSum = 0.0;
      myStepAt = 0;
    }
  }
}

void LoudnessMeter::AddSample(Channel& channel, float sample) {
  const double weighted = channel.highPass.Process(channel.shelf.Process(sample));
  myStepSum += weighted * weighted;
  mySquares += static_cast<double>(sample) * sample;
  myPeak = std::max(myPeak, std::fabs(sample));
  // With next at 3 the sample goes to 3 and 19, next becomes 4, and the 16 values from 4 to 19 run
  // from oldest to newest.
  channel.history[channel.next] = sample;
  channel.history[channel.next + Taps] = sample;
  channel.next = (channel.next + 1) % Taps;
  myTruePeak = std::max(myTruePeak, PeakBetween(channel));
}

float LoudnessMeter::PeakBetween(const Channel& channel) const {
  const float* window = channel.history.data() + channel.next;  // oldest first
  float peak = 0.0f;
  for (const std::array<float, Taps>& taps : Interpolation()) {
    float value = 0.0f;
    for (std::size_t k = 0; k < Taps; ++k) value += taps[k] * window[k];
    peak = std::max(peak, std::fabs(value));
  }
  return peak;
}

LoudnessMeter::Reading LoudnessMeter::Read() const {
  std::vector<double> steps = mySteps;
  // An unfinished step is divided by the full step length, so its missing part counts as silence.
  if (myStepAt > 0) steps.push_back(myStepSum / static_cast<double>(myStepSamples));
  // Guarantees at least one block, which the search for the loudest one below relies on.
  if (steps.size() < StepsPerBlock) steps.resize(StepsPerBlock, 0.0);
  std::vector<double> blocks;
  // Blocks start at each step, so 10 steps give 7 blocks.
  for (std::size_t i = 0; i + StepsPerBlock <= steps.size(); ++i) {
    double sum = 0.0;
    for (int s = 0; s < StepsPerBlock; ++s) sum += steps[i + s];
    blocks.push_back(sum / StepsPerBlock);
  }
  // Mean power of the blocks louder than `gate`; 0 when none is.
  const auto gatedMean = [&blocks](double gate) {
    double sum = 0.0;
    int count = 0;
    for (double block : blocks) {
      if (block > 0.0 && LoudnessOf(block) > gate) {
        sum += block;
        ++count;
      }
    }
    return count > 0 ? sum / count : 0.0;
  };
  constexpr float Silence = -std::numeric_limits<float>::infinity();
  const double ungated = gatedMean(AbsoluteGate);
  // The second gate hangs on the first result: if the blocks above -70 average -20, only those
  // above -30 count in the final mean.
  const double gated = ungated > 0.0 ? gatedMean(LoudnessOf(ungated) + RelativeGate) : 0.0;
  const double loudest = *std::max_element(blocks.begin(), blocks.end());
  const double samples = static_cast<double>(myFrames) * myChannels;
  return Reading{
      .peakDb = ToDb(myPeak),
      .truePeakDb = ToDb(std::max(myPeak, myTruePeak)),
      .rmsDb = samples > 0.0 ? ToDb(std::sqrt(mySquares / samples)) : Silence,
      .integratedLufs = gated > 0.0 ? static_cast<float>(LoudnessOf(gated)) : Silence,
      .momentaryMaxLufs = loudest > 0.0 ? static_cast<float>(LoudnessOf(loudest)) : Silence,
      .seconds = static_cast<double>(myFrames) / mySampleRate,
  };
}

// Zero gives minus infinity rather than a logarithm of zero; 0.5 gives about -6.02.
float LoudnessMeter::ToDb(double amplitude) {
  return amplitude > 0.0 ? static_cast<float>(20.0 * std::log10(amplitude)) : -std::numeric_limits<float>::infinity();
}

}  // namespace platform
