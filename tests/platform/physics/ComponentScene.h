#pragma once
// A frame-loop world with the physics system running, scenes written as JSON, and a component that writes down
// every contact and trigger its object hears of.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "support/TestWorld.h"

namespace componenttest {

class ContactLog : public platform::Component {
  PLATFORM_TYPE(ContactLog)
 public:
  struct Entry {
    std::string other;
    float speed;
    bool trigger;
  };
  static void Describe(platform::TypeBuilder<ContactLog>& t);
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnTriggerEnter(platform::Collider& other) override;
  bool Heard(const std::string& other) const;

  // Contacts at least this fast "kill" the object, as characters die of hard hits.
  float deathSpeed = 2.0f;
  bool dead = false;
  std::vector<Entry> entries;
};

// The settings file is absent unless a test writes one: every layer meets every layer.
class PhysicsScene : public ::testing::Test {
 protected:
  ~PhysicsScene() override { std::filesystem::remove_all(settingsDir); }

  // Each load is a new file, so a test may replace its scene.
  void Load(const std::string& objects) {
    const std::string file = "scene" + std::to_string(++curLoads) + ".json";
    ASSERT_TRUE(world.Load(nlohmann::json::parse(R"({"objects": )" + objects + "}"), file));
  }
  template <class T>
  T& Get(const std::string& path) {
    return world.Get<T>(path);
  }
  int Bodies() { return physics.World().Stats().bodies; }

  std::filesystem::path settingsDir = testing_support::MakeTempDir("physics-settings");
  testing_support::TestWorld world;
  platform::PhysicsSystem& physics =
      world.Run({.only = {app::StandardSystem::Physics}, .physicsSettings = settingsDir / "physics.json"}).Physics();
  int curLoads = 0;
};

}  // namespace componenttest
