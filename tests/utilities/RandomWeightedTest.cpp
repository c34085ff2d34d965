/*
 * Tests RandomWeighted::PickRandom by drawing many numbers and comparing how often each came up
 * with the share it should have. Shares does the drawing and returns a map from number to observed
 * share, which the two statistical tests check within kShareSlack. The remaining test covers
 * refused requests, where the result is -1 and an error is logged.
 */
#include "utilities/RandomWeighted.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace TeskUtilities {
namespace {

// The slack depends on this count: sqrt(0.25 / 40000) is 0.0025, and four of those make 0.01.
// Fewer draws need a wider slack.
constexpr int kDraws = 40000;
// Four standard deviations of a share near one half over kDraws draws.
constexpr double kShareSlack = 0.01;

std::map<int, double> Shares(int min, int max, const std::vector<WeightedNumber>& table) {
  // Restarting from a fixed state makes a case's draws independent of the cases before it, so a
  // failure repeats.
  platform::Random::InitState(7);
  std::map<int, double> shares;
  for (int i = 0; i < kDraws; ++i) shares[RandomWeighted::PickRandom(min, max, table)] += 1.0 / kDraws;
  return shares;
}

TEST(RandomWeightedTest, EachNumberIsDrawnWithItsShare) {
  struct Case {
    std::string what;
    int min, max;
    std::vector<WeightedNumber> table;
    std::map<int, double> expected;
  };
  // "Last" means the highest number, not the last entry: with {3, 0.2}, {1, 0.5}, {2, 0.1} the
  // unassigned 0.2 goes to 3, giving 0.4.
  const std::vector<Case> cases = {
      {"one entry, the others share the rest", 1, 4, {{2, 0.7f}}, {{1, 0.1}, {2, 0.7}, {3, 0.1}, {4, 0.1}}},
      {"no table: even shares", 0, 3, {}, {{0, 0.25}, {1, 0.25}, {2, 0.25}, {3, 0.25}}},
      {"the table fills the range and adds up to 1", 1, 3, {{1, 0.2f}, {2, 0.3f}, {3, 0.5f}},
       {{1, 0.2}, {2, 0.3}, {3, 0.5}}},
      {"the table fills the range short of 1: the last number takes what is left", 1, 2, {{1, 0.5f}, {2, 0.3f}},
       {{1, 0.5}, {2, 0.5}}},
      {"what is left past the last named number goes to it", 1, 3, {{3, 0.2f}, {1, 0.5f}, {2, 0.1f}},
       {{1, 0.5}, {2, 0.1}, {3, 0.4}}},
      {"entries outside the range take nothing from it", 1, 3, {{7, 0.5f}, {2, 0.2f}, {-4, 0.1f}},
       {{1, 0.4}, {2, 0.2}, {3, 0.4}}},
      {"a number named twice keeps its first share", 1, 2, {{1, 0.3f}, {1, 0.5f}}, {{1, 0.3}, {2, 0.7}}},
      {"a table a hair over 1 is taken", 1, 2, {{1, 0.5005f}, {2, 0.5f}}, {{1, 0.5}, {2, 0.5}}},
      {"a range of one number", 5, 5, {}, {{5, 1.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::map<int, double> shares = Shares(c.min, c.max, c.table);
    // The loop below looks up expected numbers only; a stray number shows up here as an extra key.
    EXPECT_EQ(shares.size(), c.expected.size());
    for (const auto& [number, share] : c.expected) {
      const auto found = shares.find(number);
      ASSERT_NE(found, shares.end()) << number;
      EXPECT_NEAR(found->second, share, kShareSlack) << number;
    }
  }
}

TEST(RandomWeightedTest, BadRequestsAreLoggedAndDrawNothing) {
  struct Case {
    int min, max;
    std::vector<WeightedNumber> table;
    const char* line;
  };
  // 0.602 + 0.4 is 1.002 and is refused, while the 1.0005 table above is accepted, so the
  // tolerance lies between.
  const Case cases[] = {
      {5, 3, {}, "Minimum value is greater than maximum value!"},
      {1, 4, {{1, 0.602f}, {2, 0.4f}}, "The used weight table is greater than 1!"},
  };
  for (const Case& c : cases) {
    platform::LogCapture log;
    EXPECT_EQ(RandomWeighted::PickRandom(c.min, c.max, c.table), -1) << c.line;
    EXPECT_TRUE(log.ContainsError(c.line)) << c.line;
  }
}

// The unnamed numbers of a range are never listed one by one, so the widest range draws as fast as the narrowest.
TEST(RandomWeightedTest, TheWholeIntRangeDrawsInsideItWithItsShares) {
  const std::map<int, double> shares = Shares(INT_MIN, INT_MAX, {{0, 0.5f}, {INT_MAX, 0.25f}});
  EXPECT_NEAR(shares.at(0), 0.5, kShareSlack);
  EXPECT_NEAR(shares.at(INT_MAX), 0.25, kShareSlack);
  // The other numbers share 0.25 among nearly 2^32 values, too little to check singly, so their
  // sum is compared.
  double others = 0.0;
  for (const auto& [number, share] : shares) {
    if (number != 0 && number != INT_MAX) others += share;
  }
  EXPECT_NEAR(others, 0.25, kShareSlack);
}

}  // namespace
}  // namespace TeskUtilities
