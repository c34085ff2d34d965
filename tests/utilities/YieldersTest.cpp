/*
 * Checks that waits are shared by duration yet serve each routine separately. The first tests
 * compare addresses, since being the same object is what sharing means here. The last runs two
 * routines on one wait in a test world and records when each wakes.
 */
#include "utilities/Yielders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace TeskUtilities {
namespace {

TEST(YieldersTest, OneSharedWaitPerExactDuration) {
  const platform::WaitForSeconds& two = Yielders::GetWaitForSeconds(2.0f);
  EXPECT_EQ(&Yielders::GetWaitForSeconds(2.0f), &two);
  EXPECT_NE(&Yielders::GetWaitForSeconds(2.0001f), &two);
  EXPECT_EQ(Yielders::GetWaitForSeconds(2.0001f).Seconds(), 2.0001f);
  EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
  EXPECT_EQ(&Yielders::NextPhysicsStep(), &Yielders::NextPhysicsStep());
}

TEST(YieldersTest, HandedOutWaitsSurviveTheTableGrowing) {
  const platform::WaitForSeconds& kept = Yielders::GetWaitForSeconds(3.5f);
  // Adds 500 new durations; storage that moved its elements while growing would leave the earlier
  // reference dangling.
  for (int i = 0; i < 500; ++i) Yielders::GetWaitForSeconds(100.0f + static_cast<float>(i));
  EXPECT_EQ(&Yielders::GetWaitForSeconds(3.5f), &kept);
  EXPECT_EQ(kept.Seconds(), 3.5f);
}

// The name is taken by value so the suspended routine keeps its own copy, while the list is a
// reference and must outlive the routine.
platform::Routine Sleep(float seconds, std::vector<std::string>& woke, std::string name) {
  co_await Yielders::GetWaitForSeconds(seconds);
  woke.push_back(name + "@" + std::to_string(platform::Time::time));
}

TEST(YieldersTest, RoutinesAwaitingOneWaitEachCountFromTheirOwnStart) {
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load({{"objects", {{{"name", "Host"}, {"components", {{{"type", "Quiet"}}}}}}}}));
  auto* host = world.Find("Host")->GetComponent<core_tests::Quiet>();
  std::vector<std::string> woke;
  host->StartCoroutine(Sleep(0.5f, woke, "first"));
  // Two frames of 0.125 s put the second start at 0.25, so it wakes at 0.75 and the first at 0.5.
  // These times are exact in binary, so the texts can be compared.
  world.Frames(2, 0.125f);
  host->StartCoroutine(Sleep(0.5f, woke, "second"));
  world.Frames(6, 0.125f);
  EXPECT_EQ(woke, (std::vector<std::string>{"first@" + std::to_string(0.5f), "second@" + std::to_string(0.75f)}));
}

}  // namespace
}  // namespace TeskUtilities
