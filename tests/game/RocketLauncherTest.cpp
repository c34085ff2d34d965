// Rockets from drawn strokes without a hero, through the headless loop: one rocket a stroke from the spawn point,
// drawing closed while it flies and reopened, the line cleared, once it has gone off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessGame.h"
#include "camera/Cam.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "player/LineDrawer.h"
#include "player/Rocket.h"
#include "player/RocketLauncher.h"

namespace launcher_tests {
namespace {

using nlohmann::json;
using Game = game_tests::HeadlessGame;

int Rockets() {
  std::vector<Rocket*> rockets;
  platform::FindObjectsOfType(rockets);
  return static_cast<int>(rockets.size());
}

json Range(std::vector<json> extra = {}, bool ground = true) {
  std::vector<json> objects = {
      {{"template", "Level/CameraBounds"}, {"name", "CameraBounds"}, {"position", {0, 3, 0}}},
      {{"template", "Level/LevelCamera"},
       {"name", "LevelCamera"},
       {"components", {{{"type", "Cam"}, {"initialBounds", "CameraBounds"}}}}},
      {{"name", "Wall"}, {"position", {3, 3, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {0.5, 6, 3}}}}}},
      {{"name", "Drawer"},
       {"components",
        {{{"type", "LineRenderer"}},
         {{"type", "LineDrawer"}, {"lineRenderer", "Drawer"}, {"isActive", true}},
         {{"type", "LineDrawerInput"}, {"drawer", "Drawer"}}}}},
      {{"name", "Launcher"},
       {"position", {-5, 1, 0}},
       {"rotation", {0, 0, 30}},
       {"components",
        {{{"type", "RocketLauncher"}, {"drawer", "Drawer"}, {"spawnPoint", "Launcher"}, {"rocketTemplate", "Rocket"}}}}}};
  if (ground) objects.push_back({{"template", "Level/Ground"}, {"name", "Ground"}});
  objects.insert(objects.end(), extra.begin(), extra.end());
  return {{"name", "Range"}, {"objects", objects}};
}

class RocketLauncherTest : public ::testing::Test {
 protected:
  void Load(const json& scene, const std::string& file = "test-scene.json") {
    ASSERT_TRUE(game.world.Load(scene, file));
    game.Frames(3);
    drawer = &game.world.Get<LineDrawer>("Drawer");
    launcher = &game.world.Get<RocketLauncher>("Launcher");
  }
  // A stroke towards the wall: the rocket meets it within a second and a half.
  void StrokeAtTheWall() { game.Stroke({-3, 2, 0}, {1, 2.5f, 0}); }
  // Frames until no rocket is left, at most `seconds`.
  void UntilGone(float seconds) {
    for (int frame = 0; frame < seconds * 60 && Rockets() > 0; ++frame) game.Frames(1);
  }

  Game game;
  LineDrawer* drawer = nullptr;
  RocketLauncher* launcher = nullptr;
};

TEST_F(RocketLauncherTest, AStrokeLaunchesOneRocketAndDrawingReopensAfterItsBlast) {
  Load(Range());
  StrokeAtTheWall();
  ASSERT_EQ(Rockets(), 1);
  const Rocket& rocket = *launcher->launchedRocket;
  EXPECT_LT(glm::distance(rocket.GetTransform().Position(), glm::vec3(-5, 1, 0)), 0.3f) << "from the spawn point";
  EXPECT_GT(rocket.GetTransform().Right().y, 0.0f) << "the rocket starts turned as the spawn point is";
  EXPECT_FALSE(drawer->isActive);
  const int points = drawer->lineRenderer->PositionCount();
  game.Stroke({-3, 4, 0}, {0, 5, 0});
  EXPECT_EQ(Rockets(), 1) << "no stroke while the rocket flies";
  EXPECT_EQ(drawer->lineRenderer->PositionCount(), points) << "the flying rocket's line stays as it was";
  UntilGone(3.0f);
  ASSERT_EQ(Rockets(), 0);
  EXPECT_TRUE(drawer->isActive);
  EXPECT_EQ(drawer->lineRenderer->PositionCount(), 0);
  EXPECT_TRUE(game.world.Log().Contains("false"));
}

// An end with nothing drawn launches nothing; a launcher switched off and on again still fires once a stroke.
TEST_F(RocketLauncherTest, AnEmptyEndLaunchesNothingAndReenablingAddsNoSecondListener) {
  Load(Range());
  drawer->StopDrawing();
  game.Frames(1);
  EXPECT_EQ(Rockets(), 0);
  EXPECT_TRUE(drawer->isActive);
  launcher->SetEnabled(false);
  game.Frames(1);
  launcher->SetEnabled(true);
  game.Frames(1);
  StrokeAtTheWall();
  EXPECT_EQ(Rockets(), 1);
}

// A rocket that meets nothing (over no ground) goes off when its flight time is up, and drawing opens again; one
// that goes off while a stroke is under way leaves that stroke alone.
TEST_F(RocketLauncherTest, ARocketIntoTheSkyReopensDrawingAfterItsFlightTimeButNotMidStroke) {
  Load(Range({}, false));
  // Framed, a rocket into the sky goes off where it leaves the frame; unframed, its flight time ends it.
  platform::FindObjectOfType<Cam>()->initialBounds = {};
  game.Stroke({-4, 3, 0}, {-4, 12, 0});
  ASSERT_EQ(Rockets(), 1);
  game.Seconds(launcher->launchedRocket->maxFlightTime - 1.0f);
  EXPECT_EQ(Rockets(), 1);
  EXPECT_FALSE(drawer->isActive);
  launcher->Activate();
  game.Pointer(Game::PointerKind::PointerDown, {-3, 2, 0});
  game.Pointer(Game::PointerKind::PointerMove, {-2, 2, 0});
  ASSERT_TRUE(drawer->IsDrawing());
  UntilGone(2.0f);
  ASSERT_EQ(Rockets(), 0);
  EXPECT_TRUE(drawer->IsDrawing());
  EXPECT_GT(drawer->lineRenderer->PositionCount(), 0) << "the stroke under way keeps its line";
  game.Pointer(Game::PointerKind::PointerUp, {-1, 2, 0});
  EXPECT_EQ(Rockets(), 1) << "and becomes the next rocket";
}

// A launcher without a usable rocket template fires nothing and says why once, however often it is drawn from.
TEST_F(RocketLauncherTest, ALauncherWithoutARocketTemplateSaysSoOnceAndFiresNothing) {
  const struct {
    const char* what;
    json rocketTemplate;
    const char* line;
  } cases[] = {{"no template", nullptr, "RocketLauncher on 'Launcher' has no rocketTemplate; nothing is launched"},
               {"a template of no rocket", "Level/Ground", "Rocket template \"Level/Ground\" carries no Rocket"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json scene = Range();
    for (json& node : scene["objects"]) {
      if (node["name"] != "Launcher") continue;
      if (c.rocketTemplate.is_null()) node["components"][0].erase("rocketTemplate");
      else node["components"][0]["rocketTemplate"] = c.rocketTemplate;
    }
    platform::Log::ForgetRepeats();
    Load(scene, std::string(c.what) + ".json");
    StrokeAtTheWall();
    game.Frames(2);
    StrokeAtTheWall();
    EXPECT_EQ(Rockets(), 0);
    EXPECT_EQ(game.world.Log().Count(c.line), 1) << game.Errors();
    EXPECT_TRUE(drawer->isActive) << "the drawer stays open for the next stroke";
  }
}

// The hero fires its own rocket for each stroke of its drawer; a launcher given the same drawer stays idle.
TEST_F(RocketLauncherTest, ALauncherSharingTheHerosDrawerAddsNoSecondRocket) {
  json hero = {{"template", "Player"}, {"name", "Player"}, {"position", {-4.5, 0, 0}}, {"rotation", {0, 90, 0}}};
  json scene = Range({hero, {{"template", "Level/LevelManager"}, {"name", "LevelManager"}}});
  for (json& node : scene["objects"]) {
    if (node["name"] == "Launcher") node["components"][0]["drawer"] = "Player/Line";
  }
  Load(scene);
  game.Stroke({-2, 2, 0}, {1, 2.5f, 0});
  game.Seconds(0.5f);
  EXPECT_EQ(Rockets(), 1);
  EXPECT_TRUE(game.world.Log().Contains("fires from the same drawer"));
}

}  // namespace
}  // namespace launcher_tests
