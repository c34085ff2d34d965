/*
 * Computes easing curves as pure functions of progress t, with GetEaseFloat choosing one by type.
 * The in and out forms mirror each other, out(t) = 1 - in(1 - t), and the in-out forms join two
 * half-size copies at t = 0.5. Back and elastic curves leave the range 0 to 1 on the way, so
 * callers must accept such values.
 */
#include "utilities/MotionEquations.h"

#include <cmath>

namespace TeskUtilities {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// This is 2.75 squared, so the first bounce segment, which ends at t = 1 / 2.75, reaches exactly 1
// there.
constexpr float kBounce = 7.5625f;

// The quarter-period shift starts the wave at its trough, so the out curve leaves 0 and the in curve reaches 1.
float ElasticWave(float x, float magnitude) {
  // The magnitude must not be 1, or the period is zero and the division below has no finite
  // result. At 0.7 the period is 0.3 and the shift a quarter of it, 0.075.
  const float period = 1.0f - magnitude;
  const float shift = period / kTwoPi * (kPi / 2.0f);
  return std::sin((x - shift) * kTwoPi / period);
}

// The elastic decay only shrinks to 2^-10 at its far end, so without this the curve would miss its
// end value by up to about 0.001.
bool AtEnd(float t) { return t == 0.0f || t == 1.0f; }

}  // namespace

float MotionEquations::Custom(float t, const platform::AnimationCurve& curve) { return curve.Evaluate(t); }

float MotionEquations::Linear(float t) { return t; }

float MotionEquations::EaseIn(float t, int power) { return std::pow(t, static_cast<float>(power)); }

// The absolute value lets odd and even powers both rise to 1 from below.
float MotionEquations::EaseOut(float t, int power) {
  // With t = 0.5, power 2 gives 1 - 0.25 = 0.75 and power 3 gives 1 - 0.125 = 0.875.
  return 1.0f - std::fabs(std::pow(t - 1.0f, static_cast<float>(power)));
}

float MotionEquations::EaseInOut(float t, int power) {
  // Each half runs its curve over doubled progress at half height: with power 2, t = 0.25 gives
  // 0.25 * 0.5 = 0.125.
  if (t < 0.5f) return EaseIn(2.0f * t, power) * 0.5f;
  return 0.5f + EaseOut(2.0f * t - 1.0f, power) * 0.5f;
}

float MotionEquations::EaseInBack(float t, float magnitude) {
  // Negative while t is below magnitude / (magnitude + 1): with magnitude 1.7, t = 0.5 gives 0.25
  // * (1.35 - 1.7) = -0.0875.
  return t * t * ((magnitude + 1.0f) * t - magnitude);
}

float MotionEquations::EaseOutBack(float t, float magnitude) {
  const float u = t - 1.0f;
  return 1.0f + u * u * ((magnitude + 1.0f) * u + magnitude);
}

float MotionEquations::EaseInOutBack(float t, float magnitude) {
  const float s = magnitude * 1.525f;
  const float u = 2.0f * t;
  // Both branches meet at 0.5 when u is 1, whatever s is, because the s terms cancel.
  if (u < 1.0f) return (u * u * 0.5f) * ((s + 1.0f) * u - s);
  const float v = u - 2.0f;
  return (v * v * ((s + 1.0f) * v + s) + 2.0f) * 0.5f;
}

float MotionEquations::EaseInElastic(float t, float magnitude) {
  if (AtEnd(t)) return t;
  const float u = t - 1.0f;
  return -(std::pow(2.0f, 10.0f * u) * ElasticWave(u, magnitude));
}

float MotionEquations::EaseOutElastic(float t, float magnitude) {
  if (AtEnd(t)) return t;
  return 1.0f + std::pow(2.0f, -10.0f * t) * ElasticWave(t, magnitude);
}

float MotionEquations::EaseInOutElastic(float t, float magnitude) {
  if (AtEnd(t)) return t;
  const float u = 2.0f * t - 1.0f;
  if (2.0f * t < 1.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * ElasticWave(u, magnitude);
  return 1.0f + 0.5f * std::pow(2.0f, -10.0f * u) * ElasticWave(u, magnitude);
}

float MotionEquations::EaseInBounce(float t) { return 1.0f - EaseOutBounce(1.0f - t); }

// The third segment's offset is 0.937, not 0.9375: the bounce the game was tuned with.
float MotionEquations::EaseOutBounce(float t) {
  // The segments must be tested in ascending order, since each test gives only the upper bound of
  // its segment.
  if (t < 1.0f / 2.75f) return kBounce * t * t;
  if (t < 2.0f / 2.75f) {
    const float u = t - 1.5f / 2.75f;
    return kBounce * u * u + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    const float u = t - 2.25f / 2.75f;
    return kBounce * u * u + 0.937f;
  }
  const float u = t - 2.625f / 2.75f;
  return kBounce * u * u + 0.984375f;
}

float MotionEquations::EaseInOutBounce(float t) {
  // At t = 0.25 this is (1 - EaseOutBounce(0.5)) * 0.5 = (1 - 0.765625) * 0.5, about 0.117.
  if (t < 0.5f) return (1.0f - EaseOutBounce(1.0f - 2.0f * t)) * 0.5f;
  return 0.5f + EaseOutBounce(2.0f * t - 1.0f) * 0.5f;
}

float MotionEquations::GetEaseFloat(float t, MotionType type, const EasingEquationsParameters& parameters) {
  // The parameter record of the chosen family is dereferenced unchecked, so it must be set; Linear
  // and the bounce types need none.
  switch (type) {
    case MotionType::Custom: return Custom(t, parameters.Custom->Curve);
    case MotionType::Linear: return Linear(t);
    case MotionType::EaseIn: return EaseIn(t, parameters.EaseInOut->EasingPower);
    case MotionType::EaseOut: return EaseOut(t, parameters.EaseInOut->EasingPower);
    case MotionType::EaseInOut: return EaseInOut(t, parameters.EaseInOut->EasingPower);
    case MotionType::EaseInBack: return EaseInBack(t, parameters.EaseInOutBack->BackPower);
    case MotionType::EaseOutBack: return EaseOutBack(t, parameters.EaseInOutBack->BackPower);
    case MotionType::EaseInOutBack: return EaseInOutBack(t, parameters.EaseInOutBack->BackPower);
    case MotionType::EaseInElastic: return EaseInElastic(t, parameters.EaseInOutElastic->ElasticityPower);
    case MotionType::EaseOutElastic: return EaseOutElastic(t, parameters.EaseInOutElastic->ElasticityPower);
    case MotionType::EaseInOutElastic: return EaseInOutElastic(t, parameters.EaseInOutElastic->ElasticityPower);
    case MotionType::EaseInBounce: return EaseInBounce(t);
    case MotionType::EaseOutBounce: return EaseOutBounce(t);
    case MotionType::EaseInOutBounce: return EaseInOutBounce(t);
  }
  return 0.0f;
}

}  // namespace TeskUtilities
