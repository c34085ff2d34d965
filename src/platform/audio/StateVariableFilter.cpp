/*
 * Filters one sample per call, with two state values carrying the history between calls. Set
 * recomputes only the coefficients, so the cutoff can move in mid-sound without a reset.
 */
#include "platform/audio/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace platform {

StateVariableFilter::StateVariableFilter(float cutoffHz, float resonance) { Set(cutoffHz, resonance); }

void StateVariableFilter::Set(float cutoffHz, float resonance) {
  const float nyquistSafe = 0.45f * AudioClip::DefaultSampleRate;
  // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
  // 0.45 of it.
  const float cutoff = std::clamp(cutoffHz, 10.0f, nyquistSafe);
  const float g = std::tan(std::numbers::pi_v<float> * cutoff / AudioClip::DefaultSampleRate);
  myDamping = 1.0f / std::max(resonance, 0.1f);
  myA1 = 1.0f / (1.0f + g * (g + myDamping));
  myA2 = g * myA1;
  myA3 = g * myA2;
}

StateVariableFilter::Output StateVariableFilter::Process(float input) {
  const float v3 = input - myState2;
  const float v1 = myA1 * myState1 + myA2 * v3;
  const float v2 = myState2 + myA2 * myState1 + myA3 * v3;
  myState1 = 2.0f * v1 - myState1;
  myState2 = 2.0f * v2 - myState2;
  return Output{v2, v1, input - myDamping * v1 - v2};
}

}  // namespace platform
