/*
 * Plays pointer strokes into a small scripted level and checks what the player makes of them:
 * turning, drawing, launching, dying and showing hints. A test first calls Load, which builds the
 * level from fixture text and hooks counters to the player's events, then sends pointer events,
 * each of which runs one frame, and lets further frames pass before reading the results. The
 * counters belong to the fixture and outlive a reload, so tests that load several times set the
 * ones they compare back to zero. Waits are counted in frames: a launch takes about 15 of them
 * after the release, a turn fewer than 20.
 */
#include "GameFixtures.h"
#include "player/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "camera/Cam.h"
#include "camera/GlobalCamMan.h"
#include "level/LevelManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/Store.h"
#include "platform/data/Template.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIElement.h"
#include "support/HeapCounter.h"
#include "support/TestWorld.h"

namespace player_tests {
namespace {

using nlohmann::json;
using PointerKind = platform::ScriptedInputSource::ScriptEvent::Kind;


// A level with the player (skin "FBI"), a main camera 10 units before the level plane, a wall at x = 14 and a
// level manager; strokes are scripted pointer events, one per frame, aimed at world points of the plane.
class PlayerTest : public ::testing::Test {
 protected:
  // Runs after the fixture's members are built, so the world already exists here, but no level is
  // loaded until a test calls Load. The asset files must be written and the root switched before
  // that.
  void SetUp() override {
    const std::filesystem::path root = world.TempDir() / "assets";
    for (const char* folder : {"resources/CharacterSkins", "templates", "animations"})
      std::filesystem::create_directories(root / folder);
    std::ofstream(root / "resources/CharacterSkins/FBI.json") << game_fixtures::Text("player_skin");
    std::ofstream(root / "templates/chars_ragdoll.json") << game_fixtures::Text("chars_ragdoll");
    std::ofstream(root / "animations/player_clips.json") << game_fixtures::Text("player_clips");
    platform::Assets::SetRoot(root);
    platform::ClipLibrary::Clear();
    // A skin choice left in the store by an earlier test must not decide which skin this player
    // wears.
    platform::Store::DeleteKey("SELECTED_CHARACTER_SKIN");
  }
  // The asset root and the clip library are static and would carry over into the next test. This
  // runs before the fixture's members are destroyed, so the world is still alive while the root
  // changes back.
  void TearDown() override {
    platform::Assets::SetRoot(PATHBLAST_ASSETS_DIR);
    platform::ClipLibrary::Clear();
  }

  // The level after `edit`, through its first frame.
  void Load(const std::function<void(json&)>& edit = [](json&) {}) {
    // The fixture text is parsed anew on each call, so an edit made for one load does not reach
    // the next. Edits address objects by their position in the file and depend on its order.
    json scene = json::parse(game_fixtures::Text("player_level"));
    edit(scene);
    // The growing number gives every load within a test its own file name. A failed ASSERT here
    // leaves only Load, not the test that called it.
    ASSERT_TRUE(world.Load(scene, "level" + std::to_string(++loads) + ".json"));
    player = world.Find("Player")->GetComponent<Player>();
    std::string error;
    platform::Object* rocket = platform::TemplateLibrary::Load(game_fixtures::kFolder, "player_rocket", error);
    ASSERT_NE(rocket, nullptr) << error;
    player->rocketTemplate = platform::Template("player_rocket", rocket);
    platform::Object* zone = world.Find("Zone");
    // The picker answers with the zone wherever the pointer is, so every press counts as one on
    // the shooting zone. It holds a plain pointer into the scene just loaded, which is why each
    // load installs a new one.
    events.SetWorldPicker([zone](glm::vec2) { return zone; });
    // The handlers go on the newly loaded player, before its first frame runs, and add to counters
    // that this function does not reset.
    player->OnDrawingInitiated.Add([this] { ++drawings; });
    player->OnRocketLaunched.Add([this] { ++launches; });
    player->OnRocketExploded.Add([this](HitType hit) { explosions.push_back(hit); });
    world.Frames(1);
  }
  // Object 6 of the fixture level carries the level manager as its first component; reordering the
  // objects in the fixture breaks this index.
  static void SetRockets(json& scene, int count) { scene["objects"][6]["components"][0]["rocketsCount"] = count; }
  // Returns a reference into the scene, so writing through it changes the level about to be
  // loaded.
  static json& PlayerOf(json& scene) { return scene["objects"][1]["components"][3]; }
  // The faint line of the last shot, on a child of the character.
  static void WithLastShotLine(json& scene) {
    // Appending to a missing "children" entry creates the array, so this works whether or not the
    // character already has children.
    scene["objects"][1]["children"].push_back(
        json::parse(R"({"name": "LastShot", "components": [{"type": "LineRenderer"}]})"));
    PlayerOf(scene)["lastShotLine"] = "Player/LastShot";
  }
  // Returns a copy, so a result kept by a test stays as it was when the line later changes or is
  // cleared.
  std::vector<glm::vec3> LastShot() {
    return world.Find("Player/LastShot")->GetComponent<platform::LineRenderer>()->positions;
  }

  // One frame whose pointer event aims at a point of the level plane.
  void Pointer(PointerKind kind, glm::vec3 point) {
    // The point is projected through the main camera as it stands now, so a camera that is off its
    // resting place would shift where the event lands.
    const glm::vec3 screen = platform::Camera::Main()->WorldToScreenPoint(point);
    // The event is stamped for the coming frame and the next line runs exactly that frame, so its
    // effects can be checked as soon as this returns.
    input.Add({platform::Time::frameCount + 1, kind, {screen.x, screen.y}, ""});
    world.Frames(1);
  }
  // Pressed on the character, dragged through `points`, released at the last one.
  void Stroke(const std::vector<glm::vec3>& points) {
    // The points must not be empty, because the last one is the release. With {2,0,0} and {3,0,0}
    // the stroke takes three frames: down at the origin, a move to x = 2, up at x = 3.
    Pointer(PointerKind::PointerDown, {0, 0, 0});
    for (size_t i = 0; i + 1 < points.size(); ++i) Pointer(PointerKind::PointerMove, points[i]);
    Pointer(PointerKind::PointerUp, points.back());
  }
  int RocketsInScene() {
    int count = 0;
    for (const auto& root : world.Engine().Scenes().GetActiveScene().Roots()) count += root->Name() == "Rocket";
    return count;
  }

  // Members are built in the order they are declared and destroyed in reverse. The input source
  // and the settings folder must stay above the world, which is started with a pointer to the one
  // and a path inside the other.
  platform::ScriptedInputSource input;
  std::filesystem::path settingsDir = testing_support::MakeTempDir("player-physics");
  testing_support::TestWorld world;
  app::GameSystems& systems =
      world.Run({.only = {app::StandardSystem::Input, app::StandardSystem::Events, app::StandardSystem::Physics,
                          app::StandardSystem::Animation},
                 .input = &input,
                 .physicsSettings = settingsDir / "physics.json"});
  platform::EventSystem& events = systems.Events();
  Player* player = nullptr;
  int loads = 0;
  int drawings = 0;
  int launches = 0;
  // One entry per explosion, in the order they happen. Load does not clear it, so after a second
  // load it still holds the earlier hits.
  std::vector<HitType> explosions;
};

// The reaches stand on both sides of a radius of 1: 0.5 and 0.999 stay inside and must do nothing,
// while 1.01 is just outside and must fire.
TEST_F(PlayerTest, StrokesThatStayInTheSafeZoneLaunchNothing) {
  struct Case {
    float reach;  // farthest distance from the safe zone's centre
    bool initiates;
  };
  for (const Case c : {Case{0.5f, false}, Case{0.999f, false}, Case{1.01f, true}}) {
    drawings = launches = 0;
    // With the usual minimum of 0.5 the stroke that reaches 1.01 would be too short to be a shot,
    // and the test would measure length instead of the zone's edge.
    Load([](json& scene) { PlayerOf(scene)["minStrokeLength"] = 0; });  // any stroke out of the zone fires
    Pointer(PointerKind::PointerDown, {0, 0, 0});
    Pointer(PointerKind::PointerMove, {0, c.reach, 0});
    Pointer(PointerKind::PointerUp, {0, c.reach, 0});
    world.Frames(30);
    EXPECT_EQ(drawings, c.initiates ? 1 : 0) << "reach " << c.reach;
    EXPECT_EQ(launches, c.initiates ? 1 : 0) << "reach " << c.reach;
    EXPECT_EQ(RocketsInScene(), launches) << "reach " << c.reach;
    EXPECT_FALSE(player->isDrawingPath) << "reach " << c.reach;
  }
}

// The line is the whole flight: it starts where the rocket will be made, and the rocket flies every point of it.
TEST_F(PlayerTest, ReleaseLaunchesAQuarterSecondLaterAlongTheDrawnLineFromTheLauncher) {
  Load();
  Pointer(PointerKind::PointerDown, {0, 0, 0});
  Pointer(PointerKind::PointerMove, {2, 0.5f, 0});
  // Two points after a single move: the launcher and the place where the pointer was first seen
  // outside the safe zone. Two more moves and the release then bring the path to five.
  ASSERT_EQ(player->drawer->GetPath().size(), 2u) << "the leg from the launcher shows from the first frame";
  Pointer(PointerKind::PointerMove, {3, 1, 0});
  Pointer(PointerKind::PointerMove, {4, 1.5f, 0});
  Pointer(PointerKind::PointerUp, {5, 2, 0});
  std::vector<glm::vec3> path = player->drawer->GetPath();
  ASSERT_EQ(path.size(), 5u);
  EXPECT_NEAR(glm::distance(path[1], glm::vec3(2, 0.5f, 0)), 0.0f, 1e-3f) << "the point of initiation";
  EXPECT_NEAR(glm::distance(path[4], glm::vec3(5, 2, 0)), 0.0f, 1e-3f);
  // The launch event comes with the release, while the rocket itself appears only later, so the
  // launch count and the number of rockets in the scene differ for a while.
  EXPECT_EQ(launches, 1) << "the rocket counts from the release";

  // At 60 frames a second 0.25 s is 15 frames: after 13 there must be no rocket yet, and after 15
  // there must be one.
  world.Frames(13);
  EXPECT_EQ(RocketsInScene(), 0);
  world.Frames(2);
  EXPECT_EQ(RocketsInScene(), 1) << "0.25 s after the release";
  ASSERT_TRUE(player->launchedRocket);
  const glm::vec3 made = player->launchedRocket->GetTransform().Position();
  EXPECT_NEAR(glm::distance(made, player->spawnPoint->Position()), 0.0f, 0.2f);
  EXPECT_NEAR(glm::distance(glm::vec2(made), glm::vec2(path[0])), 0.0f, 1.0f) << "the line began near the launcher";
  // The path is read again because its first point moves when the rocket is made; the copy taken
  // at the release still holds the old start.
  path = player->drawer->GetPath();
  EXPECT_NEAR(glm::distance(made, path[0]), 0.0f, 0.2f) << "and now starts where the rocket was made";

  float closest[5] = {1e9f, 1e9f, 1e9f, 1e9f, 1e9f};
  for (int frame = 0; frame < 90 && player->launchedRocket; ++frame) {
    world.Frames(1);
    // The rocket may go off during the frame just run, which empties this handle, so it is checked
    // again before its position is read.
    if (!player->launchedRocket) break;
    for (size_t i = 0; i < 5; ++i)
      closest[i] = std::min(closest[i], glm::distance(player->launchedRocket->GetTransform().Position(), path[i]));
  }
  for (float distance : closest) EXPECT_LT(distance, 0.1f) << "the rocket flies through every drawn point";
}

TEST_F(PlayerTest, BodyTurnsOnlyWhenThePointerCrossesSides) {
  Load();
  EXPECT_TRUE(player->initialLookDirIsRight);
  Pointer(PointerKind::PointerDown, {0, 0, 0});
  Pointer(PointerKind::PointerMove, {2, 0, 0});
  Pointer(PointerKind::PointerMove, {-2, 0, 0});
  EXPECT_FALSE(player->lookingToRightDir) << "turned to 270 at once";
  // Keeping the handle of the running turn lets later lines tell whether a new turn was started:
  // the same handle means the same turn, even when the angle looks alike.
  const platform::RoutineHandle leftTurn = player->rotatingEnum;
  // The pointer goes out to -4 and back to -3.5, so it changes direction without changing sides;
  // only the side may matter.
  for (float x : {-3.0f, -4.0f, -3.5f}) Pointer(PointerKind::PointerMove, {x, 1, 0});
  EXPECT_EQ(player->rotatingEnum, leftTurn) << "moving on one side never turns it again";
  world.Frames(20);
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 270.0f, 0.1f);
  Pointer(PointerKind::PointerMove, {2, 0, 0});
  EXPECT_TRUE(player->lookingToRightDir);
  EXPECT_NE(player->rotatingEnum, leftTurn);
  world.Frames(20);
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 90.0f, 0.1f);
}

// A level range of 0 means no override and leaves the rocket its range of 2, while 4 replaces it.
// Sixteen frames after the release the rocket has just been made and can be inspected in flight.
TEST_F(PlayerTest, RangeOverrideAppliesOnlyAboveZero) {
  struct Case {
    float range;
    float expected;
  };
  for (const Case c : {Case{0.0f, 2.0f}, Case{4.0f, 4.0f}}) {
    Load([&c](json& scene) { scene["objects"][6]["components"][0]["rocketExpRange"] = c.range; });
    Stroke({{2, 0, 0}, {3, 0, 0}});
    world.Frames(16);
    ASSERT_TRUE(player->launchedRocket) << "range " << c.range;
    EXPECT_EQ(player->launchedRocket->rfBomb->range, c.expected) << "range " << c.range;
  }
}

TEST_F(PlayerTest, RocketsRunOutUntilAnExtraOneIsGranted) {
  // Two rockets against three strokes: the third must neither launch nor begin a drawing, hence
  // the two drawings expected below.
  Load([](json& scene) { SetRockets(scene, 2); });
  for (int i = 0; i < 3; ++i) {
    Stroke({{2, 0, 0}, {3, 0, 0}});
    world.Frames(20);
  }
  EXPECT_EQ(launches, 2) << "the third stroke finds launching off";
  EXPECT_TRUE(player->outOfAmmo);
  EXPECT_EQ(drawings, 2);

  // Switching launching on does not help without ammunition: the player stays unable to shoot and
  // the drawer stays off, so even a direct Draw call stores no point.
  player->ActivateRocketLaunching();
  EXPECT_FALSE(player->canShoot) << "out of ammunition";
  player->drawer->Draw({1, 1, 0});
  EXPECT_TRUE(player->drawer->GetPath().empty()) << "the deactivated drawer stores nothing";

  // The extra rocket alone restores shooting; no separate call to switch launching on is needed.
  LevelManager::Instance->GetExtraRocket();
  EXPECT_TRUE(player->canShoot);
  Stroke({{2, 0, 0}, {3, 0, 0}});
  world.Frames(20);
  EXPECT_EQ(launches, 3);
}

TEST_F(PlayerTest, EveryRocketInFlightReportsItsExplosionOnce) {
  Load();
  Stroke({{2, 0, 0}, {3, 0, 0}});
  world.Frames(16);
  // The second stroke starts while the first rocket is still in the air, so both explosions must
  // reach the player although a newer rocket has been launched since.
  Stroke({{2, 1, 0}, {3, 1, 0}});
  world.Frames(16);
  ASSERT_EQ(launches, 2);
  EXPECT_TRUE(explosions.empty()) << "both still flying";
  world.Frames(240);
  EXPECT_EQ(explosions, (std::vector<HitType>{HitType::Normal, HitType::Normal}));
  EXPECT_TRUE(player->drawer->GetPath().empty()) << "the exploded rocket's line is removed";
}

TEST_F(PlayerTest, DeathReportsOnceSwapsForTheSkinsRagdollAndCancelsThePendingLaunch) {
  Load();
  int playerDeaths = 0;
  LevelManager::Instance->OnPlayerDeath.Add([&playerDeaths] { ++playerDeaths; });
  player->ChangeInvincibilityState(true);
  platform::SendMessage(player->GetObject(), "Die");
  EXPECT_EQ(playerDeaths, 0) << "invincible";

  player->ChangeInvincibilityState(false);
  Stroke({{2, 0, 0}, {3, 0, 0}});
  // Five frames after the release the launch is still being prepared, so death comes before any
  // rocket exists. The 30 frames further down go well past the moment it would have appeared.
  world.Frames(5);
  platform::SendMessage(player->GetObject(), "Die");
  // The second message arrives in the same frame, before the character has been swapped for the
  // ragdoll, and must not report another death.
  platform::SendMessage(player->GetObject(), "Die");
  EXPECT_EQ(playerDeaths, 1);
  EXPECT_TRUE(LevelManager::Instance->IsPlayerDead());
  world.Frames(30);
  EXPECT_EQ(world.Find("Player"), nullptr);
  EXPECT_NE(world.Find("Ragdoll"), nullptr) << "the skin's ragdoll takes the character's place";
  EXPECT_EQ(RocketsInScene(), 0) << "a launch still being prepared does not happen";
}

TEST_F(PlayerTest, DeactivationDuringAStrokeTurnsTheBodyBackAndEmptiesTheLine) {
  Load();
  Pointer(PointerKind::PointerDown, {0, 0, 0});
  // The stroke goes left so that the body turns away from its starting side; a stroke to the right
  // would leave nothing to turn back.
  Pointer(PointerKind::PointerMove, {-2, 0, 0});
  Pointer(PointerKind::PointerMove, {-3, 0, 0});
  Pointer(PointerKind::PointerMove, {-4, 0, 0});
  ASSERT_FALSE(player->drawer->GetPath().empty());
  player->DeactivateRocketLaunching();
  EXPECT_FALSE(player->isDrawingPath);
  EXPECT_TRUE(player->drawer->GetPath().empty());
  // The finger is still down when launching is switched off, so its release arrives afterwards and
  // must not fire the stroke that was dropped.
  Pointer(PointerKind::PointerUp, {-5, 0, 0});
  world.Frames(30);
  EXPECT_EQ(launches, 0);
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 90.0f, 0.1f) << "back to the starting side";
}

TEST_F(PlayerTest, HintsFollowThePressesAndTheLaunch) {
  Load();
  auto& highlight = *world.Find("Highlight")->GetComponent<platform::UIElement>();
  auto& hand = *world.Find("Hand")->GetComponent<platform::UIElement>();
  ASSERT_FALSE(highlight.IsVisible());
  // With nothing under the pointer the press misses the zone, yet it must still bring back the
  // highlight.
  events.SetWorldPicker([](glm::vec2) { return nullptr; });
  Pointer(PointerKind::PointerDown, {-6, 3, 0});
  Pointer(PointerKind::PointerUp, {-6, 3, 0});
  EXPECT_TRUE(highlight.IsVisible()) << "a press anywhere brings the hint back";
  EXPECT_EQ(drawings, 0) << "a press off the shooting zone draws nothing";

  platform::Object* zone = world.Find("Zone");
  events.SetWorldPicker([zone](glm::vec2) { return zone; });
  Pointer(PointerKind::PointerDown, {0, 0, 0});
  Pointer(PointerKind::PointerMove, {2, 0, 0});
  EXPECT_TRUE(hand.IsVisible()) << "out of the safe zone, but not yet a shot";
  // The stroke began to draw at x = 2, so 2.6 makes 0.6 drawn, above the minimum of 0.5. At x = 2
  // nothing had been drawn yet, and the hand still showed.
  Pointer(PointerKind::PointerMove, {2.6f, 0, 0});
  EXPECT_FALSE(hand.IsVisible()) << "hidden when the stroke is a shot";
  Pointer(PointerKind::PointerUp, {3, 0, 0});
  world.Frames(16);
  EXPECT_EQ(launches, 1);
  EXPECT_FALSE(highlight.IsVisible()) << "hidden by the launch";
}

TEST_F(PlayerTest, TheLastEnemysDeathTurnsThePlayerToTheCamera) {
  Load([](json& scene) {
    // The base scene is given a single enemy, so its death is also the last one and wins the
    // level.
    scene["objects"].push_back(json::parse(R"({"name": "E0", "tag": "Enemy", "position": [8, 0, 0],
        "components": [{"type": "Enemy"}]})"));
  });
  // The highlight is hidden first, so the later check shows that winning does not bring it back.
  player->ShowShootingZoneHighlighter(false);
  world.Frames(1);
  platform::SendMessage(*world.Find("E0"), "Die");
  world.Frames(20);
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 180.0f, 0.1f);
  EXPECT_FALSE(world.Find("Highlight")->GetComponent<platform::UIElement>()->IsVisible());
  EXPECT_FALSE(player->canShoot) << "the level is won";
}

// A cut stroke must not let the next press skip the safe zone.
TEST_F(PlayerTest, AStrokeCutShortLeavesTheNextPressToTheSafeZone) {
  struct Cut {
    std::function<void()> play;
    int drawings;  // the cut stroke was a shot before it was cut
  };
  // The actions read the player through the fixture when they are played, not when they are
  // listed, so each works on the player of the load just before it.
  const std::vector<Cut> cuts = {
      {[this] {  // lifted in the frame the pointer left the safe zone
         Pointer(PointerKind::PointerDown, {0, 0, 0});
         Pointer(PointerKind::PointerUp, {2, 0, 0});
       },
       0},
      {[this] {  // launching switched off and on again during the stroke
         Pointer(PointerKind::PointerDown, {0, 0, 0});
         Pointer(PointerKind::PointerMove, {2, 0, 0});
         Pointer(PointerKind::PointerMove, {3, 0, 0});
         player->DeactivateRocketLaunching();
         Pointer(PointerKind::PointerUp, {3, 0, 0});
         player->ActivateRocketLaunching();
       },
       1}};
  for (size_t i = 0; i < cuts.size(); ++i) {
    // Both counts run over the cut stroke and the tap after it. The expected drawings are those of
    // the cut stroke alone, so one more would mean the tap had skipped the safe zone.
    drawings = launches = 0;
    Load();
    cuts[i].play();
    world.Frames(30);
    EXPECT_EQ(launches, 0) << "cut " << i;
    Pointer(PointerKind::PointerDown, {0, 0, 0});
    Pointer(PointerKind::PointerMove, {0, 0.5f, 0});
    Pointer(PointerKind::PointerUp, {0, 0.6f, 0});
    world.Frames(30);
    EXPECT_EQ(launches, 0) << "cut " << i << ": a tap inside the safe zone";
    EXPECT_EQ(drawings, cuts[i].drawings) << "cut " << i;
  }
}

// A stroke is a shot once it has drawn minStrokeLength (0.5 by default) beyond the safe zone: a tap out there, or a
// flick that ends just past it, fades and costs nothing, and the next stroke fires as usual.
TEST_F(PlayerTest, OnlyAStrokeThatDrawsEnoughBeyondTheSafeZoneFires) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> points;  // pressed at the first, released at the last
    bool fires;
  };
  // Length counts from the first point outside the zone, not from the launcher: a tap at (3, 2) is
  // far from the character but has drawn 0. From x = 2, a release at 2.45 falls short of 0.5 and
  // one at 2.55 passes it.
  const std::vector<Case> cases = {
      {"a tap out of the safe zone", {{3, 2, 0}, {3, 2, 0}}, false},
      {"a tap on the wall", {{13.4f, 1, 0}, {13.4f, 1, 0}}, false},
      {"a tap on the far side", {{-4, 1, 0}, {-4, 1, 0}}, false},
      {"0.45 drawn past the zone", {{0, 0, 0}, {2, 0, 0}, {2.45f, 0, 0}}, false},
      {"0.55 drawn past the zone", {{0, 0, 0}, {2, 0, 0}, {2.55f, 0, 0}}, true},
      {"a tap that then drags 0.6", {{3, 2, 0}, {3.3f, 2, 0}, {3.6f, 2, 0}}, true},
  };
  for (const Case& c : cases) {
    drawings = launches = 0;
    Load();
    // The brightness is noted before the stroke, since the fade lowers it and the drawer must
    // bring it back to exactly this value.
    const float alpha = player->drawer->lineRenderer->color.a;
    Pointer(PointerKind::PointerDown, c.points.front());
    // With two points this loop does nothing, so a tap is a press and a release in consecutive
    // frames with no move between them.
    for (size_t i = 1; i + 1 < c.points.size(); ++i) Pointer(PointerKind::PointerMove, c.points[i]);
    Pointer(PointerKind::PointerUp, c.points.back());
    if (!c.fires) {
      // Six frames fall in the middle of the fade: the line is already dimmer but its points are
      // still there. Thirty frames later it must be gone.
      world.Frames(6);
      EXPECT_LT(player->drawer->lineRenderer->color.a, alpha) << c.name << ": the line fades where it was drawn";
      EXPECT_FALSE(player->drawer->GetPath().empty()) << c.name;
    }
    world.Frames(30);
    EXPECT_EQ(drawings, c.fires ? 1 : 0) << c.name;
    EXPECT_EQ(launches, c.fires ? 1 : 0) << c.name;
    EXPECT_EQ(RocketsInScene(), launches) << c.name;
    // What follows concerns only strokes that did not fire: the line is cleared, the body faces
    // its starting side again, and a proper stroke launches the first rocket.
    if (c.fires) continue;
    EXPECT_TRUE(player->drawer->GetPath().empty()) << c.name << ": faded out";
    EXPECT_EQ(player->drawer->lineRenderer->color.a, alpha) << c.name << ": the next stroke is drawn as bright";
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 90.0f, 0.1f) << c.name << ": back to aiming";
    Stroke({{2, 0, 0}, {3, 0, 0}});
    world.Frames(16);
    EXPECT_EQ(launches, 1) << c.name << ": then a stroke fires";
    EXPECT_EQ(RocketsInScene(), 1) << c.name;
  }
}

// A press begins a stroke only in the frame it goes down on the zone while launching is allowed; the zone
// named later in a held press (by a message, or a press that went down while launching was off) draws nothing.
TEST_F(PlayerTest, OnlyAPressThatGoesDownWhileLaunchingIsAllowedBeginsAStroke) {
  const std::vector<std::pair<const char*, std::function<void()>>> presses = {
      {"down while launching was off",
       [this] {
         player->DeactivateRocketLaunching();
         Pointer(PointerKind::PointerDown, {0, 0, 0});
         player->ActivateRocketLaunching();
       }},
      {"the zone named after the press went down elsewhere",
       [this] {
         events.SetWorldPicker([](glm::vec2) { return nullptr; });
         Pointer(PointerKind::PointerDown, {0, 0, 0});
         Pointer(PointerKind::PointerMove, {0, 0.2f, 0});
         platform::SendMessage(player->GetObject(), "ShootingZoneClicked");
       }},
  };
  for (const auto& [name, press] : presses) {
    drawings = launches = 0;
    Load();
    press();
    // This drag goes far beyond the safe zone and the minimum length, so the way the press began
    // is the only thing that can keep it from firing.
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) Pointer(PointerKind::PointerMove, {x, 0.5f, 0});
    Pointer(PointerKind::PointerUp, {5, 1, 0});
    world.Frames(20);
    EXPECT_EQ(drawings, 0) << name;
    EXPECT_EQ(launches, 0) << name;
    EXPECT_TRUE(player->drawer->GetPath().empty()) << name;
  }
}

// The level camera shakes at every launch and blast; the aim is taken through the camera at rest, so a finger
// held still neither moves the aim nor adds points.
TEST_F(PlayerTest, AShakeMovesNeitherTheAimNorTheStroke) {
  Load([](json& scene) { scene["objects"][0]["components"].push_back({{"type", "Cam"}}); });
  Pointer(PointerKind::PointerDown, {0, 0, 0});
  Pointer(PointerKind::PointerMove, {2, 0.5f, 0});
  Pointer(PointerKind::PointerMove, {3, 1, 0});
  const size_t points = player->drawer->GetPath().size();
  const glm::vec3 aim = player->mouseWorldPos;
  // The shake starts after the last pointer event, because Pointer aims through the main camera
  // and a shaken one would send a different screen position.
  GlobalCamMan::Shake(0.5f, 0.5f);
  const Cam& cam = *world.Find("Cam")->GetComponent<Cam>();
  float shaken = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {
    world.Frames(1);
    shaken = std::max(shaken, glm::length(cam.curShakeOffset));
    EXPECT_NEAR(glm::distance(player->mouseWorldPos, aim), 0.0f, 1e-4f) << "frame " << frame;
  }
  // Without this check the test would also pass if the camera had not moved at all.
  EXPECT_GT(shaken, 0.1f) << "the camera shook";
  EXPECT_EQ(player->drawer->GetPath().size(), points) << "a finger held still draws nothing";
  EXPECT_NEAR(glm::distance(Cam::RestPosition(*platform::Camera::Main()), cam.normalPos), 0.0f, 1e-5f);
}

// The path of a rocket that missed stays, faint, while the next stroke is drawn; the next launch takes it away, a
// rocket that flew when the level was already won leaves none, and the level's end removes the one shown.
TEST_F(PlayerTest, TheLastMissedShotStaysFaintUntilTheNextLaunchOrTheLevelsEnd) {
  Load([](json& scene) {
    WithLastShotLine(scene);
    // The enemy stands far to the left while the strokes go right, so the rocket misses and the
    // level stays unwon until the test kills it.
    scene["objects"].push_back(json::parse(R"({"name": "E0", "tag": "Enemy", "position": [-30, 0, 0],
        "components": [{"type": "Enemy"}]})"));
  });
  Stroke({{2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
  world.Frames(16);
  // Taken after the rocket is made, when the path's first point has settled. Three stroke points
  // and the launcher give four, and the faint line must later equal them exactly.
  const std::vector<glm::vec3> flown = player->drawer->GetPath();
  ASSERT_EQ(flown.size(), 4u);
  EXPECT_TRUE(LastShot().empty()) << "not while the rocket flies";
  world.Frames(240);
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(LastShot(), flown) << "the missed rocket's whole path, from where it was made";
  EXPECT_TRUE(player->drawer->GetPath().empty());

  Pointer(PointerKind::PointerDown, {0, 0, 0});
  for (float x : {2.0f, 3.0f, 4.0f}) Pointer(PointerKind::PointerMove, {x, 2, 0});
  EXPECT_EQ(LastShot(), flown) << "it stays while the next stroke is drawn";
  Pointer(PointerKind::PointerUp, {5, 2, 0});
  // The old line outlasts the release and goes only when the rocket is made: it is still there
  // after 14 frames and gone after 16.
  world.Frames(14);
  EXPECT_EQ(LastShot(), flown) << "until the launch";
  world.Frames(2);
  EXPECT_TRUE(LastShot().empty()) << "the next launch takes it away";

  // The second rocket is already flying when the level is won, so its explosion comes too late to
  // leave a line.
  platform::SendMessage(*world.Find("E0"), "Die");
  world.Frames(240);
  ASSERT_EQ(explosions.size(), 2u);
  EXPECT_TRUE(LastShot().empty()) << "the level was won before this rocket went off";

  Load([](json& scene) {
    WithLastShotLine(scene);
    scene["objects"].push_back(json::parse(R"({"name": "E0", "tag": "Enemy", "position": [-30, 0, 0],
        "components": [{"type": "Enemy"}]})"));
  });
  Stroke({{2, 0, 0}, {3, 0, 0}});
  world.Frames(260);
  ASSERT_FALSE(LastShot().empty());
  platform::SendMessage(*world.Find("E0"), "Die");
  // Checked without running another frame: the line must go as part of the enemy's death itself.
  EXPECT_TRUE(LastShot().empty()) << "the level's end removes it";
}

// Once warm, a frame of drawing under the last shot's line allocates nothing.
TEST_F(PlayerTest, DrawingBesideTheLastShotAllocatesNothingInSteadyFrames) {
  if (!testing_support::HeapCounter::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  Load(WithLastShotLine);
  Stroke({{2, 0, 0}, {3, 0, 0}});
  world.Frames(260);
  ASSERT_FALSE(LastShot().empty());
  Pointer(PointerKind::PointerDown, {0, 0, 0});
  // These moves and the five frames after them let buffers grow to their working size, so
  // first-time allocations fall before the count starts.
  for (float x : {2.0f, 3.0f, 4.0f, 5.0f}) Pointer(PointerKind::PointerMove, {x, 2, 0});
  world.Frames(5);
  const long before = testing_support::HeapCounter::Allocations();
  // No pointer event is sent in these frames: the finger is held still with both lines on show,
  // and even one allocation in the 30 frames fails the test.
  world.Frames(30);
  EXPECT_EQ(testing_support::HeapCounter::Allocations() - before, 0);
}

}  // namespace
}  // namespace player_tests
