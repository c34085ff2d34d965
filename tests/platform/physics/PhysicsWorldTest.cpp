// The world as a whole: one step per call, bit-identical replays, clean removal, debug wireframes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "PhysicsTestScene.h"

namespace physicstest {
namespace {

// Ten metres up the ball touches nothing, so after one step its speed is gravity times the step
// length and no more. A step split or repeated inside the call with the full length would show as
// a multiple of that. The zero-length call must leave the velocity as it was.
TEST(WorldStep, IsExactlyOneStepOfTheGivenLength) {
  PhysicsWorld world;
  PhysicsBody* ball = world.AddBody(Body({Sphere(0.5f)}, {0.0f, 10.0f, 0.0f}));
  world.Step(kDt);
  EXPECT_FLOAT_EQ(ball->Velocity().y, -9.81f * kDt);
  world.Step(0.0f);  // ignored, with a warning
  EXPECT_FLOAT_EQ(ball->Velocity().y, -9.81f * kDt);
}

// A stack knocked over by a blast, a kinematic sweeper and a pendulum: enough contacts and joints to drift.
class Replay {
 public:
  // The order of the AddBody calls is part of the input: it fixes the order of the bodies vector,
  // which the hash depends on. The blast strength is the one thing that differs between runs.
  explicit Replay(float blast) {
    AddGround(world);
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 3; ++column) {
        // Columns stand at x = -0.55, 0 and 0.55 with bricks 0.5 wide, which leaves gaps of 0.05.
        // Rows rise by 0.26 for bricks 0.25 high, so each upper row starts 0.01 above the one
        // below and settles onto it.
        bodies.push_back(world.AddBody(
            Body({Box({0.25f, 0.125f, 0.125f})}, {0.55f * column - 0.55f, 0.125f + 0.26f * row, 0.0f})));
      }
    }
    BodyDesc sweeperDesc = Body({Box({0.1f, 0.3f, 0.5f})}, {-3.0f, 0.3f, 0.0f});
    sweeperDesc.kinematic = true;
    sweeper = world.AddBody(sweeperDesc);
    bodies.push_back(sweeper);
    PhysicsBody* bob = world.AddBody(Body({Sphere(0.2f)}, {2.0f, 2.0f, 0.0f}));
    bodies.push_back(bob);
    // No second body is set, so the hinge holds the bob to a point in the world one metre above
    // it. The axis along z keeps the swing in the xy plane, the plane of the velocity given below.
    JointDesc pin;
    pin.kind = JointKind::Hinge;
    pin.a = bob;
    pin.anchor = {2.0f, 3.0f, 0.0f};
    pin.axis = {0.0f, 0.0f, 1.0f};
    pin.lowLimit = -2.0f;
    pin.highLimit = 2.0f;
    world.AddJoint(pin);
    bob->SetVelocity({3.0f, 0.0f, 0.0f});
    for (PhysicsBody* body : bodies) body->AddExplosionForce(blast, {0.0f, 0.0f, -0.5f}, 3.0f);
  }

  std::uint64_t Run(int steps) {
    for (int step = 1; step <= steps; ++step) {
      // The target comes from the step number rather than from a running sum, so no rounding
      // builds up in it. From x = -3 at 0.04 a step the sweeper's target reaches the stack's
      // middle at step 75. The count starts at 1 in each call, so a second Run on the same object
      // would send the sweeper back to its start.
      sweeper->MovePosition({-3.0f + 0.04f * step, 0.3f, 0.0f});
      world.Step(kDt);
    }
    return Hash();
  }

 private:
  // Folds the poses, body by body, into one number. Velocities are left out, so a difference
  // counts once it has reached a position or a rotation.
  std::uint64_t Hash() const {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float value) {
      std::uint32_t bits;
      // The raw bits are mixed, not the value: two floats that compare equal, such as 0.0 and
      // -0.0, still give different hashes. The xor followed by a multiply makes the order of the
      // values matter.
      std::memcpy(&bits, &value, sizeof bits);
      hash = (hash ^ bits) * 1099511628211ull;
    };
    for (const PhysicsBody* body : bodies) {
      const glm::vec3 position = body->Position();
      const glm::quat rotation = body->Rotation();
      for (float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w}) mix(value);
    }
    return hash;
  }

  // Declared before the pointers because it is what they point into; nothing in this class deletes
  // a body.
  PhysicsWorld world;
  PhysicsBody* sweeper;
  std::vector<PhysicsBody*> bodies;
};

// Each Replay here is a temporary with a world of its own, so equal hashes cannot come from shared
// state. The slightly stronger blast guards against a hash that would be equal whatever happened.
TEST(WorldDeterminism, SameBuildAndInputsGiveBitIdenticalStates) {
  const std::uint64_t first = Replay(6.0f).Run(300);
  EXPECT_EQ(Replay(6.0f).Run(300), first);
  EXPECT_NE(Replay(6.001f).Run(300), first);  // the hash sees the state
}

TEST(WorldRemoval, LeavesNothingBehind) {
  PhysicsWorld world;
  PhysicsBody* ground = AddGround(world);
  PhysicsBody* upper = world.AddBody(Body({Capsule(0.1f, 0.6f)}, {0.0f, 1.3f, 0.0f}));
  PhysicsBody* lower = world.AddBody(Body({Capsule(0.1f, 0.6f)}, {0.0f, 0.5f, 0.0f}));
  JointDesc knee;
  knee.kind = JointKind::Hinge;
  knee.a = upper;
  knee.b = lower;
  knee.anchor = {0.0f, 0.9f, 0.0f};
  knee.axis = {0.0f, 0.0f, 1.0f};
  PhysicsJoint* joint = world.AddJoint(knee);
  ASSERT_NE(joint, nullptr);
  // Time for the jointed pair to come down on the ground, so that there are manifolds as well as a
  // joint to clean up.
  for (int step = 0; step < 50; ++step) world.Step(kDt);
  ASSERT_EQ(world.Stats().joints, 1);
  ASSERT_GT(world.Stats().manifolds, 0);

  // Removing one end of the joint takes the joint out of the simulation, but the joint object
  // stays readable until RemoveJoint. That call must therefore accept a joint that is already
  // detached, and the pointer is not used after it.
  world.RemoveBody(lower);
  EXPECT_EQ(world.Stats().joints, 0);
  EXPECT_FALSE(joint->IsAttached());
  EXPECT_EQ(joint->BodyA(), nullptr);
  world.RemoveJoint(joint);
  world.RemoveBody(upper);
  world.RemoveBody(ground);
  const PhysicsStats empty = world.Stats();
  EXPECT_EQ(empty.bodies, 0);
  EXPECT_EQ(empty.joints, 0);
  EXPECT_EQ(empty.pairs, 0);
  EXPECT_EQ(empty.manifolds, 0);
  EXPECT_EQ(empty.activePoints, 0);
  // Stepping the emptied world would trip over anything that still referred to a removed body.
  world.Step(kDt);
  EXPECT_TRUE(world.NewContacts().empty());
}

// The benchmarks compare two worlds' work by the points the solver takes on: a resting box's count while it is
// awake, none once it sleeps, though its manifold stays.
TEST(WorldStats, CountContactPointsOnlyWhileABodyIsAwake) {
  PhysicsWorld world;
  AddGround(world);
  PhysicsBody* box = world.AddBody(Body({Box(glm::vec3(0.5f))}, {0.0f, 0.6f, 0.0f}));
  for (int step = 0; step < 10; ++step) world.Step(kDt);
  ASSERT_FALSE(box->IsSleeping());
  // A box lying flat touches the ground at the four corners of its lower face.
  EXPECT_EQ(world.Stats().activePoints, 4);
  // The cap of 500 steps ends the loop if the box never falls asleep, and the assertion after it
  // then fails instead of the test hanging.
  for (int step = 0; step < 500 && !box->IsSleeping(); ++step) world.Step(kDt);
  ASSERT_TRUE(box->IsSleeping());
  EXPECT_EQ(world.Stats().manifolds, 1);
  EXPECT_EQ(world.Stats().activePoints, 0);
}

TEST(WorldRemoval, ClearsTheRemovedBodyFromThisStepsPairs) {
  PhysicsWorld world;
  PhysicsBody* ground = AddGround(world);
  PhysicsBody* box = world.AddBody(Body({Box(glm::vec3(0.5f))}, {0.0f, 0.6f, 0.0f}));
  const ContactPair* landed = nullptr;
  // The loop stops at the very step in which the box lands, because the list holds only the
  // contacts new in that step.
  for (int step = 0; step < 50 && !landed; ++step) {
    world.Step(kDt);
    landed = FindPair(world.NewContacts(), ground, box);
  }
  ASSERT_NE(landed, nullptr);
  world.RemoveBody(box);
  // Read through the pointer taken before the removal: the entry stays in place and only the
  // removed body's side becomes null. No step may come between, as it would start a new list.
  EXPECT_EQ(landed->a, ground);
  EXPECT_EQ(landed->b, nullptr);
}

TEST(WorldPenetrations, NameDynamicBodiesInsideEachOtherAsTheStepBegan) {
  PhysicsWorld world;
  AddGround(world);
  const glm::vec3 half(0.5f);
  // On the ground (static, so that pair is no one's fault), 0.6 m into it, then 1 cm into that.
  PhysicsBody* lower = world.AddBody(Body({Box(half)}, {0.0f, 0.5f, 0.0f}));
  // The lower box spans y from 0 to 1 and this one from 0.4 to 1.4, an overlap of 0.6. The next
  // spans 1.39 to 2.39, so it sinks in by 0.01, under the 0.05 tolerance used first.
  PhysicsBody* upper = world.AddBody(Body({Box(half)}, {0.0f, 0.9f, 0.0f}));
  PhysicsBody* stacked = world.AddBody(Body({Box(half)}, {0.0f, 1.89f, 0.0f}));
  // Kinematic and trigger bodies inside others, and a compound whose two shapes are both inside a box.
  BodyDesc kinematic = Body({Box(half)}, {4.0f, 0.5f, 0.0f});
  kinematic.kinematic = true;
  world.AddBody(kinematic);
  world.AddBody(Body({Box(half)}, {4.0f, 0.7f, 0.0f}));
  BodyDesc trigger = Body({Box(half)}, {8.0f, 0.5f, 0.0f});
  trigger.trigger = true;
  world.AddBody(trigger);
  world.AddBody(Body({Box(half)}, {8.0f, 0.7f, 0.0f}));
  const glm::vec3 small(0.2f);
  PhysicsBody* compound =
      world.AddBody(Body({Box(small, {-0.3f, 0.0f, 0.0f}), Box(small, {0.3f, 0.0f, 0.0f})}, {-4.0f, 0.5f, 0.0f}));
  PhysicsBody* around = world.AddBody(Body({Box(half)}, {-4.0f, 0.5f, 0.0f}));
  std::vector<Penetration> found;
  world.Penetrations(0.05f, found);
  EXPECT_TRUE(found.empty()) << "nothing is measured before a step";

  world.Step(kDt);
  world.Penetrations(0.05f, found);
  // Two entries in all: the kinematic and trigger overlaps are left out, and the compound counts
  // once although both its shapes lie inside the box. In each entry the body added first is a.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].a, lower);
  EXPECT_EQ(found[0].b, upper);
  EXPECT_NEAR(found[0].depth, 0.6f, 0.02f);
  EXPECT_EQ(found[1].a, compound);
  EXPECT_EQ(found[1].b, around);
  world.Penetrations(0.0f, found);
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const Penetration& p) { return p.b == stacked; }))
      << "the snug one counts without a tolerance";
}

TEST(WorldDebugLines, DrawEveryShape) {
  PhysicsWorld world;
  world.AddBody(Body({Box(glm::vec3(0.5f))}, {0.0f, 0.0f, 0.0f}, 0.0f));
  std::vector<DebugLine> lines;
  world.DebugLines(lines);
  // A box has twelve edges. Its corners lie sqrt(0.75), about 0.87, from the centre, so the 0.9
  // below admits lines that start on the box and none that start well outside it.
  ASSERT_GE(lines.size(), 12u);
  for (const DebugLine& line : lines) EXPECT_LE(glm::length(line.from), 0.9f);
  world.AddBody(Body({Sphere(0.5f)}, {5.0f, 0.0f, 0.0f}, 0.0f));
  const std::size_t boxOnly = lines.size();
  world.DebugLines(lines);
  EXPECT_GT(lines.size(), boxOnly);
}

}  // namespace
}  // namespace physicstest
