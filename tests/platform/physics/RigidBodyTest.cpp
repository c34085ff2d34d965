// Bodies built from colliders: compounds, scale, motion switches, forces, clean removal and refused data.
#include "ComponentScene.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"

namespace componenttest {
namespace {

using platform::RigidBody;

// Adds nothing to PhysicsScene; the derived name gives these tests a suite of their own.
class ComponentBody : public PhysicsScene {};

// A collider joins the rigid body on its own object or on an ancestor. The wheel has none, so its
// sphere goes to the cart next to the cart's box, while the trailer carries one and stays out of
// the compound although it is a child too.
TEST_F(ComponentBody, ChildCollidersCompoundIntoTheBodyAtTheirPlacementAndScale) {
  Load(R"([{"name": "Cart", "position": [1, 2, 0], "scale": [2, 2, 2], "components": [
      {"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider", "size": [1, 0.5, 1]}],
    "children": [
      {"name": "Wheel", "position": [1, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.25}]},
      {"name": "Trailer", "position": [-2, 0, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]}]}])");
  EXPECT_EQ(Bodies(), 2) << "the trailer has a body of its own";
  RigidBody& cart = Get<RigidBody>("Cart");
  ASSERT_NE(cart.Body(), nullptr);
  EXPECT_EQ(cart.Body()->ShapeCount(), 2);
  // Size 1 along x times the object's scale of 2 gives a width of 2.
  const platform::Aabb box = Get<platform::BoxCollider>("Cart").Bounds();
  EXPECT_NEAR(box.max.x - box.min.x, 2.0f, 1e-4f) << "the object's scale applies to the shape";
  // The parent's scale applies to both offset and radius: the centre lies at 1 + 2 * 1 = 3 and the
  // radius becomes 0.25 * 2 = 0.5, so the sphere reaches from 2.5 to 3.5 along x.
  const platform::Aabb wheel = Get<platform::Collider>("Cart/Wheel").Bounds();
  EXPECT_NEAR(wheel.min.x, 2.5f, 1e-4f);
  EXPECT_NEAR(wheel.max.x, 3.5f, 1e-4f);
  EXPECT_EQ(Get<platform::Collider>("Cart/Wheel").AttachedRigidBody(), &cart);
}

TEST_F(ComponentBody, DynamicPosesReachTheTransformAndKinematicSwitchKeepsThePlace) {
  Load(R"([
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Crate", "position": [0, 3, 0], "components": [
      {"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}]}])");
  world.Frames(10);
  platform::Transform& crate = world.Find("Crate")->GetTransform();
  EXPECT_EQ(crate.Position().y, 3.0f) << "kinematic bodies stay where game code puts them";
  // The crate is moved while still kinematic, and no frame runs before the body's position is
  // read. The switch to dynamic must therefore already have the new place; a body left at the old
  // pose would report y = 3 here.
  crate.SetPosition({1.0f, 2.0f, 0.0f});
  Get<RigidBody>("Crate").SetKinematic(false);
  EXPECT_EQ(Get<RigidBody>("Crate").Body()->Position(), glm::vec3(1.0f, 2.0f, 0.0f));
  world.Frames(120);
  // The ground box is centred at -0.5 and 1 high, so its top is at 0, and a crate of unit height
  // rests with its centre at 0.5.
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f) << "it fell from where it was and came to rest on the ground";
  EXPECT_NEAR(crate.Position().x, 1.0f, 0.02f);
}

TEST_F(ComponentBody, DeactivatedOrDestroyedObjectsLeaveNothingInTheWorld) {
  // The hinge sits where the limbs meet: the upper capsule's lower end is at 2 - 0.4 = 1.6, and
  // the anchor in the lower one is at 1.2 + 0.4 = 1.6. The joint therefore starts without any
  // stretch to correct.
  Load(R"([
    {"name": "Ragdoll", "children": [
      {"name": "Upper", "position": [0, 2, 0], "components": [
        {"type": "RigidBody"}, {"type": "CapsuleCollider", "radius": 0.1, "height": 0.8}]},
      {"name": "Lower", "position": [0, 1.2, 0], "components": [
        {"type": "RigidBody"}, {"type": "CapsuleCollider", "radius": 0.1, "height": 0.8},
        {"type": "HingeJoint", "connectedBody": "Ragdoll/Upper", "anchor": [0, 0.4, 0], "axis": [0, 0, 1]}]}]},
    {"name": "Post", "components": [{"type": "BoxCollider"}],
     "children": [{"name": "Sensor", "components": [{"type": "SphereCollider", "isTrigger": true}]}]}])");
  world.Frames(2);
  // Upper and Lower bring a rigid body each; Post and Sensor have only colliders and count as one
  // body each, which makes four.
  EXPECT_EQ(physics.World().Stats().bodies, 4);
  EXPECT_EQ(physics.World().Stats().joints, 1);
  // Only the parents are switched off, so this also covers components on children. The counts are
  // read with no frame in between: removal may not wait for the next step.
  world.Find("Ragdoll")->SetActive(false);
  world.Find("Post")->SetActive(false);
  EXPECT_EQ(physics.World().Stats().bodies, 0);
  EXPECT_EQ(physics.World().Stats().joints, 0);
  world.Find("Ragdoll")->SetActive(true);
  world.Frames(2);
  EXPECT_EQ(physics.World().Stats().joints, 1) << "the joint comes back with its bodies";
  // The ragdoll is active at this point and the post is not, so destruction is covered from both
  // states. Unlike after SetActive, a frame runs before the counts are read.
  platform::Destroy(world.Find("Ragdoll"));
  platform::Destroy(world.Find("Post"));
  world.Frames(1);
  const platform::PhysicsStats stats = physics.World().Stats();
  // Counts cannot cancel each other out, so a sum of zero means that no body, joint, broadphase
  // pair or manifold is left over.
  EXPECT_EQ(stats.bodies + stats.joints + stats.pairs + stats.manifolds, 0);
}

// The push shrinks linearly, as strength * (1 - distance / radius). With strength 8 and radius 4,
// Near at distance 1 gets 8 * 0.75 = 6, Far at distance 3 gets 8 * 0.25 = 2, and Out at distance 5
// lies beyond the radius and gets nothing.
TEST_F(ComponentBody, ExplosionForceFallsOffWithDistance) {
  Load(R"([
    {"name": "Near", "position": [1, 0, 0], "components": [{"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]},
    {"name": "Far", "position": [0, 3, 0], "components": [{"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]},
    {"name": "Out", "position": [0, 0, 5], "components": [{"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]},
    {"name": "Rail", "position": [0, -1, 1], "components": [{"type": "RigidBody", "useGravity": false,
      "freezePosition": [false, true, false]}, {"type": "SphereCollider", "radius": 0.1}]}])");
  for (const char* name : {"Near", "Far", "Out", "Rail"}) Get<RigidBody>(name).AddExplosionForce(8.0f, {0, 0, 0}, 4.0f);
  // The velocities are read before any frame runs, so the push has to change them at once and not
  // at the next step.
  EXPECT_NEAR(glm::length(Get<RigidBody>("Near").Velocity()), 8.0f * 0.75f, 1e-4f);
  EXPECT_NEAR(Get<RigidBody>("Far").Velocity().y, 8.0f * 0.25f, 1e-4f);
  EXPECT_EQ(Get<RigidBody>("Out").Velocity(), glm::vec3(0.0f));
  world.Frames(6);
  // Starting at x = 1 with a speed of 6, Near covers the half unit in under a tenth of a second.
  EXPECT_GT(world.Find("Near")->GetTransform().Position().x, 1.5f);
  // Rail lies below and beside the centre, so it is pushed equally down and along z. The frozen y
  // axis swallows the downward half, and the remaining half must still move the body.
  const glm::vec3 rail = world.Find("Rail")->GetTransform().Position();
  EXPECT_EQ(rail.y, -1.0f) << "a frozen axis holds";
  EXPECT_GT(rail.z, 1.05f);
}

TEST_F(ComponentBody, DebugSegmentsOutlineEveryCollider) {
  Load(R"([{"name": "Crate", "components": [{"type": "BoxCollider"}]}])");
  std::vector<glm::vec3> segments;
  physics.DebugSegments(segments);
  // Two points describe one segment, so the twelve edges of a box need 24 points.
  ASSERT_GE(segments.size(), 24u) << "twelve edges of the box";
  EXPECT_EQ(segments.size() % 2, 0u);
  // A corner of the unit box is sqrt(3 * 0.25) = 0.866 from its centre, just within the limit.
  for (const glm::vec3& point : segments) EXPECT_LE(glm::length(point), 0.9f) << "on the unit box";
  world.Find("Crate")->SetActive(false);
  // The vector still holds the points of the first call, so it comes back empty only if
  // DebugSegments replaces the contents instead of appending.
  physics.DebugSegments(segments);
  EXPECT_TRUE(segments.empty());
}

// Values outside a field's range never load; the same values set from code disable the component with one line.
TEST_F(ComponentBody, BadValuesAreRefusedOnLoadAndDisableTheComponentWhenSetFromCode) {
  struct Case {
    const char* object;
    const char* message;
  };
  const std::pair<const char*, const char*> refused[] = {
      {R"({"type": "SphereCollider", "radius": -0.5})",
       "/objects/0/components/0/radius: expected values from 0.001 to 100000, found number -0.5"},
      {R"({"type": "BoxCollider", "size": [0, 1, 1]})", "/objects/0/components/0/size: expected values from 0.0001"},
      {R"({"type": "RigidBody", "mass": -1})", "/objects/0/components/0/mass: expected values from 0.0001 to 1e+07"},
  };
  for (const auto& [component, message] : refused) {
    // Without this, an error left by the previous case could satisfy the check for this one.
    world.Log().Clear();
    const std::string scene = R"({"objects": [{"name": "A", "components": [)" + std::string(component) + "]}]}";
    // The counter gives each scene a new file name, so a load cannot fail merely because its name
    // was used before.
    EXPECT_FALSE(world.Load(nlohmann::json::parse(scene), "refused" + std::to_string(++curLoads) + ".json"));
    EXPECT_TRUE(world.Log().ContainsError(message)) << message;
  }
  // The first four objects load with valid values and stay inactive, which leaves time to spoil a
  // field from code before the component first starts. Limb is different: a null connectedBody
  // passes loading and is only complained about once the scene runs.
  Load(R"([
    {"name": "Wall", "active": false, "components": [{"type": "BoxCollider"}]},
    {"name": "Ball", "active": false, "components": [{"type": "SphereCollider"}]},
    {"name": "Pill", "active": false, "components": [{"type": "CapsuleCollider", "radius": 0.2}]},
    {"name": "Ghost", "active": false, "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]},
    {"name": "Limb", "components": [{"type": "RigidBody"}, {"type": "BoxCollider"},
      {"type": "CharacterJoint", "connectedBody": null}]},
    {"name": "Good", "position": [5, 5, 0], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]}])");
  Get<platform::BoxCollider>("Wall").size = {0, 1, 1};
  Get<platform::SphereCollider>("Ball").radius = -0.5f;
  Get<platform::CapsuleCollider>("Pill").height = 0;
  Get<RigidBody>("Ghost").mass = -1;
  // Activation is what makes the components look at the spoilt values.
  for (const char* name : {"Wall", "Ball", "Pill", "Ghost"}) world.Find(name)->SetActive(true);
  world.Find("Good")->SetLayer(40);
  // Several frames run so that a complaint repeated every frame would push its count above one.
  world.Frames(3);
  for (const Case c : {
           Case{"Wall", "Object \"Wall\": BoxCollider.size must be positive, got (0, 1, 1); the collider is disabled"},
           Case{"Ball", "Object \"Ball\": SphereCollider.radius must be positive, got -0.5; the collider is disabled"},
           Case{"Pill", "Object \"Pill\": CapsuleCollider.height must be positive, got 0; the collider is disabled"},
           Case{"Ghost", "Object \"Ghost\": RigidBody.mass must be positive, got -1; the rigid body is disabled"},
           Case{"Limb", "Object \"Limb\": CharacterJoint.connectedBody names no rigid body; the joint is disabled"},
           Case{"Good", "Object \"Good\": layer 40 is outside 0-31"}}) {
    EXPECT_EQ(world.Log().Count(c.message), 1) << c.message;
  }
  for (const char* name : {"Wall", "Ball", "Pill"}) EXPECT_FALSE(Get<platform::Collider>(name).Enabled()) << name;
  EXPECT_FALSE(Get<RigidBody>("Ghost").Enabled());
  EXPECT_NE(Get<platform::BoxCollider>("Ghost").Bounds().max, Get<platform::BoxCollider>("Ghost").Bounds().min)
      << "the collider of a refused body stands on as a static one";
  EXPECT_FALSE(world.Find("Limb")->GetComponent<platform::Joint>()->Enabled());
  // A layer out of range is refused, not clamped to 31: object and body both keep layer 0.
  EXPECT_EQ(world.Find("Good")->Layer(), 0);
  EXPECT_EQ(Get<RigidBody>("Good").Body()->Layer(), 0);
  EXPECT_LT(world.Find("Good")->GetTransform().Position().y, 5.0f) << "the rest of the scene runs";
}

// Every copy of a broken object would say the same: the line comes once, not once per copy.
TEST_F(ComponentBody, ARepeatedComplaintIsLoggedOnce) {
  // The original stays inactive throughout, so the one line must come from the copies. Each copy
  // inherits the radius of -1 and is then activated by itself.
  Load(R"([{"name": "Runner", "active": false, "components": [{"type": "SphereCollider"}]}])");
  platform::Object& runner = *world.Find("Runner");
  Get<platform::SphereCollider>("Runner").radius = -1;
  for (int copy = 0; copy < 50; ++copy) platform::Instantiate(runner)->SetActive(true);
  world.Frames(3);
  // The text searched for leaves out the object's name, so a line from any copy would be counted
  // whatever that copy is called.
  EXPECT_EQ(world.Log().Count("SphereCollider.radius must be positive"), 1);
}

}  // namespace
}  // namespace componenttest
