/*
 * Casts from a screen point through the main camera into a small physics scene and checks which
 * object is returned, or null where nothing is hit.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/ui/PhysicsPicker.h"
#include "support/TestWorld.h"

using namespace platform;

TEST(PhysicsPicker, PicksTheColliderUnderTheScreenPointThroughTheMainCamera) {
  const auto settings = testing_support::MakeTempDir("picker");
  testing_support::TestWorld world;
  world.Run({.only = {app::StandardSystem::Physics}, .physicsSettings = settings / "physics.json"});
  ASSERT_TRUE(world.Load(nlohmann::json::parse(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Player", "position": [0, 0, 0], "components": [{"type": "RigidBody", "isKinematic": true}],
       "children": [{"name": "Zone", "components": [{"type": "SphereCollider", "radius": 1.5, "isTrigger": true}]}]}]})")));
  world.Frames(2);
  const glm::vec2 centre(Screen::width / 2.0f, Screen::height / 2.0f);
  // The camera at z -10 looks at the origin, where the sphere sits. The collider's own object is
  // expected, not the parent that carries the rigid body, and being a trigger does not exclude it.
  EXPECT_EQ(PhysicsPicker::Pick(centre), world.Find("Player/Zone")) << "the trigger child answers for itself";
  EXPECT_EQ(PhysicsPicker::Pick({10.0f, 10.0f}), nullptr);
  std::filesystem::remove_all(settings);
}
