/*
 * Warms up an Animator and then an Animation player, and compares the heap allocation count before
 * and after 120 animation passes of each. The passes call the system directly instead of stepping
 * whole frames, so allocations elsewhere in a frame don't count.
 */
#include <gtest/gtest.h>

#include "AnimTestScene.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "support/HeapCounter.h"

using namespace platform;

namespace anim_tests {
namespace {

using SteadyFrames = AnimScene;
using testing_support::HeapCounter;

// Animate passes after the first frames: clips, cross-fades, triggers, clip ends and the look-at pass.
TEST_F(SteadyFrames, AnimationPassAllocatesNothing) {
  if (!HeapCounter::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  // Swaps the bare probe entry, 23 characters long, for one with non-zero weights, so the look-at
  // has an effect during the measured passes. The length must match the search text exactly or the
  // JSON breaks.
  const std::string animatorWithLookAt = std::string(kTestAnimator).replace(
      std::string(kTestAnimator).find(R"({"type": "LookAtProbe"})"), 23,
      R"({"type": "LookAtProbe", "weight": 1, "bodyWeight": 0.5, "headWeight": 1, "target": [4, 2, -1]})");
  ASSERT_TRUE(world.Load(Rig(animatorWithLookAt), "animator.json"));
  Animator& animator = *world.Find("Hero")->GetComponent<Animator>();
  // First-use allocations belong in these frames, before the count is taken.
  world.Frames(3);

  const long before = HeapCounter::Allocations();
  for (int pass = 0; pass < 120; ++pass) {
    if (pass == 10) animator.SetTrigger("Happy");
    if (pass == 40) animator.SetTrigger("Take Damage");  // ends and returns to Idle by itself
    system.Animate();
  }
  EXPECT_EQ(HeapCounter::Allocations() - before, 0);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");

  ASSERT_TRUE(world.Load(Rig(R"([{"type": "Animation", "clips": "Test", "defaultClip": "Breathe"}])"), "player.json"));
  Animation& animation = *world.Find("Hero")->GetComponent<Animation>();
  world.Frames(3);
  const long beforePlayer = HeapCounter::Allocations();
  for (int pass = 0; pass < 120; ++pass) {
    if (pass == 10) animation.CrossFade("Cheer");
    if (pass == 60) animation.Play("Flinch");
    system.Animate();
  }
  EXPECT_EQ(HeapCounter::Allocations() - beforePlayer, 0);
  // Flinch starts at pass 60 and must have run out by pass 120, which shows that a clip's end was
  // inside the measured stretch.
  EXPECT_FALSE(animation.IsPlaying());
}

}  // namespace
}  // namespace anim_tests
