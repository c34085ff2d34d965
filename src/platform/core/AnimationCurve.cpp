/*
 * Sorts the keys by time once, at construction, so each evaluation can binary-search the segment
 * around a time and blend its two keys with cubic Hermite weights.
 */
#include "platform/core/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace platform {

AnimationCurve::AnimationCurve() : AnimationCurve(Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : myKeys(std::move(keys)) {
  // Stable, so keys sharing a time keep the caller's order: inside the range, the curve runs up to
  // the first of them and continues from the last.
  std::stable_sort(myKeys.begin(), myKeys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
  if (myKeys.empty()) return 0.0f;
  if (time <= myKeys.front().time) return myKeys.front().value;
  if (time >= myKeys.back().time) return myKeys.back().value;
  // The first key strictly later than time, so span is above zero. With keys at 0, 1 and 3, time
  // 1.5 gives from 1, to 3 and s 0.25.
  const auto next = std::upper_bound(myKeys.begin(), myKeys.end(), time,
                                     [](float t, const Key& key) { return t < key.time; });
  const Key& from = *(next - 1);
  const Key& to = *next;
  const float span = to.time - from.time;
  const float s = (time - from.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per unit of time, so they scale with the segment's length.
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * from.value + (s3 - 2.0f * s2 + s) * span * from.outTangent +
         (-2.0f * s3 + 3.0f * s2) * to.value + (s3 - s2) * span * to.inTangent;
}

}  // namespace platform
