/*
 * Flies rockets through loaded scenes and checks how they launch, travel, explode and clean up.
 * The fixture's tests edit a JSON scene, load it into a world that runs only physics and audio of
 * the standard systems, launch the rocket by hand and compare the shared blast journal, line by
 * line and in order, with what is expected. That journal lives outside the fixture, so it must be
 * emptied before each scene. The later tests boot a shipped level, draw strokes through the
 * headless game and step it frame by frame, so that a watcher can subscribe to the rocket before
 * it goes off.
 */
#include "BlastVictim.h"
#include "GameFixtures.h"
#include "HeadlessGame.h"
#include "player/Rocket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "camera/GlobalCamMan.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"
#include "utilities/SFXPlayer.h"

namespace game_tests {

// Creates a rocket and sends it off within one frame's update, as launchers do.
class RocketSpawner : public platform::Component {
  PLATFORM_TYPE(RocketSpawner)
 public:
  static void Describe(platform::TypeBuilder<RocketSpawner>& t) {
    // Makes the field settable from scene JSON, where the spawner test names its prototype object.
    t.Field("rocketTemplate", &RocketSpawner::rocketTemplate);
  }
  void Update() override {
    // `launched` doubles as the latch: once it is set, later frames spawn nothing.
    if (launched || !rocketTemplate) return;
    platform::Object* copy = platform::Instantiate(rocketTemplate->GetObject());
    // The prototype is kept inactive in the scene, so the copy has to be switched on before it can
    // run.
    copy->SetActive(true);
    launched = copy->GetComponent<Rocket>();
    // Launching in the same update as the creation means the empty path is finished before the
    // rocket has had its first run.
    launched->LaunchInPath({});
  }

  platform::Ref<Rocket> rocketTemplate;
  // Read by the test to reach the copy.
  platform::Ref<Rocket> launched;
};
PLATFORM_REGISTER(RocketSpawner)

namespace {

using nlohmann::json;

class RocketTest : public ::testing::Test {
 protected:
  ~RocketTest() override { std::filesystem::remove_all(settingsDir); }
  void SetUp() override { BlastJournal().clear(); }

  // Each load is a new file, so a case may replace the scene of the one before.
  Rocket& Load(const json& scene) {
    // The counter goes up before use, giving rocket1.json, rocket2.json and so on.
    EXPECT_TRUE(world.Load(scene, "rocket" + std::to_string(++curLoads) + ".json"));
    Rocket& rocket = *world.Find("Rocket")->GetComponent<Rocket>();
    // Subscribed before any launch, so the report lands in the journal after the messages the
    // blast sent to its victims.
    rocket.OnExploded.Add([](HitType type) { BlastJournal().push_back(std::string("OnExploded ") + HitName(type)); });
    return rocket;
  }
  // Straight at the wall, which the rocket reaches after half a second.
  void FlyAtTheWall(Rocket& rocket) {
    // The target lies behind the wall, so the rocket is still on its path when it hits.
    rocket.LaunchInPath({{6, 0, 0}});
    // One second at 60 frames a second: half for the flight, half for the blast and the removal of
    // the rocket.
    world.Frames(60);
  }

  // Must stay above `systems`: members are initialised in declaration order, and the physics
  // settings path is built from this directory.
  std::filesystem::path settingsDir = testing_support::MakeTempDir("rocket-physics");
  testing_support::TestWorld world;
  app::GameSystems& systems = world.Run({.only = {app::StandardSystem::Physics, app::StandardSystem::Audio},
                                         .physicsSettings = settingsDir / "physics.json"});
  platform::PhysicsSystem& physics = systems.Physics();
  platform::AudioSystem& audio = systems.Audio();
  int curLoads = 0;
};

// One row of the blast table: how the wall is dressed, who stands near it and the exact journal
// that must result.
struct BlastCase {
  const char* what;
  std::string wallTag;
  int wallLayer;
  std::vector<std::pair<std::string, std::string>> victims;  // name, tag; all inside the blast, in creation order
  std::vector<std::string> journal;
  // Above 1, the victim gets additional sphere colliders, to show that several shapes of one
  // object still earn it a single message.
  int shapesPerVictim = 1;
};

// Each row fixes both the order of the messages and the reported kind. The touched object comes
// first, then those found by the sphere, and a later tagged one overrides the kind: a touched
// Player followed by an Enemy reports Enemy. An untagged object leaves the kind alone, so
// Explodable then Untagged still reports Explodable. A boss gets TakeHit instead of Die but counts
// as Enemy.
TEST_F(RocketTest, TheBlastMessagesItsCandidatesAndReportsTheLastTaggedKind) {
  const std::vector<BlastCase> cases = {
      {"untagged scenery only", "Untagged", 0, {}, {"OnExploded Normal"}},
      {"direct hit on an enemy off the killable layers", "Enemy", 0, {}, {"Wall.Die", "OnExploded Enemy"}},
      {"touched enemy found again by the sphere", "Enemy", kVictimLayer, {}, {"Wall.Die", "OnExploded Enemy"}},
      {"enemy, then player", "Untagged", 0, {{"A", "Enemy"}, {"B", "Player"}},
       {"A.Die", "B.Die", "OnExploded Player"}},
      {"player, then enemy", "Untagged", 0, {{"A", "Player"}, {"B", "Enemy"}},
       {"A.Die", "B.Die", "OnExploded Enemy"}},
      {"boss", "Untagged", 0, {{"A", "Boss"}}, {"A.TakeHit", "OnExploded Enemy"}},
      {"boss reached by two of its shapes", "Untagged", 0, {{"A", "Boss"}}, {"A.TakeHit", "OnExploded Enemy"}, 2},
      {"explodable prop, then untagged", "Untagged", 0, {{"A", "Explodable"}, {"B", "Untagged"}},
       {"A.ExplodeNow", "OnExploded Explodable"}},
      {"touched player before a sphere enemy", "Player", 0, {{"A", "Enemy"}},
       {"Wall.Die", "A.Die", "OnExploded Enemy"}},
  };
  for (const BlastCase& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole test, not once per row, so lines of the previous row would
    // otherwise remain.
    BlastJournal().clear();
    json scene = game_fixtures::Json("rocket_range");
    json& wall = game_fixtures::Node(scene, "Wall");
    wall["tag"] = c.wallTag;
    wall["layer"] = c.wallLayer;
    // Lets the wall write to the journal too, which is how a direct hit shows up as "Wall.Die".
    wall["components"].push_back({{"type", "BlastVictim"}});
    float y = 1.2f;
    for (const auto& [name, tag] : c.victims) {
      json victim = Victim(name, tag, {2.5f, y, 0.0f});
      // Starts at 1 because the victim already has its first shape; a count of 2 adds one more.
      for (int shape = 1; shape < c.shapesPerVictim; ++shape) {
        victim["components"].push_back({{"type", "SphereCollider"}, {"radius", 0.2}});
      }
      scene["objects"].push_back(victim);
      // Puts the victims on either side of the impact, at y 1.2 and -1.2, both within the range of
      // 2. A third would land on top of the first.
      y = -y;
    }
    FlyAtTheWall(Load(scene));
    EXPECT_EQ(BlastJournal(), c.journal);
    EXPECT_EQ(world.Find("Rocket"), nullptr);
  }
}

// The far enemy is about 2.4 away: outside the template's range of 2, inside the adjusted 3. The
// activation box is twice the range in x and y, so 2 gives 4 and 3 gives 6, while its depth stays
// 5.
TEST_F(RocketTest, ARangeAdjustedBeforeTheFirstRunSizesTheSphereAndTheActivationBox) {
  struct RangeCase {
    float range;  // 0: the template's range of 2
    glm::vec3 activator;
    std::vector<std::string> journal;
  };
  const std::vector<RangeCase> cases = {
      {0.0f, {4, 4, 5}, {"OnExploded Normal"}},
      {3.0f, {6, 6, 5}, {"Far.Die", "OnExploded Enemy"}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.range);
    BlastJournal().clear();
    json scene = game_fixtures::Json("rocket_range");
    // About 2.4 from where the rocket meets the wall.
    scene["objects"].push_back(Victim("Far", "Enemy", {2.5f, 2.55f, 0.0f}));
    Rocket& rocket = Load(scene);
    // Has to come before the first frame, as the box is measured right after it.
    if (c.range > 0.0f) rocket.AdjustBombRange(c.range);
    world.Frames(1);
    EXPECT_EQ(world.Find("Rocket/Activator")->GetComponent<platform::ActivationVolume>()->size, c.activator);
    FlyAtTheWall(rocket);
    EXPECT_EQ(BlastJournal(), c.journal);
  }
}

TEST_F(RocketTest, AnExplosionShakesAndFlashesFirstThenHitsThenThrowsDebrisAndLeavesItsEffectsBehind) {
  json scene = game_fixtures::Json("rocket_range");
  // The victim is needed for the order check: its "A.Die" must fall between the flash and the
  // report.
  scene["objects"].push_back(Victim("A", "Enemy", {2.5f, 1.2f, 0.0f}));
  // Without gravity the debris can only be moved by the blast. It lies left of and below the
  // impact at about (2.5, 0), so the push must send it downwards.
  scene["objects"].push_back({{"name", "Debris"},
                              {"position", {2.0, -1.0, 0}},
                              {"components",
                               {{{"type", "RigidBody"}, {"useGravity", false}},
                                {{"type", "BoxCollider"}, {"size", {0.3, 0.3, 0.3}}}}}});
  scene["objects"].push_back({{"name", "SFX"},
                              {"components", {{{"type", "SFXPlayer"}, {"sources", {"SFX/S0"}}}}},
                              {"children",
                               {{{"name", "S0"}, {"components", {{{"type", "AudioSource"}}, {{"type", "SFXSource"}}}}}}}});
  Rocket& rocket = Load(scene);
  rocket.AdjustBombStrength(8.0f);
  const auto boom = std::make_shared<platform::AudioClip>("Boom", std::vector<float>(44100, 0.1f));
  rocket.explosionACs = {boom};
  platform::RigidBody& debris = *world.Find("Debris")->GetComponent<platform::RigidBody>();
  // Starts at a non-zero value, so the later comparison with zero fails if the listener never ran.
  glm::vec3 debrisAtReport{1.0f};
  // Samples the velocity at the moment of the report; still zero there, it shows that the debris
  // is thrown only afterwards.
  rocket.OnExploded.Add([&debris, &debrisAtReport](HitType) { debrisAtReport = debris.Velocity(); });
  // Fetched before the flight, because the path "Rocket/Trail" no longer resolves once the trail
  // has been detached.
  platform::ParticleSystem& trail = *world.Find("Rocket/Trail")->GetComponent<platform::ParticleSystem>();

  GlobalCamMan::Initialize();
  // The hub is global and outlives this test, so the id is kept to take the listener off again
  // after the flight.
  const int shakeId = GlobalCamMan::OnCamShake->Add([](float power, float duration) {
    BlastJournal().push_back("shake " + std::to_string(power) + " " + std::to_string(duration));
  });
  const int flashId = GlobalCamMan::OnCamFlash->Add([](GlobalCamMan::FlashData data) {
    BlastJournal().push_back("flash " + std::to_string(data.Power));
  });
  FlyAtTheWall(rocket);
  GlobalCamMan::OnCamShake->Remove(shakeId);
  GlobalCamMan::OnCamFlash->Remove(flashId);

  // std::to_string prints floats with six decimals, hence 0.300000 for 0.3.
  EXPECT_EQ(BlastJournal(),
            (std::vector<std::string>{"shake 0.300000 0.400000", "flash 0.700000", "A.Die", "OnExploded Enemy"}));
  EXPECT_EQ(debrisAtReport, glm::vec3(0.0f));
  EXPECT_GT(glm::length(debris.Velocity()), 0.5f);
  EXPECT_LT(debris.Velocity().y, 0.0f);

  EXPECT_EQ(world.Find("Rocket"), nullptr);
  // Found by its bare name now that it is no longer a child of the rocket.
  platform::Object* trailObject = world.Find("Trail");
  ASSERT_NE(trailObject, nullptr);
  EXPECT_EQ(trailObject->Parent(), nullptr);
  EXPECT_FALSE(trail.IsPlaying());
  platform::Object* explosion = world.Find("Explosion");
  ASSERT_NE(explosion, nullptr);
  EXPECT_TRUE(explosion->ActiveSelf());
  EXPECT_NEAR(explosion->GetTransform().Position().x, 2.5f, 0.15f);
  EXPECT_NEAR(explosion->GetTransform().Position().y, 0.0f, 1e-3f);

  const platform::AudioSource& sound = *world.Find("SFX/S0")->GetComponent<platform::AudioSource>();
  EXPECT_EQ(sound.Clip(), boom);
  EXPECT_TRUE(sound.IsPlaying());
  // Volume and pitch are accepted anywhere within their bounds rather than compared with one exact
  // value.
  EXPECT_GE(sound.volume, 0.25f);
  EXPECT_LE(sound.volume, 0.6f);
  EXPECT_GE(sound.pitch, 0.8f);
  EXPECT_LE(sound.pitch, 1.2f);

  // The frame count is worked out before the trail is destroyed, and `trail` must not be touched
  // after this. A longest lifetime of 1.5 s, for example, gives 1.5 * 60 + 2 = 92 frames.
  world.Frames(static_cast<int>(trail.startLifetime.y * 60.0f) + 2);
  EXPECT_EQ(world.Find("Trail"), nullptr) << "the trail goes once its last particles have";
}

// The rocket is kinematic while it follows the path, then turns dynamic, gets its velocity once
// and is left to physics. `updateVelocity` stays true until that one kick has been given.
TEST_F(RocketTest, AOnePointPathEndsInOneVelocityKickAndThenFreeFlight) {
  json scene = game_fixtures::Json("rocket_range");
  scene["objects"].erase(1);  // no wall
  Rocket& rocket = Load(scene);
  platform::RigidBody& body = *world.Find("Rocket")->GetComponent<platform::RigidBody>();
  platform::Transform& transform = world.Find("Rocket")->GetTransform();
  // Two units at 5 units a second take 0.4 s.
  rocket.LaunchInPath({{2, 0, 0}});
  world.Frames(12);  // 0.2 s: half way
  EXPECT_NEAR(transform.Position().x, 1.0f, 0.1f);
  EXPECT_NEAR(transform.Position().y, 0.0f, 1e-4f);
  EXPECT_TRUE(body.IsKinematic());

  // Both loops below share this counter, so a rocket that never changes state fails an assertion
  // instead of hanging the test.
  int frames = 0;
  while (body.IsKinematic() && frames++ < 60) world.Frames(1);
  ASSERT_FALSE(body.IsKinematic());
  EXPECT_NEAR(transform.Position().x, 2.0f, 1e-3f);
  while (rocket.updateVelocity && frames++ < 60) world.Frames(1);
  ASSERT_FALSE(rocket.updateVelocity);
  EXPECT_NEAR(body.Velocity().x, 5.0f, 1e-3f);
  // Allows for the few steps of gravity that may already have acted since the kick.
  EXPECT_GT(body.Velocity().y, -0.5f);

  // Half a second of gravity takes y to roughly -4.9. A repeated kick would reset it, and the
  // check for less than -3 would fail.
  world.Frames(30);  // gravity alone from here: the kick is not repeated
  EXPECT_NEAR(body.Velocity().x, 5.0f, 1e-3f);
  EXPECT_LT(body.Velocity().y, -3.0f);
  EXPECT_FALSE(rocket.exploded);
}

// A rocket that finds nothing to hit still ends, so its launcher may shoot again.
TEST_F(RocketTest, ARocketThatTouchesNothingExplodesWhereItIsWhenItsFlightTimeRunsOut) {
  json scene = game_fixtures::Json("rocket_range");
  scene["objects"].erase(1);
  Rocket& rocket = Load(scene);
  rocket.maxFlightTime = 1.0f;
  // Twenty units at 5 a second would take 4 s, so the time limit strikes while the rocket is still
  // on its path.
  rocket.LaunchInPath({{0, 20, 0}});
  // 55 frames are about 0.92 s, just short of the limit of 1 s; the ten that follow bring it to
  // about 1.08 s.
  world.Frames(55);
  EXPECT_TRUE(BlastJournal().empty());
  world.Frames(10);
  EXPECT_EQ(BlastJournal(), std::vector<std::string>{"OnExploded Normal"});
  world.Frames(1);
  EXPECT_EQ(world.Find("Rocket"), nullptr);
}

// The launcher hands over whatever was drawn; nothing drawn must not leave a rocket hanging in the air.
TEST_F(RocketTest, AnEmptyPathSendsTheRocketStraightOnAlongItsSpawnRotation) {
  json scene = game_fixtures::Json("rocket_range");
  scene["objects"].erase(1);
  game_fixtures::Node(scene, "Rocket")["rotation"] = {0, 0, 30};
  Rocket& rocket = Load(scene);
  platform::RigidBody& body = *world.Find("Rocket")->GetComponent<platform::RigidBody>();
  rocket.LaunchInPath({});
  world.Frames(3);
  EXPECT_FALSE(body.IsKinematic());
  // The speed of 5 is split along the 30 degree heading: x gets about 4.33. Gravity already eats
  // into the 2.5 of y, so that is only checked for its sign.
  EXPECT_NEAR(body.Velocity().x, 5.0f * std::cos(glm::radians(30.0f)), 1e-3f);
  EXPECT_GT(body.Velocity().y, 0.0f);
}

// A path that ends within the frame of the launch completes before the new rocket's first run.
TEST_F(RocketTest, ARocketCreatedAndLaunchedWithinAFrameLeavesAnEmptyPathUnderPhysics) {
  json scene = game_fixtures::Json("rocket_range");
  scene["objects"].erase(1);
  json& prototype = game_fixtures::Node(scene, "Rocket");
  prototype["name"] = "Template";
  // Keeps the prototype itself from running; only the copy made by the spawner does.
  prototype["active"] = false;
  for (json& component : prototype["components"]) {
    for (const char* field : {"rfBomb", "rfActivator", "trailPS", "explosion"}) {
      // References inside the rocket are paths starting with its name, so they must follow the
      // renaming. Dropping the six letters of "Rocket" turns "Rocket/Trail" into "Template/Trail".
      if (component.contains(field)) component[field] = "Template" + component[field].get<std::string>().substr(6);
    }
  }
  scene["objects"].push_back(
      {{"name", "Spawner"}, {"components", {{{"type", "RocketSpawner"}, {"rocketTemplate", "Template"}}}}});
  // Loaded directly, since the fixture's Load expects an object called "Rocket" and adds a
  // listener to it.
  ASSERT_TRUE(world.Load(scene, "spawner.json"));
  RocketSpawner& spawner = *world.Find("Spawner")->GetComponent<RocketSpawner>();
  world.Frames(1);
  ASSERT_TRUE(spawner.launched);
  world.Frames(2);
  const platform::RigidBody& body = *spawner.launched->GetComponent<platform::RigidBody>();
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_NEAR(body.Velocity().x, 5.0f, 1e-3f);
  // The launch must leave no listener of its own behind on the new rocket.
  EXPECT_EQ(spawner.launched->OnExploded.Count(), 0);
}

// Level 2 as shipped: the hero at x -4, a brick wall 4 m tall at 0.5, the enemy at 3.4; its camera frames
// x -6..6, y -2..7.
constexpr int kWallLevel = 2;
// Where the strokes start: at the hero's x, a little above the ground.
const glm::vec3 kSafeZone{-4.0f, 1.1f, 0.0f};
constexpr float kFrameTop = 7.0f;

// Where the hero's rocket went off, once it has.
class RocketWatch {
 public:
  void Frame() {
    // Only the first rocket found is followed, and it is subscribed to once.
    if (watched) return;
    Rocket* rocket = platform::FindObjectOfType<Rocket>();
    if (!rocket) return;
    watched = rocket;
    // The listener holds a pointer to this watch, so the watch must neither move nor go away while
    // the rocket can still explode.
    rocket->OnExploded.Add([this](HitType) { explodedAt = watched->GetTransform().Position(); });
  }
  platform::Ref<Rocket> watched;
  // Empty until the explosion, which lets a test tell "never went off" from any position.
  std::optional<glm::vec3> explodedAt;
};

// Steps single frames because a rocket that came and went within a longer run would never be
// subscribed to.
void Watch(HeadlessGame& game, RocketWatch& watch, float seconds) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
    game.Frames(1);
    watch.Frame();
  }
}

// Shot straight up, the rocket flies on past its path and goes off where it leaves the frame, not on the hero.
TEST(RocketInTheLevel, OnItsOwnItGoesOffWhereItLeavesTheFrame) {
  HeadlessGame game;
  ASSERT_TRUE(game.Boot(kWallLevel));
  game.Frames(30);
  RocketWatch watch;
  // The stroke ends at y 6, one unit below the top of the frame, so the rocket has to cover the
  // rest by itself.
  game.Stroke(kSafeZone, {-4.0f, 6.0f, 0.0f});
  Watch(game, watch, 4.0f);
  ASSERT_TRUE(watch.explodedAt);
  EXPECT_NEAR(watch.explodedAt->y, kFrameTop, 0.2f);
  EXPECT_FALSE(LevelManager::Instance->IsPlayerDead());
  EXPECT_EQ(LevelManager::Instance->Outcome().state, LevelOutcome::State::Playing);
}

// The drawn path is the player's: a stroke above the frame (a tall screen shows that high) is flown as drawn.
TEST(RocketInTheLevel, ItFliesItsWholePathEvenOutsideTheFrame) {
  HeadlessGame game;
  ASSERT_TRUE(game.Boot(kWallLevel));
  game.Frames(30);
  RocketWatch watch;
  // The middle point is at y 9, two above the frame. Had the rocket gone off on leaving the frame,
  // it would have done so near y 7 and failed the check for less than 2.
  game.StrokeThrough({kSafeZone, {-1.0f, kFrameTop + 2.0f, 0.0f}, {3.4f, 0.9f, 0.0f}});
  Watch(game, watch, 4.0f);
  ASSERT_TRUE(watch.explodedAt);
  EXPECT_LT(watch.explodedAt->y, 2.0f) << "it came down at the enemy";
  EXPECT_EQ(LevelManager::Instance->Outcome().enemiesLeft, 0);
}

// A rocket flying past the wall sets it free; untouched by a blast it stands, asleep where it was built, or after
// a graze that wakes it (the rocket skims its top), within a few centimetres.
TEST(RocketInTheLevel, AWallNotHitStaysStanding) {
  const struct {
    const char* what;
    // Used as a world height: with the wall's top at 4, 5.6 passes 1.6 above it and 4.4 only 0.4.
    float overTheWall;  // the stroke's height above the wall
    // Zero demands that no brick moves at all, which holds only while the wall stays asleep.
    float tolerance;
  } cases[] = {{"a pass 1.6 m over it", 5.6f, 0.0f}, {"a graze of its top", 4.4f, 0.05f}};
  for (const auto& c : cases) {
    HeadlessGame game;
    ASSERT_TRUE(game.Boot(kWallLevel));
    game.Frames(30);
    platform::Destructible& wall = *platform::FindObjectOfType<platform::Destructible>();
    std::vector<glm::vec3> built;
    // Recorded before the shot and compared by index afterwards, so it relies on the fragments
    // keeping their order.
    for (const auto& brick : wall.Fragments()) built.push_back(brick->GetTransform().Position());
    RocketWatch watch;
    game.StrokeThrough({kSafeZone, {0.5f, c.overTheWall, 0.0f}, {5.5f, 6.2f, 0.0f}}, 10);
    // Runs well past the explosion, so that a wall slowly giving way would show.
    Watch(game, watch, 8.0f);
    ASSERT_TRUE(watch.explodedAt) << c.what;
    // Measured from the middle of the wall. The stroke's end at (5.5, 6.2) is about 6.5 away from
    // it.
    EXPECT_GT(glm::distance(*watch.explodedAt, glm::vec3(0.5f, 2.0f, 0.0f)), 5.0f) << c.what << ": a miss";
    EXPECT_TRUE(wall.IsActivated()) << c.what << ": the rocket's activation box reached it";
    float moved = 0.0f;
    for (size_t i = 0; i < built.size(); ++i) {
      // Keeps the largest shift of a single brick, so one fallen brick is not averaged away by the
      // rest.
      moved = std::max(moved, glm::distance(wall.Fragments()[i]->GetTransform().Position(), built[i]));
    }
    EXPECT_LE(moved, c.tolerance) << c.what;
    EXPECT_FALSE(LevelManager::Instance->IsPlayerDead()) << c.what;
  }
}

}  // namespace
}  // namespace game_tests
