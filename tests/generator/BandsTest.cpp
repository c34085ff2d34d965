// The rule that sets the tiers' bands from the shipped levels' figures, on figures made up to show each part of it:
// medians as centres, edges halfway between them, an edge counted for the easier tier, a tier with no level of its
// own beyond its neighbour, and figures that rise (a bonus level's runners let through) as well as fall.
#include "generator/Bands.h"

#include <gtest/gtest.h>

#include <cmath>

namespace generator {
namespace {

using Unit = Band::Unit;

TEST(BandsTest, EdgesLieHalfwayBetweenTheTiersMediansAndBelongToTheEasierTier) {
  // Levels 1-5 easy, 6-15 medium, 16-25 hard, 26-30 expert; the odd level out does not move a median.
  // Shares of 64, which sum and halve exactly.
  const std::vector<Bands::Figure> figures = {{1, 0.75}, {2, 0.5}, {3, 1.0}, {7, 0.25}, {12, 0.5}, {14, 0.125},
                                              {17, 0.125}, {22, 0.0625}, {27, 0.0}};
  std::string problem;
  const Bands::Table bands = Bands::Derive(figures, Unit::Share, problem);
  EXPECT_EQ(problem, "");
  EXPECT_DOUBLE_EQ(bands[0].low, 0.5);
  EXPECT_DOUBLE_EQ(bands[0].high, 1.0);
  EXPECT_DOUBLE_EQ(bands[1].low, 0.171875);
  EXPECT_DOUBLE_EQ(bands[2].low, 0.046875);
  EXPECT_DOUBLE_EQ(bands[3].low, 0.0);
  EXPECT_TRUE(bands[0].Holds(0.5));
  EXPECT_FALSE(bands[1].Holds(0.5));
  EXPECT_TRUE(bands[1].Holds(0.171875));
  EXPECT_TRUE(bands[0].Holds(1.0));
  EXPECT_TRUE(bands[3].Holds(0.0));
  EXPECT_FALSE(bands[3].Holds(0.046875));
}

TEST(BandsTest, RisingFiguresAndATierWithoutLevelsOfItsOwn) {
  // Bonus levels stand at 5, 15 and 25: none is expert.
  const std::vector<Bands::Figure> figures = {{5, 20.0}, {15, 30.0}, {25, 60.0}};
  std::string problem;
  const Bands::Table bands = Bands::Derive(figures, Unit::PerMinute, problem);
  EXPECT_EQ(problem, "");
  EXPECT_DOUBLE_EQ(bands[0].low, 0.0);
  EXPECT_DOUBLE_EQ(bands[0].high, 25.0);
  EXPECT_DOUBLE_EQ(bands[1].high, 45.0);
  EXPECT_DOUBLE_EQ(bands[2].high, 75.0);  // as far past hard's centre as its lower edge is before it
  EXPECT_TRUE(std::isinf(bands[3].high));
  EXPECT_TRUE(bands[0].Holds(25.0));
  EXPECT_FALSE(bands[1].Holds(25.0));
  EXPECT_TRUE(bands[3].Holds(500.0));

  Bands::Derive({{5, 20.0}, {15, 30.0}, {25, 25.0}}, Unit::PerMinute, problem);
  EXPECT_EQ(problem, "the tiers' median figures do not move one way");
}

}  // namespace
}  // namespace generator
