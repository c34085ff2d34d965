// The physics test scene and templates as shipped, run without the render components this test does not link.
#include <fstream>

#include "ComponentScene.h"
#include "platform/data/Assets.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/Joint.h"

namespace componenttest {
namespace {

using nlohmann::json;

// Exceptions are switched off for the parse: a file that is absent or malformed comes back as a
// discarded value, which the caller can test with is_discarded.
json ReadAsset(const std::string& relative) {
  std::ifstream in(std::string(PATHBLAST_ASSETS_DIR) + "/" + relative);
  return json::parse(in, nullptr, false);
}

// Template nodes are copied in (name and placement taken over); components of types not linked here are left out.
void Inline(json& node) {
  if (node.contains("template")) {
    json copy = ReadAsset("templates/" + node["template"].get<std::string>() + ".json");
    for (const char* key : {"name", "position", "rotation", "scale"}) {
      if (node.contains(key)) copy[key] = node[key];
    }
    // The template's content replaces the node as a whole, so of the node's own members just the
    // four copied above remain.
    node = copy;
  }
  if (node.contains("components")) {
    json kept = json::array();
    // The registry knows the types linked into this test; a component it does not find would
    // otherwise make the scene fail to load.
    for (const json& component : node["components"]) {
      if (platform::TypeRegistry::Find(component["type"].get<std::string>())) kept.push_back(component);
    }
    node["components"] = kept;
  }
  if (node.contains("children")) {
    // The children are visited after the replacement, so those that came in with a template are
    // expanded and filtered as well.
    for (json& child : node["children"]) Inline(child);
  }
}

class AssetScenes : public PhysicsScene {
 protected:
  // The objects are taken by value because Inline rewrites them in place; the caller's JSON stays
  // as it was.
  void LoadObjects(json objects) {
    for (json& node : objects) Inline(node);
    ASSERT_TRUE(world.Load(json{{"objects", objects}}, "asset-scene" + std::to_string(++curLoads) + ".json"));
  }
  // The ground is 1 high and centred at y -0.5, which puts its top at y 0: position.y is the
  // height above the ground.
  void LoadTemplate(const std::string& name, glm::vec3 position) {
    LoadObjects(json::array({
        json::parse(R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})"),
        {{"template", name}, {"position", {position.x, position.y, position.z}}}}));
  }
  float Speed(const char* name) { return glm::length(Get<platform::RigidBody>(name).Velocity()); }
};

TEST_F(AssetScenes, RagdollFallsAndSettlesInOnePiece) {
  LoadTemplate("Physics/Ragdoll", {0.0f, 0.5f, 0.0f});
  EXPECT_FALSE(world.Log().ContainsError(""));
  // The push at the chest tips the figure over, so the joints are tested in a fall and not just
  // while it stands.
  Get<platform::RigidBody>("Ragdoll/Chest").AddForce({0.0f, 0.0f, 6.0f}, platform::ForceMode::Impulse);
  world.Frames(300);
  std::vector<platform::Joint*> joints;
  world.Find("Ragdoll")->GetComponentsInChildren(joints);
  // The count is asserted first, since an empty list would pass the loop below without checking
  // anything.
  ASSERT_EQ(joints.size(), 10u);
  for (const platform::Joint* joint : joints) {
    ASSERT_TRUE(joint->IsBound()) << joint->GetObject().Name();
    // The anchor seen from both bodies stays (nearly) one point: the limbs hang together.
    const platform::Transform& own = joint->GetTransform();
    const glm::vec3 anchor = own.TransformPoint(joint->anchor);
    // The partner is measured at its transform's origin, not at a second anchor, so the limit of
    // 0.5 has to cover the distance from that origin to the joint as well.
    const glm::vec3 partner = joint->connectedBody->GetTransform().Position();
    EXPECT_LT(glm::distance(anchor, partner), 0.5f) << joint->GetObject().Name();
  }
  EXPECT_LT(world.Find("Ragdoll/Head")->GetTransform().Position().y, 0.8f) << "it fell";
  for (const char* part : {"Ragdoll/Head", "Ragdoll/Pelvis", "Ragdoll/LowerLegLeft", "Ragdoll/LowerArmRight"}) {
    // The ground's top is at y 0, so a part centred below it would have sunk through.
    EXPECT_GT(world.Find(part)->GetTransform().Position().y, 0.0f) << part;
    EXPECT_LT(Speed(part), 0.1f) << part << " has settled";
  }
}

TEST_F(AssetScenes, DestructibleTemplatesStandHeldUntilActivated) {
  struct Case {
    const char* name;
    const char* path;
    size_t fragments;
  };
  for (const Case c : {Case{"Physics/BrickWall", "BrickWall", 52}, Case{"Physics/Tower", "Tower", 48},
                       Case{"Physics/Crate", "Crate", 8}}) {
    // Each load replaces the scene before, so every structure stands alone on its ground.
    LoadTemplate(c.name, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(world.Log().ContainsError("")) << c.name;
    platform::Destructible& destructible = Get<platform::Destructible>(c.path);
    ASSERT_EQ(destructible.Fragments().size(), c.fragments) << c.name;
    const glm::vec3 top = destructible.Fragments().back()->GetTransform().Position();
    world.Frames(30);
    // Exact equality is meant: a held fragment must not drift by even a rounding step over the 30
    // frames.
    EXPECT_EQ(destructible.Fragments().back()->GetTransform().Position(), top) << c.name << " holds";
    destructible.Activate();
    world.Frames(60);
    // Courses touch without overlap or gap: a freed stack stands for a while instead of bursting or slumping.
    EXPECT_NEAR(destructible.Fragments().back()->GetTransform().Position().y, top.y, 0.05f) << c.name;
  }
}

TEST_F(AssetScenes, PhysicsTestSceneRocketBlastsTheWall) {
  json scene = ReadAsset("scenes/PhysicsTest.json");
  // Checked before the objects are read, as a discarded value has no members.
  ASSERT_FALSE(scene.is_discarded());
  LoadObjects(scene["objects"]);
  EXPECT_FALSE(world.Log().ContainsError(""));
  platform::Destructible& wall = Get<platform::Destructible>("Wall");
  EXPECT_GE(wall.Fragments().size(), 50u);
  world.Frames(60 * 5);
  EXPECT_EQ(world.Find("Rocket"), nullptr) << "the rocket went off at its first contact";
  EXPECT_TRUE(wall.IsActivated());
  int moved = 0;
  // Bricks are counted by where they ended up along x; more than three past 6.5 means that the
  // wall was broken open, not just set free.
  for (const auto& brick : wall.Fragments()) moved += brick->GetTransform().Position().x > 6.5f ? 1 : 0;
  EXPECT_GT(moved, 3) << "the blast threw bricks out of the wall";
  EXPECT_FALSE(Get<platform::Destructible>("Crate").IsActivated()) << "the rocket flew over the crate";
}

}  // namespace
}  // namespace componenttest
