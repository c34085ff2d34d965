/*
 * Runs the Animator's states on the bone chain: triggers, timed returns, a stopped clock, look-at
 * turns and wrong names. Load puts the components on Hero, by default the shared test animator; a
 * test then sets triggers or probe values, steps frames of 1/60 s and reads the state's name and
 * the bones. Transitions take time, so the frame counts are chosen to land inside or past a fade.
 */
#include "platform/anim/Animator.h"

#include "AnimTestScene.h"
#include "LookAtProbe.h"
#include "platform/core/Time.h"

using namespace platform;

namespace anim_tests {
namespace {

class AnimatorScene : public AnimScene {
 protected:
  // A test that loads more than once passes a different file name each time.
  Animator& Load(const std::string& components = kTestAnimator, const std::string& file = "rig.json") {
    EXPECT_TRUE(world.Load(Rig(components), file));
    return *world.Find("Hero")->GetComponent<Animator>();
  }
};

TEST_F(AnimatorScene, TriggerCrossFadesIntoTheStateAndSettlesOnItsClip) {
  Animator& animator = Load();
  world.Frames(3);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_FALSE(animator.IsInTransition());

  animator.SetTrigger("Happy");
  world.Frames(6);  // 0.1 s into the 0.25 s fade
  // The new state's name is reported as soon as the fade begins, not when it ends.
  EXPECT_EQ(animator.CurrentStateName(), "Happy");
  EXPECT_TRUE(animator.IsInTransition());
  // 0.1 s of 0.25 s is 40 percent, which puts the chest near 4 of its 10 degrees; the wide limits
  // leave room for the shape of the fade.
  const float midway = AngleBetween(Bone("Pelvis/Spine/Chest").LocalRotation(), Euler(10, 0, 0));
  EXPECT_GT(midway, 2.0f);
  EXPECT_LT(midway, 9.0f);

  // 18 frames in total are 0.3 s, past the end of the fade.
  world.Frames(12);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_LT(AngleBetween(Bone("Pelvis/Spine/Chest").LocalRotation(), Euler(10, 0, 0)), 0.01f);
  EXPECT_LT(AngleBetween(Bone("Pelvis/Spine/Chest/Neck/Head").LocalRotation(), Euler(0, 30, 0)), 0.01f);
  // The spine only the idle clip moves is back at rest, position included.
  EXPECT_LT(AngleBetween(Bone("Pelvis/Spine").LocalRotation(), Euler(0, 0, 0)), 0.01f);
  EXPECT_LT(glm::length(Bone("Pelvis/Spine").LocalPosition() - glm::vec3(0, 0.1f, 0)), 1e-5f);
}

TEST_F(AnimatorScene, NonLoopingStateReturnsToTheDefaultAtItsEnd) {
  Animator& animator = Load();
  world.Frames(2);
  animator.SetTrigger("Take Damage");
  world.Frames(24);  // 0.4 s of a 0.5 s clip
  EXPECT_EQ(animator.CurrentStateName(), "Take Damage");
  // 36 frames are 0.6 s, so the clip of 0.5 s has run out and its exit transition has been taken
  // without a trigger.
  world.Frames(12);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  // The trigger was taken once: no second flinch.
  world.Frames(30);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorScene, StandsStillAtTimeScaleZero) {
  Load();
  // Moves the spine away from rest first, to 0.33 s into its rising half, so that standing still
  // differs from being reset.
  world.Frames(20);
  Transform& spine = Bone("Pelvis/Spine");
  const glm::quat rotation = spine.LocalRotation();
  const uint64_t version = spine.Version();
  Time::timeScale = 0.0f;
  world.Frames(30);
  EXPECT_EQ(spine.LocalRotation(), rotation);
  // An unchanged version shows that the bone was not written at all, not even with an equal value.
  EXPECT_EQ(spine.Version(), version);
  Time::timeScale = 1.0f;
  // 10 frames are 0.17 s. At 40 degrees a second the spine turns by more than 6 degrees, well over
  // the limit.
  world.Frames(10);
  EXPECT_GT(AngleBetween(spine.LocalRotation(), rotation), 1.0f);
}

TEST_F(AnimatorScene, LookAtTurnsBodyAndHeadByTheirWeightsOncePerPass) {
  struct Case {
    float weight, bodyWeight, headWeight;
  };
  // The cases are, in order: head alone, chest half-way and head fully, no turn at all, head
  // half-way, and chest fully with the head taking half of what is left.
  const Case cases[] = {{1, 0, 1}, {1, 0.5f, 1}, {0, 1, 1}, {0.5f, 0, 1}, {1, 1, 0.5f}};
  const glm::vec3 target(5, 1.7f, 0);  // beside the head, a quarter turn from the rig's facing
  const glm::vec3 facing(0, 0, -1);
  // No clip moves the chest or the head: only the look-at does.
  WriteClips("SpineOnly", R"({"clips": [{"name": "Breathe", "length": 2, "loop": true, "tracks": [
    {"bone": "Pelvis/Spine", "keys": [
      {"time": 0, "rotation": [0, 0, 0]}, {"time": 1, "rotation": [0, 40, 0]},
      {"time": 2, "rotation": [0, 0, 0]}]}]}]})");
  int index = 0;
  for (const Case& c : cases) {
    const std::string label = "case " + std::to_string(index);
    Load(R"([{"type": "Animator", "clips": "SpineOnly", "states": [{"name": "Idle", "clip": "Breathe"}]},
             {"type": "LookAtProbe"}])",
         "lookat-" + std::to_string(index++) + ".json");
    auto* probe = world.Find("Hero")->GetComponent<LookAtProbe>();
    probe->weight = c.weight;
    probe->bodyWeight = c.bodyWeight;
    probe->headWeight = c.headWeight;
    probe->target = target;
    world.Frames(30);  // long enough for a turn that piled up frame on frame to show
    // One call a frame, so the callback is not repeated within a pass.
    EXPECT_EQ(probe->calls, 30) << label;
    EXPECT_EQ(probe->lastLayer, 0) << label;

    // Each bone turns from where its parent leaves it by its share of the remaining angle.
    Transform& chest = Bone("Pelvis/Spine/Chest");
    // The chest has no track and rests unrotated in its parent, so the spine's facing is the
    // chest's facing before the look-at.
    const glm::vec3 chestBefore = Bone("Pelvis/Spine").Rotation() * facing;
    const float chestTurned = AngleBetween(chestBefore, chest.Rotation() * facing);
    // With weights 1 and 0.5 the chest has to cover half of the angle between that facing and the
    // target.
    EXPECT_NEAR(chestTurned, c.weight * c.bodyWeight * AngleBetween(chestBefore, target - chest.Position()), 0.5f)
        << label;
    Transform& head = Bone("Pelvis/Spine/Chest/Neck/Head");
    const glm::vec3 headBefore = Bone("Pelvis/Spine/Chest/Neck").Rotation() * facing;
    const float headLeft = AngleBetween(head.Rotation() * facing, target - head.Position());
    // For the head the remaining angle is measured: weights 0.5 and 1 leave half of it, and full
    // weights leave none.
    EXPECT_NEAR(headLeft, (1.0f - c.weight * c.headWeight) * AngleBetween(headBefore, target - head.Position()), 0.5f)
        << label;
  }
}

TEST_F(AnimatorScene, UnknownNamesAreLoggedOnceAndChangeNothing) {
  Animator& animator = Load();
  world.Frames(2);
  animator.SetTrigger("Jump");
  animator.ResetTrigger("Jump");
  world.Frames(2);
  // SetTrigger and ResetTrigger log once each, which makes two.
  EXPECT_EQ(world.Log().Count("Animator \"Hero\": no transition uses the trigger \"Jump\""), 2);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");

  struct Case {
    const char* components;
    const char* message;
    bool idlePlays;
  };
  // The first three mistakes leave Idle without a clip to play or a state to start in. The last
  // one spoils a transition alone, so Idle still plays.
  const Case cases[] = {
      {R"([{"type": "Animator", "clips": "Test", "states": [{"name": "Idle", "clip": "Nope"}]}])",
       "Animator \"Hero\": no clip \"Nope\" in \"Test\"", false},
      {R"([{"type": "Animator", "clips": "Missing", "states": [{"name": "Idle", "clip": "Breathe"}]}])",
       "Animator \"Hero\": clips \"Missing\": animation file", false},
      {R"([{"type": "Animator", "clips": "Test", "defaultState": "Sleep",
           "states": [{"name": "Idle", "clip": "Breathe"}]}])",
       "Animator \"Hero\": the default state \"Sleep\" is not one of its states", false},
      {R"([{"type": "Animator", "clips": "Test", "states": [{"name": "Idle", "clip": "Breathe",
           "transitions": [{"trigger": "Go", "to": "Nowhere"}]}]}])",
       "Animator \"Hero\": a transition leads to the unknown state \"Nowhere\"", true},
  };
  int index = 0;
  for (const Case& c : cases) {
    world.Log().Clear();
    Load(c.components, "unknown-" + std::to_string(index++) + ".json");
    world.Frames(5);
    // Five frames have run, so a count of one shows that the message is not repeated frame by
    // frame.
    EXPECT_EQ(world.Log().Count(c.message), 1) << c.message;
    EXPECT_TRUE(world.Log().ContainsError(c.message)) << c.message;
    // A spine that has left the identity rotation is the sign that Breathe plays: five frames in,
    // it has turned by about 3 degrees.
    EXPECT_EQ(Bone("Pelvis/Spine").LocalRotation() != glm::quat(1, 0, 0, 0), c.idlePlays) << c.message;
  }
}

}  // namespace
}  // namespace anim_tests
