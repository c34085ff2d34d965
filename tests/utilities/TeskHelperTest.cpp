/*
 * Checks a set of independent helpers: ordinals, number lists as text, picks without repeats,
 * shuffling and the tablet test. Most work through tables of cases that put ordinary input beside
 * the edges. Random tests seed the generator first, so their results repeat, and log captures show
 * whether a helper reported a problem.
 */
#include "utilities/TeskHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"

namespace TeskUtilities {
namespace {

TEST(TeskHelperTest, OrdinalsEndInTheirEnglishSuffix) {
  // 11, 12 and 13 take "th" whatever stands before them, so 111 and 1012 do too, while 21 and 1022
  // follow their last digit. Negative numbers get no suffix.
  const std::pair<int, std::string> cases[] = {
      {0, "0th"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {10, "10th"},
      {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},   {23, "23rd"},
      {101, "101st"}, {111, "111th"}, {112, "112th"}, {113, "113th"}, {1012, "1012th"}, {1022, "1022nd"},
      {-5, "-5"},     {-11, "-11"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(TeskHelper::NumberToPosition(number), text) << number;
}

TEST(TeskHelperTest, NumberListsReadBackWhatWasWritten) {
  // The separators include ones of several characters, and the numbers include both ends of int
  // and an empty list, which must come back as an empty list.
  const std::pair<std::vector<int>, std::string> cases[] = {
      {{1, 2, 3}, ","}, {{}, ","}, {{-7}, ";"}, {{INT_MIN, 0, INT_MAX}, ", "}, {{4, 5}, "::"}, {{10, -20, 30}, "ab"},
  };
  for (const auto& [numbers, separator] : cases) {
    const std::string text = TeskHelper::ConvertIntListToString(numbers, separator);
    EXPECT_EQ(TeskHelper::ConverStringToIntList(text, separator), numbers) << text;
  }
  EXPECT_EQ(TeskHelper::ConvertIntListToString(std::vector<int>{1, 2, 3}, ","), "1,2,3");
}

TEST(TeskHelperTest, NumberTextIsReadLikeTheStandardIntegerParseAndFailsWithoutThrowing) {
  using List = std::optional<std::vector<int>>;
  // Only the last piece may be bad: "1,2,x" still gives 1 and 2, but "1,x,3" gives no list at all.
  // An empty text is a valid empty list, which differs from a failure.
  const std::pair<std::string, List> cases[] = {
      {"1,2,3", List{{1, 2, 3}}},
      {"1,2,", List{{1, 2}}},
      {"", List{std::vector<int>{}}},
      {" 4 , -5 ,+6 ", List{{4, -5, 6}}},
      {"1,2,x", List{{1, 2}}},  // a last piece that is no number is dropped
      {"1,x,3", std::nullopt},
      {"1,,3", std::nullopt},
      {"99999999999,1", std::nullopt},  // beyond an int
      {"+-3,1", std::nullopt},
      {"2.5,1", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    platform::LogCapture log;
    EXPECT_EQ(TeskHelper::ConverStringToIntList(text, ","), expected) << '"' << text << '"';
    // The optional tests true for a list, even an empty one, so a dropped last piece must not be
    // logged either.
    EXPECT_EQ(log.Lines().size(), expected ? 0u : 1u) << '"' << text << "\": a failure is said in one line";
  }
  platform::LogCapture log;
  EXPECT_EQ(TeskHelper::ConverStringToIntList("1,2", ""), std::nullopt);
  EXPECT_TRUE(log.ContainsError("separator is empty"));
}

TEST(TeskHelperTest, PicksWithoutRepeatAreDistinctNumbersOfTheRange) {
  struct Case {
    int min, max, count;
    size_t expected;
    bool warned;
  };
  // The range leaves out its maximum, so 0 to 5 holds five numbers. A count of 0 asks for all of
  // them, a negative count for none, and 9 is cut to 5 with a warning. The full int case has a
  // span of 4294967295, too large for an int.
  const Case cases[] = {
      {0, 5, 0, 5, false},  {0, 5, 3, 3, false}, {5, 5, 0, 0, false},     {0, 5, -2, 0, false},
      {0, 5, 9, 5, true},   {-3, 2, 0, 5, false}, {INT_MIN, INT_MAX, 4, 4, false},
  };
  platform::Random::InitState(3);
  for (const Case& c : cases) {
    platform::LogCapture log;
    const std::vector<int> picked = TeskHelper::RandomizeWithoutRepeat(c.min, c.max, c.count);
    EXPECT_EQ(picked.size(), c.expected) << c.min << ".." << c.max << " x" << c.count;
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size()) << "no repeats";
    EXPECT_TRUE(std::all_of(picked.begin(), picked.end(), [&c](int n) { return n >= c.min && n < c.max; }));
    EXPECT_EQ(log.Count("RandomizeWithoutRepeat"), c.warned ? 1 : 0);
  }
}

TEST(TeskHelperTest, ShufflingKeepsEveryItemAndMovesThem) {
  platform::Random::InitState(5);
  // Twenty distinct items and a fixed seed make the "has moved" check repeatable; sorting
  // afterwards shows that nothing was lost or doubled.
  std::vector<int> items(20);
  std::iota(items.begin(), items.end(), 0);
  std::vector<int> shuffled = items;
  TeskHelper::ShuffleList(shuffled);
  EXPECT_NE(shuffled, items);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, items);
  std::vector<std::string> none;
  TeskHelper::ShuffleList(none);
  EXPECT_TRUE(none.empty());
}

TEST(TeskHelperTest, ATabletHasADiagonalOverSixAndAHalfInchesAndAKnownDensity) {
  // The diagonal in inches is pixels divided by density, so the same screen counts as larger at
  // 160 than at 420. A density of zero or less gives no usable size and must answer false.
  const std::pair<float, bool> cases[] = {{420.0f, false}, {160.0f, true}, {0.0f, false}, {-160.0f, false}};
  const float dpi = platform::Screen::dpi;
  for (const auto& [density, tablet] : cases) {
    platform::Screen::dpi = density;
    EXPECT_EQ(TeskHelper::IsTablet(), tablet) << density << " dpi";
  }
  // The density is shared by the whole process, so it is put back for later tests. The checks
  // above are EXPECT, which lets a failing case still reach this line.
  platform::Screen::dpi = dpi;
}

}  // namespace
}  // namespace TeskUtilities
