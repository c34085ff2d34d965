/*
 * Checks how coroutines started by a component are stepped, delayed, nested and stopped. The
 * routines append lines to a vector, often with the frame number, so the expectations show in
 * which frame a step ran. StartCoroutine runs the body up to its first wait; after that it
 * advances only as the world runs frames. Deactivating or destroying the host object ends its
 * routines.
 */
#include <gtest/gtest.h>

#include "support/Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

using namespace platform;
using core_tests::Quiet;
using testing_support::TestWorld;

namespace {

class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Load({{"objects", {{{"name", "Host"}, {"components", {{{"type", "Quiet"}}}}}}}}));
    host = world.Find("Host")->GetComponent<Quiet>();
  }
  TestWorld world;
  Quiet* host = nullptr;
  std::vector<std::string> steps;
};

// The vector is held by reference across the waits, so it has to outlive the routine; the tests
// pass the fixture's own. With times = 2 the last line, "done", comes in the frame after the
// second step.
Routine Count(std::vector<std::string>& steps, int times) {
  for (int i = 0; i < times; ++i) {
    steps.push_back("step" + std::to_string(i) + "@" + std::to_string(Time::frameCount));
    co_await NextFrame();
  }
  steps.push_back("done");
}

Routine Sleep(std::vector<std::string>& steps, float seconds) {
  steps.push_back("sleep");
  co_await WaitForSeconds(seconds);
  steps.push_back("woke@" + std::to_string(Time::frameCount));
}

Routine Nested(std::vector<std::string>& steps) {
  steps.push_back("outer");
  co_await Count(steps, 2);
  steps.push_back("outer-after");
}

}  // namespace

TEST_F(Routines, FirstStepRunsInsideTheStartingCallThenOncePerFrame) {
  host->StartCoroutine(Count(steps, 3));
  EXPECT_EQ(steps, (std::vector<std::string>{"step0@0"}));
  world.Frames(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"step0@0", "step1@1", "step2@2", "done"}));
}

TEST_F(Routines, WaitForSecondsCountsScaledTimeAndStopsAtTimeScaleZero) {
  host->StartCoroutine(Sleep(steps, 0.5f));
  // The 100 frames at scale zero do not count towards the 0.5 s, so the 29 and 31 frames after
  // them are measured from nothing.
  Time::timeScale = 0.0f;
  world.Frames(100);
  EXPECT_EQ(steps.size(), 1u);
  Time::timeScale = 1.0f;
  world.Frames(29);
  EXPECT_EQ(steps.size(), 1u);
  world.Frames(2);
  ASSERT_EQ(steps.size(), 2u);
}

TEST_F(Routines, StoppedByHandleOrWithTheHostObject) {
  RoutineHandle first = host->StartCoroutine(Count(steps, 100));
  world.Frames(2);
  host->StopCoroutine(first);
  const size_t atStop = steps.size();
  world.Frames(3);
  EXPECT_EQ(steps.size(), atStop);

  // The first step is written inside this call, before the deactivation, so the count taken below
  // already includes it. Activating the object again must add no more.
  host->StartCoroutine(Count(steps, 100));
  host->GetObject().SetActive(false);
  host->GetObject().SetActive(true);
  const size_t atDeactivation = steps.size();
  world.Frames(3);
  EXPECT_EQ(steps.size(), atDeactivation) << "deactivation ends routines for good";

  host->StartCoroutine(Count(steps, 100));
  Destroy(&host->GetObject());
  world.Frames(3);
  EXPECT_EQ(world.Engine().Routines().Count(), 0);
}

TEST_F(Routines, AwaitedRoutineRunsInsideItsCaller) {
  host->StartCoroutine(Nested(steps));
  world.Frames(3);
  // The outer routine goes on in the same frame in which the inner one finishes: 3 frames are
  // enough for both last lines.
  EXPECT_EQ(steps, (std::vector<std::string>{"outer", "step0@0", "step1@1", "done", "outer-after"}));
}

TEST_F(Routines, EndOfFrameFixedUpdateAndUntilWaits) {
  bool flag = false;
  // The vector and the flag come as parameters because a lambda's captures live in the lambda
  // object, not in the coroutine's own frame.
  auto routine = [](std::vector<std::string>& out, bool& ready) -> Routine {
    co_await WaitForEndOfFrame();
    out.push_back("end-of-frame@" + std::to_string(Time::frameCount));
    co_await WaitForFixedUpdate();
    out.push_back("fixed");
    co_await WaitUntil([&ready] { return ready; });
    out.push_back("until@" + std::to_string(Time::frameCount));
  };
  host->StartCoroutine(routine(steps, flag));
  world.Frames(1);
  ASSERT_EQ(steps, (std::vector<std::string>{"end-of-frame@1"}));
  // Not each frame holds a fixed step, so several are run; the routine then waits on the flag. One
  // more frame after it is set makes 1 + 5 + 1 = 7.
  world.Frames(5);
  ASSERT_EQ(steps.size(), 2u);
  flag = true;
  world.Frames(1);
  EXPECT_EQ(steps.back(), "until@7");
}

TEST_F(Routines, InactiveHostCannotStartARoutine) {
  host->GetObject().SetActive(false);
  // The refusal shows as an empty handle and an error in the log, and the body does not run even
  // up to its first wait.
  EXPECT_FALSE(host->StartCoroutine(Count(steps, 1)));
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(world.Log().ContainsError("inactive"));
}
