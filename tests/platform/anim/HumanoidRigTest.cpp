// The shipped humanoid: its template, its clips and its states, stepped as the game steps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AnimTestScene.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/data/Template.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;

namespace anim_tests {
namespace {

// Each test gets its own world, running just the animation system, and a fresh instance of the
// template. A fatal failure in SetUp keeps the test body from running, so the bodies use root and
// animator without checking them.
class HumanoidRig : public ::testing::Test {
 protected:
  void SetUp() override {
    const Template rig = Template::Load("Rigs/Humanoid");
    ASSERT_TRUE(rig) << "the template did not load";
    root = Instantiate(*rig.Prototype());
    animator = root->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
  }

  // Paths start below the root, at Pelvis, and must name an existing bone because the result is
  // dereferenced at once.
  Transform& Bone(const std::string& path) { return *root->GetTransform().Find(path); }

  // Lowest and highest world height of every visible part.
  glm::vec2 HeightRange() {
    std::vector<MeshRenderer*> parts;
    root->GetComponentsInChildren(parts);
    // The range starts inside out, so the first corner replaces both ends. With no renderers it
    // would stay that way and fail the height checks.
    glm::vec2 range(1e9f, -1e9f);
    for (MeshRenderer* part : parts) {
      // Capsule and cylinder meshes are two units tall, the others one. A capsule with size.y 0.5
      // therefore reaches from -0.5 to 0.5 around its offset.
      const float halfHeight = part->mesh == "Capsule" || part->mesh == "Cylinder" ? 1.0f : 0.5f;
      // The three bits of corner pick the signs of x, y and z: corner 5 is binary 101, giving
      // (0.5, -halfHeight, 0.5). Corners are transformed to world space one by one, so a rotated
      // part is measured as it lies.
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 unit((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? halfHeight : -halfHeight,
                             (corner & 4) ? 0.5f : -0.5f);
        const float y = part->GetTransform().TransformPoint(part->offset + part->size * unit).y;
        range = {std::min(range.x, y), std::max(range.y, y)};
      }
    }
    return range;
  }

  testing_support::TestWorld world;
  // Must stay declared after world, which its initialiser runs.
  AnimationSystem& system = world.Run({.only = {app::StandardSystem::Animation}}).Animation();
  Object* root = nullptr;
  Animator* animator = nullptr;
};

TEST_F(HumanoidRig, StandsAboutOnePointEightTallFacingTheCamera) {
  world.Frames(2);
  const glm::vec2 range = HeightRange();
  EXPECT_NEAR(range.x, 0.0f, 0.03f);
  EXPECT_NEAR(range.y, 1.8f, 0.08f);
  Transform& head = Bone("Pelvis/Spine/Chest/Neck/Head");
  const MeshRenderer* nose = head.Find("Nose")->GetObject().GetComponent<MeshRenderer>();
  // The rig faces negative z, so the centre of the nose must have a z at least 0.1 below that of
  // the head.
  EXPECT_LT(nose->GetTransform().TransformPoint(nose->offset).z, head.Position().z - 0.1f);
  EXPECT_GT(Bone("Pelvis/Spine/Chest/LeftUpperArm").Position().x, 0.0f);  // its left is the viewer's right
  EXPECT_NE(Bone("Pelvis/Spine/Chest/RightUpperArm/RightLowerArm/RightHand").Find("WeaponPoint"), nullptr);
  EXPECT_NE(root->GetTransform().Find(animator->headBone), nullptr);
  EXPECT_NE(root->GetTransform().Find(animator->bodyBone), nullptr);
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty log.
  EXPECT_TRUE(world.Log().Lines().empty()) << world.Log().Lines().front().text;
}

TEST_F(HumanoidRig, EveryTriggerReachesItsStateWithoutComplaint) {
  world.Frames(2);
  for (const char* name : {"Happy", "Dance", "Run", "Fly", "Idle", "Take Damage", "Die"}) {
    animator->SetTrigger(name);
    world.Frames(1);
    // A trigger has one frame to change the state, whatever state the previous round left. The 20
    // frames after it let the clip play, so complaints from playback reach the log check too.
    EXPECT_EQ(animator->CurrentStateName(), name);
    world.Frames(20);
  }
  EXPECT_TRUE(world.Log().Lines().empty()) << world.Log().Lines().front().text;
}

TEST_F(HumanoidRig, PosesReadAsTheirNames) {
  Transform& head = Bone("Pelvis/Spine/Chest/Neck/Head");
  Transform& leftHand = Bone("Pelvis/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
  Transform& rightHand = Bone("Pelvis/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");
  world.Frames(2);
  // Taken before any trigger, as the measure for the fall at the end. The bone references stay the
  // same while their positions follow the pose.
  const float standingHead = head.Position().y;

  animator->SetTrigger("Happy");
  world.Frames(60);
  // The lower hand is compared, so both arms have to be up.
  EXPECT_GT(std::min(leftHand.Position().y, rightHand.Position().y), head.Position().y) << "arms raised";

  animator->SetTrigger("Take Damage");
  world.Frames(60);
  // No trigger asks for Idle here; the damage state must return by itself within 60 frames.
  EXPECT_EQ(animator->CurrentStateName(), "Idle");

  animator->SetTrigger("Fly");
  world.Frames(60);
  // Horizontal, head first along the facing, hands stretched beyond the head.
  const float headAhead = -(head.Position().z - Bone("Pelvis").Position().z);
  // Negating z makes forward positive: a pelvis at z 0 and a head at z -0.7 give 0.7.
  EXPECT_GT(headAhead, 0.6f);
  EXPECT_GT(-leftHand.Position().z, -head.Position().z);

  animator->SetTrigger("Die");
  world.Frames(120);
  EXPECT_LT(head.Position().y, 0.5f * standingHead) << "lying down";
  const glm::vec2 range = HeightRange();
  EXPECT_GT(range.x, -0.15f) << "not sunk into the ground";
  EXPECT_LT(range.y, 0.7f);
}

}  // namespace
}  // namespace anim_tests
