/*
 * Covers how a Player mounts the skin named in the Store and how that skin's AnimatorLookAt eases
 * its weight and turns the bones. SkinTest writes fixture texts into a temporary assets folder and
 * points Assets at it. The first test then loads one scene per stored name and inspects the
 * mounted hierarchy. LookAtTest loads the skin as a scene root without a Player, so its bone paths
 * start at "FBI" and not at "Player/FBI". Frames advance game time by 1/60 s, which is what the
 * frame counts rest on.
 */
#include "GameFixtures.h"
#include "player/PlayerSkin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/data/Store.h"
#include "player/AnimatorLookAt.h"
#include "player/Player.h"
#include "support/TestWorld.h"

namespace skin_tests {
namespace {

using nlohmann::json;


// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since an empty string matches at every position.
std::string Renamed(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Result in degrees from 0 to 180. Cross length and dot product both scale with the two lengths,
// so neither vector needs normalising: (0, 0, -1) against (5, 0, -5) gives atan2(5, 5), which is
// 45.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
  return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

// The skins "FBI" and "Spy", their ragdoll and their clips in a temporary assets folder.
class SkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path root = world.TempDir() / "assets";
    for (const char* folder : {"resources/CharacterSkins", "templates", "animations"})
      std::filesystem::create_directories(root / folder);
    const std::string skin = game_fixtures::Text("player_skin");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the root is switched to them.
    std::ofstream(root / "resources/CharacterSkins/FBI.json") << skin;
    std::ofstream(root / "resources/CharacterSkins/Spy.json") << Renamed(skin, "FBI", "Spy");
    std::ofstream(root / "templates/chars_ragdoll.json") << game_fixtures::Text("chars_ragdoll");
    std::ofstream(root / "animations/player_clips.json") << game_fixtures::Text("player_clips");
    platform::Assets::SetRoot(root);
    platform::ClipLibrary::Clear();
    platform::Store::DeleteKey("SELECTED_CHARACTER_SKIN");
  }
  void TearDown() override {
    platform::Store::DeleteKey("SELECTED_CHARACTER_SKIN");
    platform::Assets::SetRoot(PATHBLAST_ASSETS_DIR);
    platform::ClipLibrary::Clear();
  }

  platform::Transform& At(const std::string& path) { return world.Find(path)->GetTransform(); }

  testing_support::TestWorld world;
  // Declared after `world` because its initialiser runs that world; the systems are therefore up
  // before SetUp.
  platform::AnimationSystem& animation = world.Run({.only = {app::StandardSystem::Animation}}).Animation();
  int loads = 0;
};

TEST_F(SkinTest, PlayerMountsTheStoredSkinOrFallsBackToTheDefault) {
  struct Case {
    const char* stored;  // null: no setting
    const char* loaded;
    bool logged;
  };
  // The last three names match no skin file written by SetUp, two of them being paths rather than
  // plain names. Each must end at the default with an error that quotes the stored text.
  const Case cases[] = {{nullptr, "FBI", false},
                        {"Spy", "Spy", false},
                        {"Nobody", "FBI", true},
                        {"../templates/chars_ragdoll", "FBI", true},
                        {"/etc/passwd", "FBI", true}};
  for (const Case& c : cases) {
    const std::string label = c.stored ? c.stored : "(none)";
    // The null case writes nothing, so it has to stay first: a value stored by an earlier case
    // would still be there.
    if (c.stored) platform::Store::SetString("SELECTED_CHARACTER_SKIN", c.stored);
    world.Log().Clear();
    // The launcher starts away from zero, so the zero position checked below proves that mounting
    // resets its local transform.
    const json scene = json::parse(R"({"objects": [{"name": "Player", "components": [{"type": "Player",
        "rocketLauncher": "Player/Launcher"}], "children": [{"name": "Launcher", "position": [4, 4, 4]}]}]})");
    ASSERT_TRUE(world.Load(scene, "skin" + std::to_string(++loads) + ".json")) << label;
    world.Frames(1);
    Player& player = *world.Find("Player")->GetComponent<Player>();

    ASSERT_TRUE(player.curSkin) << label;
    const std::string skin = c.loaded;
    EXPECT_EQ(player.curSkin->GetObject().Name(), skin) << label;
    EXPECT_EQ(world.Log().ContainsError(label), c.logged) << label;
    platform::Transform& skinRoot = At("Player/" + skin);
    EXPECT_EQ(skinRoot.LocalPosition(), glm::vec3(0, -1, 0.5f)) << label;
    EXPECT_EQ(skinRoot.LocalScale(), glm::vec3(2)) << label;
    // glm::quat takes w first, so this is the identity rotation.
    EXPECT_EQ(skinRoot.LocalRotation(), glm::quat(1, 0, 0, 0)) << label;
    EXPECT_EQ(player.myAnim.Get(), world.Find("Player/" + skin + "/Hero")->GetComponent<platform::Animator>()) << label;
    EXPECT_EQ(player.myAnimLA.Get(), world.Find("Player/" + skin + "/Hero")->GetComponent<AnimatorLookAt>()) << label;
    EXPECT_EQ(player.ragdoll.Prototype(), player.curSkin->myRagdoll.Prototype()) << label;
    ASSERT_TRUE(player.ragdoll) << label;

    const std::string hand = "Player/" + skin + "/Hero/Pelvis/Spine/Chest/Hand";
    platform::Transform& launcher = At(hand + "/Launcher");
    EXPECT_EQ(launcher.Parent(), &At(hand)) << label;
    EXPECT_EQ(launcher.LocalPosition(), glm::vec3(0)) << label;
    EXPECT_EQ(launcher.LocalRotation(), glm::quat(1, 0, 0, 0)) << label;
    EXPECT_EQ(launcher.LocalScale(), glm::vec3(1)) << label;
  }
}

class LookAtTest : public SkinTest {
 protected:
  // Returns a reference, so it checks with EXPECT_TRUE; the ASSERT macros work only in functions
  // that return void.
  AnimatorLookAt& Load() {
    json scene = {{"objects", json::array({json::parse(game_fixtures::Text("player_skin"))})}};
    EXPECT_TRUE(world.Load(scene));
    world.Frames(1);
    return *world.Find("FBI/Hero")->GetComponent<AnimatorLookAt>();
  }
};

TEST_F(LookAtTest, WeightEasesInAndAStopFadesOutFromWhereItStands) {
  AnimatorLookAt& lookAt = Load();
  lookAt.StartLookingAt({3, 2, 0}, 0.5f);
  EXPECT_TRUE(lookAt.looking);
  // 15 frames are 0.25 s of the 0.5 s fade, and 1 - (1 - 0.5)^2 = 0.75.
  world.Frames(15);  // half the fade
  EXPECT_NEAR(lookAt.curWeight, 0.75f, 1e-3f) << "EaseOut(0.5, 2)";

  lookAt.StopLookingAt();
  EXPECT_NEAR(lookAt.curWeight, 0.75f, 1e-3f) << "the fade-in stops where it stands";
  world.Frames(3);
  EXPECT_LT(lookAt.curWeight, 0.75f);
  EXPECT_GT(lookAt.curWeight, 0.2f) << "the fade-out starts from the fade-in's weight";
  EXPECT_TRUE(lookAt.looking) << "applied while the weight falls";
  world.Frames(13);
  EXPECT_EQ(lookAt.curWeight, 0.0f);
  EXPECT_FALSE(lookAt.looking);

  lookAt.StartLookingAt({3, 2, 0}, 0.25f);
  // A fade of 0.25 s takes 15 frames; the sixteenth leaves room for rounding.
  world.Frames(16);
  EXPECT_EQ(lookAt.curWeight, 1.0f);
  EXPECT_TRUE(lookAt.looking);
}

TEST_F(LookAtTest, TheHeadFacesTheTargetAndTheBodyTurnsHalfWay) {
  AnimatorLookAt& lookAt = Load();
  const glm::vec3 target(5, 1.6f, -1);
  const glm::vec3 facing(0, 0, -1);
  lookAt.StartLookingAt(target, 0.0f);
  world.Frames(10);
  EXPECT_EQ(lookAt.curWeight, 1.0f);

  platform::Transform& chest = At("FBI/Hero/Pelvis/Spine/Chest");
  // The spine's direction stands in for the chest's direction before the turn, because the chest
  // itself has already been rotated by now.
  const glm::vec3 chestBefore = At("FBI/Hero/Pelvis/Spine").Rotation() * facing;
  const float chestTurned = AngleBetween(chestBefore, chest.Rotation() * facing);
  EXPECT_NEAR(chestTurned, 0.5f * AngleBetween(chestBefore, target - chest.Position()), 0.5f);
  platform::Transform& head = At("FBI/Hero/Pelvis/Spine/Chest/Neck/Head");
  // The head is measured in world space, so its own turn has to make up whatever the chest's half
  // turn leaves.
  EXPECT_NEAR(AngleBetween(head.Rotation() * facing, target - head.Position()), 0.0f, 0.5f);
}

}  // namespace
}  // namespace skin_tests
