/*
 * Checks how a counter writes a number into the Text on its own object, either at once or as a
 * linear count of one second that advances with the frames. The tests call SetNumber and mostly
 * step through Shown(), which collects the text after each frame. At 60 frames to the second, the
 * expected values follow from start + (target - start) * t with the fraction dropped.
 */
#include "casualkit/TextNumberCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using TeskCasualGameKit::TextNumberCounter;

class NumberCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Load(
        {{"objects",
          {{{"name", "Counter"}, {"components", {{{"type", "Text"}}, {{"type", "TextNumberCounter"}}}}}}}},
        "counter.json"));
    counter = world.Find("Counter")->GetComponent<TextNumberCounter>();
    text = world.Find("Counter")->GetComponent<platform::Text>();
  }
  // What the text shows after each of `frames` frames of 1/60 s.
  std::vector<std::string> Shown(int frames) {
    std::vector<std::string> shown;
    // Callers that take back() of the result must pass at least 1, as back() on an empty vector is
    // undefined.
    for (int i = 0; i < frames; ++i) {
      world.Frames(1);
      shown.push_back(text->text);
    }
    return shown;
  }

  testing_support::TestWorld world;
  TextNumberCounter* counter = nullptr;
  platform::Text* text = nullptr;
};

TEST_F(NumberCounterTest, CountsLinearlyDroppingTheFractionAndEndsOnTheTargetAfterOneSecond) {
  struct Case {
    int from, to;
    int frame;  // 1-based frame after the call
    std::string expected;
  };
  const Case cases[] = {
      {0, 7, 8, "0"},   // 8/60 of the second is below one seventh
      {0, 7, 9, "1"},   // 9/60 is above it
      {0, 7, 58, "6"},  // the target only when the second is over
      {0, 7, 62, "7"},
      {10, 0, 1, "9"},  // dropped towards zero as soon as t exceeds 0
      {5, 5, 30, "5"},
  };
  for (const Case& c : cases) {
    // The instant call fixes the start value, since the next call counts on from the current
    // number.
    counter->SetNumber(c.from, 0.0f, true);
    counter->SetNumber(c.to);
    EXPECT_EQ(text->text, std::to_string(c.from)) << c.from << "->" << c.to << ": the first step runs inside the call";
    EXPECT_EQ(counter->CurNumber(), c.to);
    EXPECT_EQ(Shown(c.frame).back(), c.expected) << c.from << "->" << c.to << " at frame " << c.frame;
    Shown(70);
  }
}

TEST_F(NumberCounterTest, ANewCountStopsTheRunningOneAndStartsFromTheOldTarget) {
  counter->SetNumber(100);
  const std::string halfway = Shown(30).back();
  EXPECT_NEAR(std::stoi(halfway), 50, 2);
  counter->SetNumber(50);
  EXPECT_EQ(text->text, "100");
  const std::vector<std::string> shown = Shown(62);
  // Index 29 is the 30th frame, half way: 100 - 50 * 0.5 = 75.
  EXPECT_EQ(shown[29], "75");
  EXPECT_EQ(shown.back(), "50");
}

TEST_F(NumberCounterTest, ForcedStartAtZeroShowsZeroThroughTheDelayThenCounts) {
  // Showing 80 first proves that the 0 below comes from the forced start.
  counter->SetNumber(80, 0.0f, true);
  counter->SetNumber(25, 0.5f, false, true);
  EXPECT_EQ(text->text, "0");
  EXPECT_EQ(Shown(29).back(), "0");
  const std::vector<std::string> counting = Shown(62);
  // 29 + 31 = 60 frames make 1 s since the call, half of it delay, so the count is half done: 25 *
  // 0.5 = 12.5, shown as 12.
  EXPECT_EQ(counting[30], "12");
  EXPECT_EQ(counting.back(), "25");

  counter->SetNumber(42, 0.0f, true, true);
  EXPECT_EQ(text->text, "42");
}

TEST_F(NumberCounterTest, AnInstantNumberStopsARunningCount) {
  counter->SetNumber(100);
  Shown(10);
  counter->SetNumber(3, 0.0f, true);
  EXPECT_EQ(Shown(70).back(), "3");
}

TEST_F(NumberCounterTest, SetBeforeEverBeingActiveInitialisesItself) {
  ASSERT_TRUE(world.Load({{"objects",
                           {{{"name", "Hidden"},
                             {"active", false},
                             {"components", {{{"type", "Text"}}, {{"type", "TextNumberCounter"}}}}}}}},
                         "hidden.json"));
  platform::Object* hidden = world.Find("Hidden");
  // No frame has run since this load, so the call cannot rely on earlier per-frame setup.
  hidden->GetComponent<TextNumberCounter>()->SetNumber(-12, 0.0f, true);
  EXPECT_EQ(hidden->GetComponent<platform::Text>()->text, "-12");
}

}  // namespace
