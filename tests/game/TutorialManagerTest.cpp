// Tutorial steps run through the headless loop: each waits for its start events and delay, shows its bubble,
// objects and swiping hand until its own events have fired or its time is up, and a finished step is stored.
#include "casualkit/TutorialManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/data/Store.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;
using TeskCasualGameKit::TutorialManager;

// Names an event by its object, component and event, the form in which the steps list what they
// wait for.
json On(const char* button) { return {{"GO", button}, {"ComponentName", "Button"}, {"EventName", "OnClick"}}; }

// Buttons A and B raise the events; Glow is pointed out; Hand swipes from P0 to P1, 2 m apart.
json Scene(const json& steps) {
  // "Bubble" serves as both the bubble and its text, so it carries a UIElement and a Text. At
  // swipeSpeed 2 the hand needs one second for the 2 m between the points.
  return {{"objects",
           {{{"name", "A"}, {"components", {{{"type", "Button"}}}}},
            {{"name", "B"}, {"components", {{{"type", "Button"}}}}},
            {{"name", "Glow"}, {"active", false}},
            {{"name", "P0"}, {"position", {0, 0, 0}}},
            {{"name", "P1"}, {"position", {2, 0, 0}}},
            {{"name", "Hand"}},
            {{"name", "Bubble"}, {"components", {{{"type", "UIElement"}}, {{"type", "Text"}}}}},
            {{"name", "Tutorial"},
             {"components",
              {{{"type", "TutorialManager"},
                {"tutorialSteps", steps},
                {"textBubble", "Bubble"},
                {"textBubbleTXT", "Bubble"},
                {"swipeHand", "Hand"},
                {"swipeSpeed", 2},
                {"progressKey", "TUTORIAL_TEST"}}}}}}}};
}

class TutorialManagerTest : public ::testing::Test {
 protected:
  // Progress must be in the store before this call, because the manager picks its first step from
  // it. The extra frame lets the manager begin before a test presses anything.
  TutorialManager& Load(const json& steps) {
    EXPECT_TRUE(world.Load(Scene(steps)));
    world.Frames(1);
    return world.Get<TutorialManager>("Tutorial");
  }
  void Click(const char* button) { world.Get<platform::Button>(button).OnClick.Invoke(); }
  // Counts 60 frames to the second and cuts off any part of a frame, so 0.99 s runs 59 frames.
  void Seconds(float seconds) { world.Frames(static_cast<int>(seconds * 60.0f)); }
  bool Active(const char* name) { return world.Find(name)->ActiveSelf(); }
  std::string BubbleText() { return world.Get<platform::Text>("Bubble").text; }

  testing_support::TestWorld world;
};

TEST_F(TutorialManagerTest, StepsWaitForTheirEventsAndDelayShowWhatTheyPointAtAndAreStoredWhenDone) {
  const json steps = {
      {{"executeAfter", 0.5},
       {"objectsToHighlight", {"Glow"}},
       {"displayTextBubble", true},
       {"textBubbleText", "TAP A"},
       {"stepSatisfiedEvents", {On("A")}},
       {"saveProgress", false}},
      {{"executeStepEvents", {On("B")}},
       {"displayTextBubble", true},
       {"textBubbleText", "NOW BOTH"},
       {"stepSatisfiedEvents", {On("A"), On("B")}}},
  };
  TutorialManager& tutorial = Load(steps);
  // 0.4 s and a further 0.2 s fall on either side of the step's delay of 0.5 s.
  Seconds(0.4f);
  EXPECT_FALSE(tutorial.IsStepRunning()) << "the delay first";
  EXPECT_FALSE(Active("Glow"));
  Seconds(0.2f);
  ASSERT_TRUE(tutorial.IsStepRunning());
  EXPECT_TRUE(Active("Glow"));
  EXPECT_EQ(BubbleText(), "TAP A");
  // B is the start event of the next step. Pressed this early it must not be remembered, or that
  // step would start by itself once A ends this one.
  Click("B");
  world.Frames(2);
  EXPECT_EQ(tutorial.CurrentStep(), 0) << "another event finishes nothing";
  Click("A");
  world.Frames(2);
  EXPECT_EQ(tutorial.CurrentStep(), 1);
  EXPECT_FALSE(tutorial.IsStepRunning()) << "the next step waits for its start event";
  EXPECT_FALSE(Active("Glow"));
  EXPECT_FALSE(platform::Store::HasKey("TUTORIAL_TEST")) << "the first step is not one to remember";
  Click("B");
  world.Frames(2);
  ASSERT_TRUE(tutorial.IsStepRunning());
  EXPECT_EQ(BubbleText(), "NOW BOTH");
  // B was pressed to start this step, and A finished the one before. Neither press counts towards
  // the two events asked for here, so both have to come again.
  Click("A");
  world.Frames(2);
  EXPECT_TRUE(tutorial.IsStepRunning()) << "every event must fire";
  Click("B");
  world.Frames(2);
  EXPECT_EQ(tutorial.CurrentStep(), 2);
  // What is stored is the step to resume at, one past the finished index 1, so 2 here means the
  // whole list is done.
  EXPECT_EQ(platform::Store::GetInt("TUTORIAL_TEST"), 2);
}

TEST_F(TutorialManagerTest, AStoredTutorialStartsAtItsFirstUnfinishedStepWithItsRestartEvents) {
  // Stands for an earlier session that finished step 0, so the step at index 1 is the one to
  // resume.
  platform::Store::SetInt("TUTORIAL_TEST", 1);
  const json steps = {
      {{"textBubbleText", "DONE ALREADY"}, {"displayTextBubble", true}},
      {{"executeStepEvents", {On("A")}},
       {"executeStepEventsAfterRestart", {On("B")}},
       {"forceEndAfterDuration", true},
       {"forceEndAfter", 1.0},
       {"swipeBetweenPoints", {"P0", "P1"}}},
  };
  TutorialManager& tutorial = Load(steps);
  EXPECT_EQ(tutorial.CurrentStep(), 1);
  // A is the step's ordinary start event, which a resumed step must not react to.
  Click("A");
  world.Frames(2);
  EXPECT_FALSE(tutorial.IsStepRunning()) << "after a restart it waits for its restart events";
  Click("B");
  world.Frames(2);
  ASSERT_TRUE(tutorial.IsStepRunning());
  EXPECT_TRUE(Active("Hand"));
  // The hand covers 2 m/s × 0.5 s = 1 m. The tolerance of 0.1 m equals three frames of travel.
  Seconds(0.5f);
  EXPECT_NEAR(world.Find("Hand")->GetTransform().Position().x, 1.0f, 0.1f) << "half way at 2 m/s";
  // Brings the step to about 1.1 s, past its forced end at 1.0 s. It lists no finishing events, so
  // time alone ends it.
  Seconds(0.6f);
  EXPECT_FALSE(tutorial.IsStepRunning()) << "its time was up";
  EXPECT_FALSE(Active("Hand"));
  EXPECT_EQ(tutorial.CurrentStep(), 2);
  // The finished step's bubble text must not have been put up on the way to the second step.
  EXPECT_NE(BubbleText(), "DONE ALREADY");
}

// A stored step past the list's end (the tutorial was shortened) is a finished tutorial.
TEST_F(TutorialManagerTest, AFinishedTutorialRunsNothing) {
  // The list below has one step, so 7 is brought down to 1, its length, which CurrentStep reports
  // for a finished tutorial.
  platform::Store::SetInt("TUTORIAL_TEST", 7);
  // json::array makes clear that the single step sits in a list, which plain braces around one
  // element leave open. The step has no delay or start events, so if it ran at all, Glow would be
  // lit well within the half second.
  TutorialManager& tutorial = Load(json::array({{{"objectsToHighlight", {"Glow"}}}}));
  Seconds(0.5f);
  EXPECT_EQ(tutorial.CurrentStep(), 1);
  EXPECT_FALSE(Active("Glow"));
}

}  // namespace
