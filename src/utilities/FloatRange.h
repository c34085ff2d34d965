#pragma once
// A pair of floats for random intervals, volume and pitch ranges; set by the data.
#include "platform/data/Serializer.h"

namespace TeskUtilities {

struct FloatRange {
  FloatRange() = default;
  // Stored as given: a reversed range stays reversed.
  FloatRange(float min, float max) : Min(min), Max(max) {}

  static void Describe(platform::RecordBuilder<FloatRange>& r);

  // Uniform between the two ends, both included, whichever of them is larger.
  float GetRandomValue() const;
  bool IsInRange(float num) const { return Min <= num && num <= Max; }
  // Not clamped: 1.5 lies beyond Max.
  float Evaluate(float val) const { return Min + (Max - Min) * val; }
  // Clamped to 0..1; an empty range (Max == Min) is logged and answers 0.
  float GetNormalizedValue(float actualValue) const;

  float Min = 0.0f;
  float Max = 0.0f;
};

// A field of ranges takes both ends from its own range.
inline bool InFieldRange(const FloatRange& range, const platform::FieldRange& bounds) {
  return bounds.Holds(range.Min) && bounds.Holds(range.Max);
}

}  // namespace TeskUtilities
