// The slingshot through the headless loop: the ballistic preview, the aim by drags at any frame rate, the shot
// along the preview, the throwable's blast and the reload of the sling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BlastVictim.h"
#include "HeadlessGame.h"
#include "level/LevelManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "slingshot/SlingshotController.h"
#include "slingshot/Throwable.h"
#include "slingshot/Trajectory.h"
#include "support/TestWorld.h"

namespace slingshot_tests {
namespace {

using nlohmann::json;
using Game = game_tests::HeadlessGame;
using Kind = Game::PointerKind;

struct PreviewCase {
  const char* what;
  Trajectory trajectory;
  int samples;
  float timeToFloor;
  glm::vec3 second;
  glm::vec3 last;
};

// Samples as the sling takes them: T × i ÷ (N − 1).
TEST(TrajectoryTest, ThePreviewFollowsTheBallisticFormulasAndStaysFiniteForEveryLaunch) {
  const PreviewCase cases[] = {
      {"an arc to the floor", {{0, 1, 0}, {5, 5, 0}, 10, 0, 3}, 20, 1.17082f, {0.30811f, 1.28912f, 0}, {5.85410f, 0, 0}},
      {"two samples: the launch point and the landing", {{0, 1, 0}, {5, 5, 0}, 10, 0, 3}, 2, 1.17082f,
       {5.85410f, 0, 0}, {5.85410f, 0, 0}},
      {"launched below a floor it cannot rise to: the horizon", {{0, -5, 0}, {2, 2, 0}, 10, 0, 3}, 20, 3.0f,
       {0.31579f, -4.80886f, 0}, {6, -44, 0}},
      {"launched below the floor with the rise to reach it", {{0, -1, 0}, {1, 10, 0}, 10, 0, 3}, 20, 1.89443f,
       {0.09971f, -0.05264f, 0}, {1.89443f, 0, 0}},
      {"no gravity, falling: a straight line to the floor", {{0, 2, 0}, {4, -2, 1}, 0, 0, 3}, 20, 1.0f,
       {0.21053f, 1.89474f, 0.05263f}, {4, 0, 1}},
      {"no gravity, rising: the horizon", {{0, 2, 0}, {4, 2, 0}, 0, 0, 3}, 20, 3.0f, {0.63158f, 2.31579f, 0},
       {12, 8, 0}},
      {"launched on the floor, straight down: the horizon", {{0, 0, 0}, {1, -1, 0}, 10, 0, 2}, 20, 2.0f,
       {0.10526f, -0.16066f, 0}, {2, -22, 0}},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.what);
    const float time = c.trajectory.TimeToFloor();
    EXPECT_NEAR(time, c.timeToFloor, 1e-4f);
    const float step = time / static_cast<float>(c.samples - 1);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(c.trajectory.PositionInTrajectory(step)[axis], c.second[axis], 1e-4f);
      EXPECT_NEAR(c.trajectory.PositionInTrajectory(time)[axis], c.last[axis], 1e-4f);
    }
  }
}

json At(const std::string& templateName, const std::string& name, glm::vec3 position) {
  return {{"template", templateName}, {"name", name}, {"position", {position.x, position.y, position.z}}};
}

json Wall(float x, float height) {
  return {{"name", "Wall"},
          {"position", {x, height / 2, 0}},
          {"components", {{{"type", "BoxCollider"}, {"size", {0.5, height, 3}}}}}};
}

// A sling at x = -5 under the level camera, and whatever the case adds.
json SlingScene(std::vector<json> objects, bool ground = true) {
  std::vector<json> scene = {
      {{"template", "Level/CameraBounds"}, {"name", "CameraBounds"}, {"position", {0, 3, 0}}},
      {{"template", "Level/LevelCamera"},
       {"name", "LevelCamera"},
       {"components", {{{"type", "Camera"}, {"fieldOfView", 70}}, {{"type", "Cam"}, {"initialBounds", "CameraBounds"}}}}},
      {{"template", "Slingshot/Sling"},
       {"name", "Sling"},
       {"position", {-5, 0, 0}},
       {"components", {{{"type", "SlingshotController"}, {"cam", "LevelCamera"}}}}}};
  if (ground) scene.push_back({{"template", "Level/Ground"}, {"name", "Ground"}});
  scene.insert(scene.end(), objects.begin(), objects.end());
  return {{"name", "Sling"}, {"objects", scene}};
}

class SlingshotTest : public ::testing::Test {
 protected:
  void Load(const json& scene, const std::string& file = "test-scene.json") {
    ASSERT_TRUE(game.world.Load(scene, file));
    game.Frames(5);
    sling = &game.world.Get<SlingshotController>("Sling");
    sling->OnThrowableExploded.Add([this](HitType type) { reports.push_back(game_tests::HitName(type)); });
  }
  // Down at `from` and `moves` frames of moving to `to`; the finger stays down.
  void Drag(glm::vec2 from, glm::vec2 to, int moves) {
    game.PointerOnScreen(Kind::PointerDown, from);
    for (int i = 1; i <= moves; ++i) game.PointerOnScreen(Kind::PointerMove, glm::mix(from, to, float(i) / float(moves)));
  }
  void Shoot(glm::vec2 from, glm::vec2 to, int moves = 12) {
    Drag(from, to, moves);
    game.PointerOnScreen(Kind::PointerUp, to);
  }
  Throwable* Waiting() { return sling->projectile.Get(); }
  float FieldOfView() { return game.world.Get<platform::Camera>("LevelCamera").fieldOfView; }

  Game game;
  SlingshotController* sling = nullptr;
  std::vector<std::string> reports;
};

constexpr glm::vec2 kPress{700, 900};

// A drag of 300 pixels left and down gives the same velocity and preview in quarter of a second at 30 and at
// 144 frames a second: its share of the screen times aimSpeed, (24, 24), on top of the initial (6, 5).
TEST(SlingshotFrameRateTest, TheSameDragGivesTheSameShotAtAnyFrameRate) {
  std::vector<std::vector<glm::vec3>> previews;
  for (const float frameTime : {1.0f / 30.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE(frameTime);
    Game game;
    game.frameTime = frameTime;
    ASSERT_TRUE(game.world.Load(SlingScene({})));
    game.Frames(5);
    game.PointerOnScreen(Kind::PointerDown, kPress);
    const int moves = static_cast<int>(std::lround(0.25f / frameTime));
    for (int i = 1; i <= moves; ++i) {
      game.PointerOnScreen(Kind::PointerMove, kPress - glm::vec2(300, 300) * (float(i) / float(moves)));
    }
    const SlingshotController& sling = game.world.Get<SlingshotController>("Sling");
    ASSERT_TRUE(sling.IsAiming());
    EXPECT_NEAR(sling.curTrajVelocity.x, 6.0f + 300.0f / 1080.0f * 24.0f, 1e-4f);
    EXPECT_NEAR(sling.curTrajVelocity.y, 5.0f + 300.0f / 1920.0f * 24.0f, 1e-4f);
    previews.emplace_back(sling.PreviewPoints().begin(), sling.PreviewPoints().begin() + sling.PreviewCount());
  }
  ASSERT_EQ(previews[0].size(), previews[1].size());
  for (size_t i = 0; i < previews[0].size(); ++i) EXPECT_LT(glm::distance(previews[0][i], previews[1][i]), 1e-3f) << i;
}

// The preview runs from the pouch down to the sling's floor in open air, and ends exactly on the face of a wall
// in the way: the shot flies all of it and no further.
TEST_F(SlingshotTest, ThePreviewEndsOnTheFloorOrOnTheObstacleItMeets) {
  for (const bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "a wall in the way" : "open air");
    Load(wall ? SlingScene({Wall(0.0f, 20.0f)}, false) : SlingScene({}, false), wall ? "wall.json" : "open.json");
    Drag(kPress, kPress - glm::vec2(100, 0), 10);
    const int count = sling->PreviewCount();
    ASSERT_GE(count, 3);
    const glm::vec3 last = sling->PreviewPoints()[static_cast<size_t>(count - 1)];
    if (wall) {
      EXPECT_LT(count, sling->trajectoryVerts);
      EXPECT_NEAR(last.x, -0.25f, 1e-3f) << "on the wall's face";
      EXPECT_LT(sling->PreviewPoints()[static_cast<size_t>(count - 2)].x, -0.25f);
    } else {
      EXPECT_EQ(count, sling->trajectoryVerts);
      EXPECT_NEAR(last.y, sling->lowestY, 1e-3f) << "down to the floor";
    }
    game.PointerOnScreen(Kind::PointerUp, kPress - glm::vec2(100, 0));
  }
}

// The preview stops on the wall in the way; the shot flies its points, goes off there and kills the enemy below,
// and the next throwable waits in the sling.
TEST_F(SlingshotTest, AShotFliesThePreviewToTheObstacleAndTheBlastReloadsTheSling) {
  Load(SlingScene({Wall(2.0f, 8.0f), At("Enemy", "Guard", {1.3f, 0, 0})}));
  const float restingView = FieldOfView();
  Drag(kPress, kPress - glm::vec2(100, 0), 10);
  EXPECT_GT(FieldOfView(), restingView) << "zoomed out while aiming";
  const std::vector<glm::vec3> preview(sling->PreviewPoints().begin(),
                                       sling->PreviewPoints().begin() + sling->PreviewCount());
  ASSERT_GE(preview.size(), 3u);
  EXPECT_LT(preview.size(), 24u) << "cut short";
  EXPECT_NEAR(preview.back().x, 1.75f, 0.6f) << "on the wall or the enemy before it";
  Throwable* thrown = Waiting();
  ASSERT_NE(thrown, nullptr);
  game.PointerOnScreen(Kind::PointerUp, kPress - glm::vec2(100, 0));
  EXPECT_EQ(Waiting(), nullptr);
  EXPECT_EQ(thrown->GetTransform().Parent(), nullptr);
  float farthestOff = 0.0f;
  for (int frame = 0; frame < 120 && !thrown->exploded; ++frame) {
    game.Frames(1);
    const glm::vec3 at = thrown->GetTransform().Position();
    float nearest = 1e9f;
    for (size_t i = 1; i < preview.size(); ++i) {
      const glm::vec3 leg = preview[i] - preview[i - 1];
      const float t = glm::clamp(glm::dot(at - preview[i - 1], leg) / glm::dot(leg, leg), 0.0f, 1.0f);
      nearest = std::min(nearest, glm::distance(at, preview[i - 1] + leg * t));
    }
    farthestOff = std::max(farthestOff, nearest);
  }
  ASSERT_TRUE(thrown->exploded);
  game.Frames(1);
  EXPECT_LT(farthestOff, 0.15f) << "the flight keeps to the previewed points";
  EXPECT_LT(glm::distance(thrown->GetTransform().Position(), preview.back()), 0.5f);
  EXPECT_EQ(reports, std::vector<std::string>{"Enemy"});
  EXPECT_EQ(game.world.Find("Guard"), nullptr) << "swapped for its ragdoll";
  EXPECT_NE(Waiting(), nullptr) << "reloaded";
  game.Seconds(0.5f);
  EXPECT_NEAR(FieldOfView(), restingView, 0.01f) << "zoomed back in after the shot";
}

// A press on a screen control is the control's; a press while the last throwable flies finds the sling empty.
TEST_F(SlingshotTest, PressesOnAScreenControlOrWithAnEmptySlingStartNoAim) {
  json button = {{"name", "Canvas"},
                 {"components", {{{"type", "Canvas"}, {"referenceResolution", {1080, 1920}}}}},
                 {"children",
                  {{{"name", "Pause"},
                    {"components",
                     {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}},
                       {"anchoredPosition", {150, 150}}, {"sizeDelta", {200, 200}}},
                      {{"type", "Image"}}, {{"type", "Button"}}}}}}}};
  Load(SlingScene({button}, false));
  const float restingView = FieldOfView();
  game.PointerOnScreen(Kind::PointerDown, {150, 150});
  game.PointerOnScreen(Kind::PointerMove, {100, 100});
  EXPECT_FALSE(sling->IsAiming());
  game.PointerOnScreen(Kind::PointerUp, {100, 100});
  EXPECT_EQ(reports.size(), 0u);
  Shoot(kPress, kPress - glm::vec2(50, 50));
  game.Seconds(0.5f);
  ASSERT_EQ(Waiting(), nullptr) << "in flight, over no ground";
  game.PointerOnScreen(Kind::PointerDown, kPress);
  EXPECT_FALSE(sling->IsAiming());
  EXPECT_NEAR(FieldOfView(), restingView, 0.01f) << "no zoom for a press that aims nothing";
}

// Over no ground nothing is touched: the throwable goes off where it is when its flight time is up, and the
// sling is loaded again.
TEST_F(SlingshotTest, AThrowableThatTouchesNothingReloadsTheSlingAfterItsFlightTime) {
  Load(SlingScene({}, false));
  Shoot(kPress, kPress - glm::vec2(80, 0));
  Throwable* thrown = sling->curFlying.Get();
  ASSERT_NE(thrown, nullptr);
  game.Seconds(thrown->maxFlightTime - 0.5f);
  EXPECT_EQ(Waiting(), nullptr);
  EXPECT_LT(thrown->GetTransform().Position().y, -20.0f) << "it fell on under physics past the preview";
  game.Seconds(1.0f);
  EXPECT_NE(Waiting(), nullptr);
  EXPECT_EQ(reports, std::vector<std::string>{"Normal"});
}

// A throwable shot straight at a wall without gravity; the victims stand in its blast beside the wall.
class ThrowableTest : public ::testing::Test {
 protected:
  ~ThrowableTest() override { std::filesystem::remove_all(settingsDir); }

  // `resting`: it starts under gravity a little above a floor, and comes to rest on it before the shot.
  Throwable& Load(std::vector<json> victims, bool resting = false, const std::string& type = "Throwable") {
    game_tests::BlastJournal().clear();
    json throwable = {{"name", "Throwable"},
                      {"layer", 9},
                      {"position", {0, resting ? 0.3 : 0.0, 0}},
                      {"components",
                       {{{"type", "RigidBody"}, {"isKinematic", !resting}, {"useGravity", resting}},
                        {{"type", "SphereCollider"}, {"radius", 0.25}},
                        {{"type", "Bomb"}, {"range", 2}, {"strength", 8}},
                        {{"type", type}, {"killableLayers", 256}, {"rfBomb", "Throwable"}, {"speed", 10}}}}};
    if (type == "ThrowableCharacter") throwable["components"].back()["ragdoll"] = "Ragdolls/Enemy";
    victims.push_back(throwable);
    victims.push_back(Wall(3.0f, 4.0f));
    if (resting) {
      victims.push_back({{"name", "Floor"},
                         {"position", {0, -0.5, 0}},
                         {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 3}}}}}});
    }
    EXPECT_TRUE(world.Load({{"objects", victims}}, "throwable" + std::to_string(++curLoads) + ".json"));
    Throwable& thrown = world.Get<Throwable>("Throwable");
    thrown.OnExploded.Add([](HitType type) {
      game_tests::BlastJournal().push_back(std::string("OnExploded ") + game_tests::HitName(type));
    });
    return thrown;
  }

  std::filesystem::path settingsDir = testing_support::MakeTempDir("throwable-physics");
  testing_support::TestWorld world;
  platform::PhysicsSystem& physics =
      world.Run({.only = {app::StandardSystem::Physics}, .physicsSettings = settingsDir / "physics.json"}).Physics();
  int curLoads = 0;
};

struct ThrowCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> victims;  // name, tag; in creation order
  std::vector<std::string> journal;
};

TEST_F(ThrowableTest, TheBlastTellsTheSpheresCandidatesAndReportsTheLastTaggedKind) {
  const ThrowCase cases[] = {
      {"untagged scenery only", {{"A", "Untagged"}}, {"OnExploded Normal"}},
      {"enemy, then player", {{"A", "Enemy"}, {"B", "Player"}}, {"A.Die", "B.Die", "OnExploded Player"}},
      {"player, then enemy", {{"A", "Player"}, {"B", "Enemy"}}, {"A.Die", "B.Die", "OnExploded Enemy"}},
      {"a boss hears nothing", {{"A", "Boss"}}, {"OnExploded Normal"}},
      {"explodable prop, then untagged", {{"A", "Explodable"}, {"B", "Untagged"}},
       {"A.ExplodeNow", "OnExploded Explodable"}},
  };
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<json> victims;
    float y = 1.2f;
    for (const auto& [name, tag] : c.victims) {
      victims.push_back(game_tests::Victim(name, tag, {2.3f, y, 0.0f}));
      y = -y;
    }
    Throwable& thrown = Load(victims);
    world.Frames(2);
    thrown.Shoot({{6, 0, 0}});
    world.Frames(60);
    EXPECT_EQ(game_tests::BlastJournal(), c.journal);
    EXPECT_NE(world.Find("Throwable"), nullptr) << "a plain throwable stays where it blew up";
  }
}

// Landing on the floor before the shot it stays quiet; once shot it slides along the floor, goes off at the wall,
// pushes the enemy it kills, and its motion ends there.
TEST_F(ThrowableTest, ContactsBeforeTheShotAreIgnoredAndTheBlastPushesTheEnemiesItKills) {
  json enemy = game_tests::Victim("A", "Enemy", {2.3f, 1.2f, 0.0f});
  enemy["components"].push_back({{"type", "RigidBody"}, {"useGravity", false}});
  Throwable& thrown = Load({enemy}, true);
  world.Frames(30);
  EXPECT_NEAR(thrown.GetTransform().Position().y, 0.25f, 0.02f) << "resting on the floor";
  EXPECT_FALSE(thrown.exploded);
  EXPECT_TRUE(game_tests::BlastJournal().empty());
  thrown.ExplodeNow();
  EXPECT_FALSE(thrown.exploded) << "not shot yet";
  thrown.Shoot({{6, 0.25f, 0}});
  for (int frame = 0; frame < 60 && !thrown.exploded; ++frame) world.Frames(1);
  ASSERT_TRUE(thrown.exploded);
  EXPECT_NEAR(thrown.GetTransform().Position().x, 2.5f, 0.1f) << "at the wall, not at the floor";
  EXPECT_EQ(game_tests::BlastJournal(), (std::vector<std::string>{"A.Die", "OnExploded Enemy"}));
  const glm::vec3 push = world.Get<platform::RigidBody>("A").Velocity();
  EXPECT_LT(push.x, 0.0f) << "away from the blast";
  EXPECT_GT(push.y, 0.0f);
  const glm::vec3 stopped = thrown.GetTransform().Position();
  world.Frames(30);
  EXPECT_LT(thrown.GetTransform().Position().x, stopped.x + 0.3f) << "the path does not drag it on";
}

// The flying character leaves its ragdoll where it blew up and goes, its bomb set off.
TEST_F(ThrowableTest, AThrownCharacterLeavesItsRagdollAndGoes) {
  Throwable& thrown = Load({game_tests::Victim("A", "Enemy", {2.3f, 1.2f, 0.0f})}, false, "ThrowableCharacter");
  world.Frames(2);
  thrown.Shoot({{6, 0, 0}});
  world.Frames(60);
  EXPECT_EQ(game_tests::BlastJournal(), (std::vector<std::string>{"A.Die", "OnExploded Enemy"}));
  EXPECT_EQ(world.Find("Throwable"), nullptr);
  EXPECT_NE(world.Find("Enemy"), nullptr) << "the ragdoll copy";
}

// Level 12 is played with the sling (its proof in ProofTest wins it by drags): three shots into the ground in
// front lose it out of throwables, with the offer of one more, and the rewarded advertisement loads the sling for
// a fourth.
TEST(SlingshotLevelTest, ALevelOfTheSlingIsLostOutOfShotsAndAnAdvertisementLoadsOneMore) {
  Game game;
  ASSERT_TRUE(game.Boot(12));
  game.Seconds(1.0f);
  SlingshotController& sling = *platform::FindObjectOfType<SlingshotController>();
  ASSERT_EQ(LevelManager::Instance->Sling(), &sling);
  const auto shoot = [&game](glm::vec2 drag) {
    game.PointerOnScreen(Kind::PointerDown, kPress);
    for (int i = 1; i <= 6; ++i) game.PointerOnScreen(Kind::PointerMove, kPress + drag * (float(i) / 6.0f));
    game.PointerOnScreen(Kind::PointerUp, kPress + drag);
    game.Seconds(2.5f);
  };
  for (int shot = 0; shot < 3; ++shot) shoot({300, 400});  // as slow and flat as the sling throws: the ground
  EXPECT_EQ(LevelManager::Instance->Outcome().rocketsLaunched, 3);
  shoot({300, 400});
  EXPECT_EQ(LevelManager::Instance->Outcome().rocketsLaunched, 3) << "no fourth shot";
  game.Seconds(8.0f);
  ASSERT_TRUE(game.ManagerPart("Canvas/LoseScreen").GetComponent<platform::UIElementGroup>()->IsVisible());
  EXPECT_TRUE(game.ManagerPart("Canvas/LoseScreen/ExtraRocketPanel").ActiveSelf());
  // A sling's shots are stones, on the screen and in words.
  EXPECT_EQ(game.ManagerPart("Canvas/LoseScreen/Reason").GetComponent<platform::Text>()->text, "Out of stones");
  EXPECT_EQ(game.ManagerPart("Canvas/LoseScreen/ExtraRocketPanel/ExtraRocketButton/Label")
                .GetComponent<platform::Text>()
                ->text,
            "+1 STONE");
  EXPECT_EQ(game.world.Get<platform::Image>("LevelManager/HUD/SafeArea/Ammo/Slot0/Icon").sprite, "Stone");

  game.Click("Canvas/LoseScreen/ExtraRocketPanel/ExtraRocketButton");
  ASSERT_TRUE(game.sdk.Display());
  ASSERT_TRUE(game.sdk.Reward());
  ASSERT_TRUE(game.sdk.Hide());
  game.Seconds(1.0f);
  ASSERT_FALSE(game.ManagerPart("Canvas/LoseScreen").GetComponent<platform::UIElementGroup>()->IsVisible());
  EXPECT_EQ(LevelManager::Instance->rocketsCount, 4);
  EXPECT_NE(sling.projectile.Get(), nullptr) << "loaded for the extra shot";
  EXPECT_FALSE(sling.IsAiming());
}

}  // namespace
}  // namespace slingshot_tests
