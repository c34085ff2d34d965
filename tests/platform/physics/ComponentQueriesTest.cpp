// Queries answer in colliders and objects, in their documented order, through layer masks.
#include <fstream>

#include "ComponentScene.h"
#include "platform/physics/Physics.h"

namespace componenttest {
namespace {

using platform::Collider;
using platform::ColliderHit;
using platform::Physics;
using platform::QueryTriggers;

// Three bodies on the x axis in creation order C, A, B; A is a body of two colliders (its own and a child's).
constexpr const char* kRow = R"([
  {"name": "C", "position": [4, 0, 0], "layer": 3, "components": [{"type": "SphereCollider", "radius": 0.5}]},
  {"name": "A", "position": [0, 0, 0], "layer": 1, "components": [
     {"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider"}],
   "children": [{"name": "Arm", "position": [1, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.3}]}]},
  {"name": "B", "position": [2, 0, 0], "layer": 2, "components": [
     {"type": "SphereCollider", "radius": 0.5}, {"type": "ContactLog"}]},
  {"name": "Zone", "position": [2, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]}])";

// Keeps the order and any repeats, so the tests can compare the order of results as well as their
// content.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (const Collider* collider : colliders) names.push_back(collider->GetObject().Name());
  return names;
}

class Queries : public PhysicsScene {};

TEST_F(Queries, OverlapSphereListsByBodyCreationThenColliderAndHonoursMasks) {
  Load(kRow);
  using Names_ = std::vector<std::string>;
  // The sphere spans x from -1 to 5 and reaches everything in the row. Arm follows A because it
  // belongs to A's body, although B is listed after it in the scene.
  EXPECT_EQ(Names(Physics::OverlapSphere({2, 0, 0}, 3.0f)), (Names_{"C", "A", "Arm", "B", "Zone"}));
  // Arm has no layer of its own in the scene but is found with A, so the mask is tested against
  // the layer of the body.
  EXPECT_EQ(Names(Physics::OverlapSphere({2, 0, 0}, 3.0f, Physics::MaskOf({1, 3}))), (Names_{"C", "A", "Arm"}));
  // Zone is the only trigger in the row, so it alone disappears.
  EXPECT_EQ(Names(Physics::OverlapSphere({2, 0, 0}, 3.0f, Physics::kAllLayers, QueryTriggers::Ignore)),
            (Names_{"C", "A", "Arm", "B"}));
  const std::vector<ColliderHit> swept = Physics::SphereCastAll({2, 0, 0}, 3.0f, {0, 0, 1});
  // Asserted before indexing: the hits come in the same order as the overlap, which puts Arm at
  // index 2.
  ASSERT_EQ(swept.size(), 5u) << "a sweep of length 0 is the overlap";
  EXPECT_EQ(swept[2].collider->GetObject().Name(), "Arm");
  EXPECT_EQ(swept[2].object->Name(), "A") << "a compound child's hit names the body's object";
}

TEST_F(Queries, RaysReportNearestFirstWithTheColliderAndItsObject) {
  Load(kRow);
  ColliderHit hit;
  // The ray runs towards negative x and meets C's surface at 4.5, which is 5.5 from its start at
  // 10. The normal points back at the ray's origin.
  ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {-1, 0, 0}, hit));
  EXPECT_EQ(hit.object->Name(), "C");
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);
  const std::vector<ColliderHit> all = Physics::RaycastAll({10, 0, 0}, {-1, 0, 0}, 20.0f, Physics::kAllLayers,
                                                          QueryTriggers::Ignore);
  std::vector<std::string> order;
  for (const ColliderHit& one : all) order.push_back(one.collider->GetObject().Name());
  // The surfaces are met at x = 4.5 for C, 2.5 for B and 1.3 for Arm, with A's box behind them.
  // This differs from the creation order that overlaps use.
  EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "Arm", "A"}));
  // The segment ends at x = 5, half a unit before C's surface.
  EXPECT_FALSE(Physics::Linecast({10, 0, 0}, {5, 0, 0}, hit)) << "the segment stops short of C";
  // C lies in front but is on layer 3, so the mask lets the segment pass through it to B.
  ASSERT_TRUE(Physics::Linecast({10, 0, 0}, {-5, 0, 0}, hit, Physics::MaskOf({2})));
  EXPECT_EQ(hit.object->Name(), "B");
}

TEST_F(Queries, LayerChangeTakesEffectAtOnce) {
  Load(kRow);
  // No frame is run between the change and the queries, so the new layer must reach the body
  // straight away.
  world.Find("B")->SetLayer(5);
  EXPECT_TRUE(Physics::OverlapSphere({2, 0, 0}, 0.1f, Physics::MaskOf({2}), QueryTriggers::Ignore).empty());
  // Zone shares B's centre, and ignoring triggers leaves B as the single hit.
  EXPECT_EQ(Physics::OverlapSphere({2, 0, 0}, 0.1f, Physics::MaskOf({5}), QueryTriggers::Ignore).size(), 1u);
  world.Find("A")->SetLayer(6);
  // The small sphere at the origin touches A's box but not Arm, which begins at x = 0.7.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, Physics::MaskOf({6})).size(), 1u);
}

TEST(PhysicsSettings, LayerMatrixFromTheFileSeparatesLayers) {
  const std::filesystem::path dir = testing_support::MakeTempDir("physics-settings");
  // Written before the world runs, because the physics system gets its settings path when it is
  // created.
  std::ofstream(dir / "physics.json") << R"({"ignoreCollisions": [[8, 9]]})";
  testing_support::TestWorld world;
  platform::PhysicsSystem& physics =
      world.Run({.only = {app::StandardSystem::Physics}, .physicsSettings = dir / "physics.json"}).Physics();
  EXPECT_FALSE(physics.World().GetLayerCollision(8, 9));
  // Only the named pair is separated; layer 8 still collides with itself.
  EXPECT_TRUE(physics.World().GetLayerCollision(8, 8));
  // A ball resting on layer-8 ground falls through as soon as it moves to layer 9.
  ASSERT_TRUE(world.Load(nlohmann::json::parse(R"({"objects": [
    {"name": "Ground", "layer": 8, "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
    {"name": "Ball", "layer": 7, "position": [0, 0.5, 0], "components": [
      {"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.5}]}]})")));
  world.Frames(30);
  platform::Object& ball = *world.Find("Ball");
  // A ball of radius 0.5 resting on ground whose top is at 0 has its centre at 0.5. This proves
  // that layers 7 and 8 meet before the change to 9.
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
  ball.SetLayer(9);
  world.Frames(60);
  // The ground reaches down to y = -1, so a centre below that has gone right through it.
  EXPECT_LT(ball.GetTransform().Position().y, -1.0f);
  std::filesystem::remove_all(dir);
}

TEST(PhysicsSettings, FaultsNameTheFileAndPointer) {
  const std::filesystem::path dir = testing_support::MakeTempDir("physics-settings");
  platform::LogCapture log;
  struct Case {
    const char* text;
    const char* message;
  };
  // In the first case the pair at index 0 is valid and the one at index 1 is not, as 40 is outside
  // 0 to 31. The message must therefore point to the faulty entry and not just to the array.
  for (const Case c : {Case{R"({"ignoreCollisions": [[8, 9], [4, 40]]})", "physics.json: /ignoreCollisions/1: expected two layers 0..31"},
                       Case{R"({"ignoreCollisions": 3})", "physics.json: /ignoreCollisions: expected an array"},
                       Case{R"({"kinematicContacts": "yes"})", "physics.json: /kinematicContacts: expected a boolean"},
                       Case{R"({"ignoreCollisions": [)", "physics.json: malformed JSON"}}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // physics system reads it.
    std::ofstream(dir / "physics.json") << c.text;
    // Without this an error left from an earlier case could satisfy the check.
    log.Clear();
    // Constructing the system is enough to read the settings and log their faults; no step is
    // needed.
    platform::PhysicsSystem physics(dir / "physics.json");
    EXPECT_TRUE(log.ContainsError(c.message)) << c.text;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace componenttest
