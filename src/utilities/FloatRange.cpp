#include "utilities/FloatRange.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace TeskUtilities {

void FloatRange::Describe(platform::RecordBuilder<FloatRange>& r) {
  r.Field("Min", &FloatRange::Min).Field("Max", &FloatRange::Max);
}

float FloatRange::GetRandomValue() const {
  // One step past 1 lets the draw reach Max itself.
  const float t = platform::Random::Range(0.0f, std::nextafter(1.0f, 2.0f));
  return std::clamp(Evaluate(t), std::min(Min, Max), std::max(Min, Max));
}

float FloatRange::GetNormalizedValue(float actualValue) const {
  if (Max == Min) {
    // Dividing by zero would hand NaN or infinity to volumes and pitches.
    platform::Log::ErrorOnce("FloatRange [" + std::to_string(Min) + ", " + std::to_string(Max) +
                             "] is empty: values are normalised to 0");
    return 0.0f;
  }
  return std::clamp((actualValue - Min) / (Max - Min), 0.0f, 1.0f);
}

}  // namespace TeskUtilities
