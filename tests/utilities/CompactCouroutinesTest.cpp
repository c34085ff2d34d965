/*
 * Runs compact coroutines through real engine frames and checks when their start, execute and end
 * callbacks come and with what progress. A Trace supplies the callbacks and records their calls,
 * while the fixture's Quiet component hosts the routine. The first stretch of a routine runs
 * inside StartCoroutine, so many checks stand before the first stepped frame. After that, progress
 * follows the scaled game time, one execute call per frame.
 */
#include "utilities/CompactCouroutines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace TeskUtilities {
namespace {

using platform::Time;

// Everything a run told its caller, in call order.
struct Trace {
  std::vector<std::string> calls;
  std::vector<float> progress;

  Execution Execute() {
    // The callbacks hold a pointer to this Trace, so it must outlive the routine that calls them.
    return [this](float t) {
      calls.push_back("execute");
      progress.push_back(t);
    };
  }
  Callback Note(const char* what) {
    return [this, what] { calls.push_back(what); };
  }
  platform::Routine Make(float startAfter, float duration) {
    return CompactCouroutines::CompactCoroutine(startAfter, duration, Execute(), Note("start"), Note("end"));
  }
};

class CompactCouroutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Load({{"objects", {{{"name", "Player"}, {"components", {{{"type", "Quiet"}}}}}}}}));
    player = world.Find("Player")->GetComponent<core_tests::Quiet>();
  }
  // The time scale is static and would carry over into the next test if it stayed at zero.
  void TearDown() override { Time::timeScale = 1.0f; }

  testing_support::TestWorld world;
  core_tests::Quiet* player = nullptr;
  Trace trace;
};

using Calls = std::vector<std::string>;

TEST_F(CompactCouroutinesTest, DelaysAbove0001WaitAndTheRestStartInsideTheStartingCall) {
  struct Case {
    float startAfter;
    bool startsAtOnce;
  };
  // 0.001 and 0.0011 sit on either side of the limit up to which a delay counts as none.
  for (const Case& c : {Case{-1.0f, true}, Case{0.0f, true}, Case{0.001f, true}, Case{0.0011f, false},
                        Case{0.25f, false}}) {
    SCOPED_TRACE(c.startAfter);
    Trace run;
    player->StartCoroutine(run.Make(c.startAfter, 1.0f));
    EXPECT_EQ(run.calls, c.startsAtOnce ? (Calls{"start", "execute"}) : Calls{});
    if (!c.startsAtOnce) {
      // Frames are stepped until game time reaches the end of the delay, and the frame that gets
      // there must already have started the run. A delay of 0.0011 s takes a single frame of 1/60
      // s.
      const float delayEnds = Time::time + c.startAfter;
      while (Time::time < delayEnds) {
        EXPECT_TRUE(run.calls.empty()) << "started at " << Time::time;
        world.Frames(1);
      }
      EXPECT_EQ(run.calls, (Calls{"start", "execute"})) << "starts in the frame the delay is over";
      EXPECT_EQ(run.progress, (std::vector<float>{0.0f}));
    }
    // Ends the run before its Trace goes out of scope with this pass of the loop.
    player->StopAllCoroutines();
  }
}

TEST_F(CompactCouroutinesTest, NoDurationExecutesOnceWithOneThenEndsInTheStartingCall) {
  for (const float duration : {0.0f, 0.001f, -2.0f}) {
    SCOPED_TRACE(duration);
    Trace run;
    player->StartCoroutine(run.Make(0.0f, duration));
    EXPECT_EQ(run.calls, (Calls{"start", "execute", "end"}));
    // Progress goes straight to 1, with no call for 0 before it.
    EXPECT_EQ(run.progress, (std::vector<float>{1.0f}));
    world.Frames(3);
    EXPECT_EQ(run.calls.size(), 3u);
  }
}

TEST_F(CompactCouroutinesTest, WithoutExecuteOnlyStartsAndEndsAfterTheDuration) {
  player->StartCoroutine(CompactCouroutines::CompactCoroutine(0.0f, 0.5f, {}, trace.Note("start"), trace.Note("end")));
  EXPECT_EQ(trace.calls, (Calls{"start"}));
  world.Frames(29);  // 0.48 s
  EXPECT_EQ(trace.calls, (Calls{"start"}));
  // 31 frames make about 0.517 s. Checking at 29 and 31 rather than at 30 keeps float rounding
  // around 0.5 s from deciding the result.
  world.Frames(2);
  EXPECT_EQ(trace.calls, (Calls{"start", "end"}));
}

TEST_F(CompactCouroutinesTest, ProgressRisesLinearlyOncePerFrameAndEndsOnExactlyOne) {
  player->StartCoroutine(trace.Make(0.0f, 0.5f));
  EXPECT_EQ(trace.calls, (Calls{"start", "execute"}));
  // 0.125 s is a quarter of the duration and exact in binary, so the progress can be compared for
  // equality. The run is over after four frames, and the other six must add nothing.
  world.Frames(10, 0.125f);
  EXPECT_EQ(trace.progress, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(trace.calls.back(), "end");
  // One start, five executes and one end.
  EXPECT_EQ(trace.calls.size(), 7u);
}

TEST_F(CompactCouroutinesTest, LongLastFrameStillEndsOnOneNotBeyond) {
  player->StartCoroutine(trace.Make(0.0f, 0.5f));
  // The first frame gives 0.3 / 0.5 = 0.6. The second reaches 0.6 s, which would be 1.2 and is
  // held at 1, and the third finds the run over.
  world.Frames(3, 0.3f);
  EXPECT_EQ(trace.calls, (Calls{"start", "execute", "execute", "execute", "end"}));
  ASSERT_EQ(trace.progress.size(), 3u);
  EXPECT_EQ(trace.progress[0], 0.0f);
  EXPECT_FLOAT_EQ(trace.progress[1], 0.6f);
  EXPECT_EQ(trace.progress[2], 1.0f);
}

TEST_F(CompactCouroutinesTest, FrozenTimeKeepsSteppingWithTheSameProgressUntilTimeMoves) {
  player->StartCoroutine(trace.Make(0.0f, 0.5f));
  world.Frames(6);
  const float frozen = trace.progress.back();
  Time::timeScale = 0.0f;
  world.Frames(100);
  // One execute in the starting call, six moving frames and 100 frozen ones; the entries from
  // index 7 on are the frozen ones.
  ASSERT_EQ(trace.progress.size(), 107u);
  for (size_t i = 7; i < trace.progress.size(); ++i) EXPECT_EQ(trace.progress[i], frozen);
  EXPECT_NE(trace.calls.back(), "end");
  Time::timeScale = 1.0f;
  // Together with the six frames before the freeze this makes 0.6 s, past the duration of 0.5 s.
  world.Frames(30);
  EXPECT_EQ(trace.calls.back(), "end");
}

TEST_F(CompactCouroutinesTest, StoppingLeavesTheLastProgressAndNeverEnds) {
  const platform::RoutineHandle run = player->StartCoroutine(trace.Make(0.0f, 1.0f));
  world.Frames(10);
  player->StopCoroutine(run);
  const Trace atStop = trace;
  // 120 frames are two seconds, enough for the run of one second to end had it gone on.
  world.Frames(120);
  EXPECT_EQ(trace.calls, atStop.calls);
  EXPECT_LT(trace.progress.back(), 1.0f);
}

TEST_F(CompactCouroutinesTest, StartedAtOnceOnThePlayerAndEndedWithIt) {
  CompactCouroutines::StartCompactCoroutine(*player, 0.0f, 1.0f, trace.Execute());
  EXPECT_EQ(trace.progress, (std::vector<float>{0.0f}));
  world.Frames(5);
  EXPECT_EQ(trace.progress.size(), 6u);
  player->GetObject().SetActive(false);
  // Reactivating the object must not resume the run.
  player->GetObject().SetActive(true);
  world.Frames(120);
  EXPECT_EQ(trace.progress.size(), 6u) << "the player's deactivation ends the run";
}

}  // namespace
}  // namespace TeskUtilities
