/*
 * Plays clips on the bone chain through the Animation component and compares the bones' local
 * rotations after a counted number of frames. Load puts the component on Hero, the test starts a
 * clip by name, and world.Frames moves the pose on by 1/60 s a frame.
 */
#include "platform/anim/Animation.h"

#include "AnimTestScene.h"

using namespace platform;

namespace anim_tests {
namespace {

class ClipPlayer : public AnimScene {
 protected:
  // The fields are pasted into the JSON after the type, so they have to be written as bare members
  // without braces.
  Animation& Load(const std::string& fields = R"("clips": "Test", "defaultClip": "Breathe")") {
    EXPECT_TRUE(world.Load(Rig(R"([{"type": "Animation", )" + fields + "}]")));
    return *world.Find("Hero")->GetComponent<Animation>();
  }
};

TEST_F(ClipPlayer, CrossFadeReachesTheNamedClip) {
  Animation& animation = Load();
  world.Frames(3);
  EXPECT_TRUE(animation.IsPlaying("Breathe"));

  animation.CrossFade("Cheer");  // the default fade of 0.3 s
  // The target counts as the playing clip from the call on, before the fade has moved a bone.
  EXPECT_TRUE(animation.IsPlaying("Cheer"));
  EXPECT_FALSE(animation.IsPlaying("Breathe"));
  // 9 frames are 0.15 s, half of the fade, so the chest is near 5 of its 10 degrees.
  world.Frames(9);
  const float midway = AngleBetween(Bone("Pelvis/Spine/Chest").LocalRotation(), Euler(10, 0, 0));
  EXPECT_GT(midway, 2.0f);
  EXPECT_LT(midway, 8.0f);
  world.Frames(12);
  EXPECT_LT(AngleBetween(Bone("Pelvis/Spine/Chest").LocalRotation(), Euler(10, 0, 0)), 0.01f);
  // Cheer has no track for the spine, so the sway of Breathe has to fade back to rest.
  EXPECT_LT(AngleBetween(Bone("Pelvis/Spine").LocalRotation(), Euler(0, 0, 0)), 0.01f);
}

TEST_F(ClipPlayer, ClipThatDoesNotLoopStopsOnItsLastPose) {
  Animation& animation = Load();
  animation.Play("Flinch");
  // 0.33 s of a 0.5 s clip; the next 20 frames pass its end.
  world.Frames(20);
  EXPECT_TRUE(animation.IsPlaying("Flinch"));
  world.Frames(20);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_LT(AngleBetween(Bone("Pelvis/Spine/Chest").LocalRotation(), Euler(20, 0, 0)), 0.01f);
}

TEST_F(ClipPlayer, PlaysNothingUntilToldWhenNotAutomatic) {
  Animation& animation = Load(R"("clips": "Test", "defaultClip": "Breathe", "playAutomatically": false)");
  world.Frames(10);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_EQ(Bone("Pelvis/Spine").LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(ClipPlayer, UnknownClipIsLoggedOnceAndThePoseStaysAsIs) {
  Animation& animation = Load();
  world.Frames(10);
  animation.Play("Nope");
  animation.CrossFade("Nope");
  world.Frames(1);
  // One message for each of the two calls, and none added by the frame that follows.
  EXPECT_EQ(world.Log().Count("Animation \"Hero\": no clip \"Nope\" in \"Test\""), 2);
  EXPECT_TRUE(world.Log().ContainsError("no clip \"Nope\""));
  EXPECT_TRUE(animation.IsPlaying("Breathe"));
}

}  // namespace
}  // namespace anim_tests
