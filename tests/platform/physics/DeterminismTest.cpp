// A small scene through the component layer replays bit for bit: same data, same frames, same poses.
#include <cstdint>
#include <cstring>

#include "ComponentScene.h"
#include "platform/core/Random.h"
#include "platform/physics/Destructible.h"

namespace componenttest {
namespace {

// The blocks stand on each other with centres at y 0.25, 0.75 and 1.25, each pushed 0.1 to one
// side. The rocket travels 6 units at speed 6 at height 0.7, which leads it into B, the middle
// block.
constexpr const char* kScene = R"([
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Stack", "components": [{"type": "Destructible"}], "children": [
    {"name": "A", "position": [0, 0.25, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [1, 0.5, 0.5]}]},
    {"name": "B", "position": [0.1, 0.75, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [1, 0.5, 0.5]}]},
    {"name": "C", "position": [-0.1, 1.25, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [1, 0.5, 0.5]}]}]},
  {"name": "Arm", "position": [2, 2, 0], "components": [{"type": "RigidBody"}, {"type": "CapsuleCollider", "radius": 0.1, "height": 0.8}]},
  {"name": "Hand", "position": [2, 1.4, 0], "components": [{"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.15},
    {"type": "CharacterJoint", "connectedBody": "Arm", "anchor": [0, 0.2, 0], "axis": [0, 1, 0]}]},
  {"name": "Rocket", "position": [-3, 0.7, 0], "components": [
    {"type": "RigidBody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.2},
    {"type": "PathFollower", "waypoints": [[3, 0.7, 0]], "speed": 6}]}])";

// Each run is a new engine and a new physics world: nothing carries over but the data. A run may first play the
// same scene for a while under another name, as a level reached after others is: the scene that follows must not
// tell the difference (its random draws, its fixed steps and its broadphase start afresh).
struct Replay {
  std::uint64_t hash = 1469598103934665603ull;
  // Where B, the middle block, ends up.
  glm::vec3 stackBottom{0.0f};

  explicit Replay(int framesBefore = 0) {
    const std::filesystem::path settings = testing_support::MakeTempDir("physics-replay");
    testing_support::TestWorld world;
    world.Run({.only = {app::StandardSystem::Physics}, .physicsSettings = settings / "physics.json"});
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": )" + std::string(kScene) + "}");
    if (framesBefore > 0) {
      EXPECT_TRUE(world.Load(scene, "before.json"));
      world.Find("Stack")->GetComponent<platform::Destructible>()->Activate();
      world.Frames(framesBefore);
      platform::Random::Value();
    }
    EXPECT_TRUE(world.Load(scene));
    hash = (hash ^ static_cast<std::uint64_t>(platform::Random::Range(0, 1 << 30))) * 1099511628211ull;
    world.Find("Stack")->GetComponent<platform::Destructible>()->Activate();
    world.Find("Hand")->GetComponent<platform::RigidBody>()->SetVelocity({0.0f, 0.0f, 2.0f});
    // 151 frames of 1/60 s hold 125 steps of 0.02 s, and one more if the steps began a frame's time ahead.
    world.Frames(151);
    for (const char* name : {"A", "B", "C", "Arm", "Hand", "Rocket"}) {
      const platform::Transform& transform = world.Find(name)->GetTransform();
      const glm::vec3 p = transform.Position();
      const glm::quat q = transform.Rotation();
      for (float value : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
      }
    }
    stackBottom = world.Find("B")->GetTransform().Position();
    std::filesystem::remove_all(settings);
  }
};

TEST(Replay, SameSceneSameFramesSameHash) {
  const Replay first;
  EXPECT_NE(first.stackBottom, glm::vec3(0.1f, 0.75f, 0)) << "the rocket swept through the stack";
  EXPECT_EQ(Replay().hash, first.hash);
  for (const int framesBefore : {37, 150}) EXPECT_EQ(Replay(framesBefore).hash, first.hash) << framesBefore;
}

}  // namespace
}  // namespace componenttest
