// Ragdoll joints: a five-part figure dropped on the ground comes to rest above it, still in one piece.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace physicstest {
namespace {

struct Part {
  PhysicsBody* body;
  const char* name;
};

// The world creates the bodies and must outlive this object, which keeps plain pointers to them.
class Ragdoll {
 public:
  explicit Ragdoll(PhysicsWorld& world) : myWorld(world) {
    pelvis = AddPart({Box({0.15f, 0.1f, 0.1f})}, {0.0f, 1.2f, 0.0f});
    torso = AddPart({Box({0.17f, 0.2f, 0.1f})}, {0.0f, 1.5f, 0.0f});
    head = AddPart({Sphere(0.12f)}, {0.0f, 1.85f, 0.0f});
    leftLeg = AddPart({Capsule(0.06f, 0.7f)}, {-0.08f, 0.75f, 0.0f});
    rightLeg = AddPart({Capsule(0.06f, 0.7f)}, {0.08f, 0.75f, 0.0f});
    // The joints sit where the parts meet. The pelvis ends at y 1.2 + 0.1 = 1.3, where the torso
    // begins at 1.5 - 0.2; the neck at 1.72 lies in the gap between the torso's top at 1.7 and the
    // head's lowest point at 1.73.
    Join(JointKind::Character, pelvis, torso, {0.0f, 1.3f, 0.0f}, {0.0f, 1.0f, 0.0f});
    Join(JointKind::Character, torso, head, {0.0f, 1.72f, 0.0f}, {0.0f, 1.0f, 0.0f});
    Join(JointKind::Hinge, pelvis, leftLeg, {-0.08f, 1.1f, 0.0f}, {1.0f, 0.0f, 0.0f});
    Join(JointKind::Hinge, pelvis, rightLeg, {0.08f, 1.1f, 0.0f}, {1.0f, 0.0f, 0.0f});
  }

  std::vector<Part> Parts() const {
    return {{pelvis, "pelvis"}, {torso, "torso"}, {head, "head"}, {leftLeg, "left leg"}, {rightLeg, "right leg"}};
  }

  PhysicsBody* torso;
  PhysicsBody* head;

 private:
  PhysicsBody* AddPart(std::vector<ShapeDesc> shapes, glm::vec3 position) {
    // Lifts the figure by one unit for the drop. Join adds the same lift to its anchors; if the
    // two differed, the joints would lie away from the parts they hold.
    BodyDesc desc = Body(std::move(shapes), position + glm::vec3(0.0f, 1.0f, 0.0f), 3.0f);
    desc.linearDamping = 0.05f;
    desc.angularDamping = 0.85f;
    return myWorld.AddBody(desc);
  }

  // A function of its own because ASSERT_NE returns from where it stands, which gtest allows only
  // in a function returning void, not in a constructor.
  void Join(JointKind kind, PhysicsBody* a, PhysicsBody* b, glm::vec3 anchor, glm::vec3 axis) {
    JointDesc joint;
    joint.kind = kind;
    joint.a = a;
    joint.b = b;
    joint.anchor = anchor + glm::vec3(0.0f, 1.0f, 0.0f);
    joint.axis = axis;
    joint.lowLimit = -1.5f;
    joint.highLimit = 0.3f;
    ASSERT_NE(myWorld.AddJoint(joint), nullptr);
  }

  PhysicsWorld& myWorld;
  PhysicsBody* pelvis;
  PhysicsBody* leftLeg;
  PhysicsBody* rightLeg;
};

TEST(RagdollJoints, DroppedFigureSettlesAboveTheGround) {
  PhysicsWorld world;
  AddGround(world);
  Ragdoll ragdoll(world);
  ragdoll.torso->SetAngularVelocity({0.0f, 0.0f, 4.0f});  // land crooked, not standing
  // Five seconds of 0.02 s steps.
  for (int step = 0; step < 250; ++step) {
    world.Step(kDt);
    // The landing may sink a thin limb for a step, never through the ground.
    for (const Part& part : ragdoll.Parts()) ASSERT_GT(part.body->Bounds().min.y, -0.1f) << part.name;
  }
  for (const Part& part : ragdoll.Parts()) {
    EXPECT_TRUE(part.body->IsSleeping() || glm::length(part.body->Velocity()) < 0.05f) << part.name;
    EXPECT_GT(part.body->Bounds().min.y, -0.01f) << part.name;
  }
  // The two centres start 0.35 apart, so a neck that came loose or stretched by more than 0.1
  // fails here.
  EXPECT_LT(glm::distance(ragdoll.head->Position(), ragdoll.torso->Position()), 0.45f);
  EXPECT_EQ(world.Stats().joints, 4);
}

}  // namespace
}  // namespace physicstest
