/*
 * Evaluates a table of curves at chosen times and compares the results with values worked out by
 * hand. The cases cover default, straight, smooth, single-key and empty curves, including times
 * outside the keys, where the end values hold.
 */
#include "platform/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

using Key = AnimationCurve::Key;

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time;
  float expected;
};

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
  const AnimationCurve smooth({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  // Given out of order; the middle key has unequal tangents, so each side must use its own.
  const AnimationCurve threeKeys({{4.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 1.0f, -1.0f}});
  // The three-key values show the tangents at work. At time 1, halfway through a segment 2 long,
  // the values 0 and 4 give 2, and the arriving tangent 1 takes off 0.125 * 2 * 1, leaving 1.75.
  // With the leaving tangent -1 it would be 2.25.
  const std::vector<CurveCase> cases = {
      {"default is the identity", AnimationCurve(), 0.25f, 0.25f},
      {"default holds 0 before its first key", AnimationCurve(), -1.0f, 0.0f},
      {"default holds 1 after its last key", AnimationCurve(), 2.0f, 1.0f},
      {"flat tangents give a smoothstep", smooth, 0.25f, 0.15625f},
      {"smoothstep midpoint", smooth, 0.5f, 0.5f},
      {"tangents scale with a long segment", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), 0.5f, 1.0f},
      {"falling straight line", AnimationCurve::Linear(1.0f, 3.0f, 3.0f, -1.0f), 2.5f, 0.0f},
      {"first segment of three keys", threeKeys, 1.0f, 1.75f},
      {"second segment of three keys", threeKeys, 3.0f, 1.75f},
      {"exactly on the middle key", threeKeys, 2.0f, 4.0f},
      {"single key holds everywhere", AnimationCurve({{1.0f, 7.0f, 5.0f, 5.0f}}), 3.0f, 7.0f},
      {"empty curve", AnimationCurve(std::vector<Key>{}), 0.5f, 0.0f},
  };
  for (const CurveCase& curveCase : cases) {
    EXPECT_NEAR(curveCase.curve.Evaluate(curveCase.time), curveCase.expected, 1e-5f) << curveCase.name;
  }
  // The constructor must have sorted the keys by time.
  EXPECT_EQ(threeKeys.Keys().front().time, 0.0f);
  EXPECT_EQ(threeKeys.Keys().back().time, 4.0f);
}

}  // namespace
}  // namespace platform
