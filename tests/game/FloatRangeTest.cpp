/*
 * Checks FloatRange with small tables of bounds, inputs and expected answers, including ranges
 * whose first bound is the larger. The methods treat such ranges differently: containment finds
 * nothing in them, while evaluation, normalising and random draws work in either direction.
 */
#include "utilities/FloatRange.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

using TeskUtilities::FloatRange;

// Shared by two tables: for Evaluate the input is a fraction of the range, for GetNormalizedValue
// it is a value to turn into one.
struct RangeCase {
  float min, max, input, expected;
};

TEST(FloatRange, IsInRangeIncludesBothEnds) {
  struct InRangeCase {
    float min, max, input;
    bool expected;
  };
  // Both ends count as inside. In the reversed range 1..0 no value can be at least 1 and at most
  // 0, so 0.5 is outside.
  const InRangeCase cases[] = {
      {0, 1, 0, true}, {0, 1, 1, true}, {0, 1, 0.5f, true}, {0, 1, -0.001f, false}, {0, 1, 1.001f, false},
      {1, 0, 0.5f, false},
  };
  for (const InRangeCase& c : cases) {
    EXPECT_EQ(FloatRange(c.min, c.max).IsInRange(c.input), c.expected)
        << "[" << c.min << ", " << c.max << "] holds " << c.input;
  }
}

TEST(FloatRange, EvaluateIsUnclampedAndNormalizedValueIsClamped) {
  // The result is min + (max - min) * input: 2 + 2 * 1.5 = 5 lies past the end, and 4 - 2 * 0.25 =
  // 3.5 runs downwards.
  const RangeCase evaluations[] = {{2, 4, 0, 2}, {2, 4, 1, 4}, {2, 4, 1.5f, 5}, {2, 4, -0.5f, 1}, {4, 2, 0.25f, 3.5f}};
  for (const RangeCase& c : evaluations) {
    EXPECT_FLOAT_EQ(FloatRange(c.min, c.max).Evaluate(c.input), c.expected)
        << c.min << ".." << c.max << " at " << c.input;
  }
  // The inverse, held to 0..1: 9 in 2..4 would be 3.5 and becomes 1, while 3.5 in 4..2 is -0.5 /
  // -2 = 0.25.
  const RangeCase normalisations[] = {{2, 4, 3, 0.5f}, {2, 4, 2, 0}, {2, 4, 4, 1}, {2, 4, 1, 0}, {2, 4, 9, 1},
                                      {4, 2, 3.5f, 0.25f}};
  for (const RangeCase& c : normalisations) {
    EXPECT_FLOAT_EQ(FloatRange(c.min, c.max).GetNormalizedValue(c.input), c.expected)
        << c.min << ".." << c.max << " of " << c.input;
  }
}

TEST(FloatRange, NormalizingInAnEmptyRangeIsLoggedOnceAndAnswersZero) {
  // Must exist before the calls, so that it captures what they log. Two calls on equal ranges
  // leave one line.
  platform::LogCapture log;
  EXPECT_EQ(FloatRange(1, 1).GetNormalizedValue(1), 0.0f);
  EXPECT_EQ(FloatRange(1, 1).GetNormalizedValue(5), 0.0f);
  EXPECT_EQ(log.Count("FloatRange [1.000000, 1.000000] is empty: values are normalised to 0"), 1);
}

TEST(FloatRange, RandomValuesSpreadOverTheWholeRangeInEitherOrder) {
  // A fixed seed makes the draws repeat from run to run, so the checks near the ends cannot fail
  // by chance.
  platform::Random::InitState(7);
  for (const FloatRange range : {FloatRange(2, 4), FloatRange(4, 2)}) {
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int i = 0; i < 2000; ++i) {
      const float value = range.GetRandomValue();
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, 2.0f);
    EXPECT_LE(highest, 4.0f);
    // 0.02 is a hundredth of the width of 2, so about 20 of 2000 even draws should land that close
    // to an end.
    EXPECT_LT(lowest, 2.02f) << "draws reach the lower end of " << range.Min << ".." << range.Max;
    EXPECT_GT(highest, 3.98f) << "draws reach the upper end of " << range.Min << ".." << range.Max;
  }
  EXPECT_EQ(FloatRange(1.5f, 1.5f).GetRandomValue(), 1.5f);
}

}  // namespace
