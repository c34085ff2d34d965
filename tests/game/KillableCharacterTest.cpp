/*
 * Checks how characters die, what a death leaves behind and how enemies report it to their level.
 * Small fixture scenes are loaded into a world with physics; the tests then set velocities, send
 * the "Die" message or call Die, and run frames so that speed and contact checks can act. The
 * fixtures build on each other: CharacterTest loads scenes and finds parts by name, EnemyTest adds
 * a level whose death events it records, and TalkTest adds sound. A character found before a load
 * must be looked up again afterwards.
 */
#include "GameFixtures.h"
#include "characters/KillableCharacter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "characters/Enemy.h"
#include "characters/EnemyRunner.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/Template.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UIElement.h"
#include "support/TestWorld.h"
#include "utilities/SFXPlayer.h"

namespace chars_tests {
namespace {

using nlohmann::json;


// A failed load is reported with the library's own error text, and the template is then built
// around a null prototype.
platform::Template RagdollTemplate() {
  std::string error;
  platform::Object* prototype = platform::TemplateLibrary::Load(game_fixtures::kFolder, "chars_ragdoll", error);
  EXPECT_NE(prototype, nullptr) << error;
  return platform::Template("chars_ragdoll", prototype);
}

class CharacterTest : public ::testing::Test {
 protected:
  // `physics` is a reference filled from the running world, so `settingsDir` and `world` have to
  // stay declared before it: members are initialised in the order of declaration.
  explicit CharacterTest(std::vector<app::StandardSystem> systems = {app::StandardSystem::Physics})
      : physics(world.Run({.only = std::move(systems), .physicsSettings = settingsDir / "physics.json"}).Physics()) {}

  template <class T = KillableCharacter>
  T& Load(const std::string& fixture) {
    // The counter gives every load its own file name, chars_fall1.json, then chars_fall2.json, so
    // that loops can load one fixture repeatedly.
    EXPECT_TRUE(world.Load(game_fixtures::Json(fixture), fixture + std::to_string(++loads) + ".json"));
    return Character<T>("Hero");
  }
  template <class T = KillableCharacter>
  T& Character(const std::string& name) {
    // The object and its component have to exist, since both pointers are used unchecked. A test
    // that expects an object to be gone asks world.Find itself.
    return *world.Find(name)->GetComponent<T>();
  }
  platform::RigidBody& Body(const std::string& name) { return *world.Find(name)->GetComponent<platform::RigidBody>(); }
  // Launches the hero at the wall (1 unit of gap) at `speed` and runs long enough for the contact.
  void HitTheWallAt(float speed) {
    Body("Hero").SetVelocity({speed, 0.0f, 0.0f});
    // One second: even at 1.99 units per second the gap of 1 unit closes in about half of it.
    world.Frames(60);
  }

  std::filesystem::path settingsDir = testing_support::MakeTempDir("chars-physics");
  testing_support::TestWorld world;
  platform::PhysicsSystem& physics;
  int loads = 0;
};

// The limit itself is survivable: 10 does not kill, 10.01 does. Contacts work the other way round,
// where the limit already kills.
TEST_F(CharacterTest, OwnSpeedKillsOnlyAboveTheThreshold) {
  struct Case {
    float speed;
    bool dies;
  };
  for (const Case c : {Case{10.0f, false}, Case{10.01f, true}}) {
    // Loaded anew for each row, so the second speed does not meet a character already used by the
    // first.
    KillableCharacter& hero = Load("chars_fall");
    world.Frames(1);
    // Away from the wall, so only the speed test can kill.
    Body("Hero").SetVelocity({0.0f, c.speed, 0.0f});
    world.Frames(3);
    EXPECT_EQ(hero.dead, c.dies) << "speed " << c.speed;
  }
}

// The limit of 2 is included: 2.0 kills and 1.99 does not. Both speeds are far below the 10 at
// which a character's own speed matters, so the contact alone decides.
TEST_F(CharacterTest, ContactKillsFromTheThresholdUp) {
  struct Case {
    float speed;
    bool dies;
  };
  for (const Case c : {Case{2.0f, true}, Case{1.99f, false}}) {
    KillableCharacter& hero = Load("chars_fall");
    world.Frames(1);
    HitTheWallAt(c.speed);
    EXPECT_EQ(hero.dead, c.dies) << "relative speed " << c.speed;
    const float x = Body("Hero").GetTransform().Position().x;
    // Proves that the hero really reached the wall; without it the surviving row would also pass
    // if no contact had taken place.
    EXPECT_TRUE(x > 0.6f && x < 1.0f) << "stopped at the wall, at x " << x;
  }
}

TEST_F(CharacterTest, InvincibilityBlocksEveryRoadUntilSwitchedOff) {
  KillableCharacter& hero = Load("chars_fall");
  hero.ChangeInvincibilityState(true);
  world.Frames(1);
  platform::SendMessage(hero.GetObject(), "Die");
  // Twice the speed limit, held over three frames, so the speed check has had its chance when the
  // next line looks.
  Body("Hero").SetVelocity({0.0f, 20.0f, 0.0f});
  world.Frames(3);
  EXPECT_FALSE(hero.dead) << "message and speed";

  // The upward flight has carried the hero away from the wall's height, so he is put back before
  // the contact.
  Body("Hero").GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  // 6 lies above the contact limit of 2 and below the speed limit of 10, so only the contact could
  // kill.
  HitTheWallAt(6.0f);
  EXPECT_FALSE(hero.dead) << "hard contact";

  // Nothing blocked earlier is made up for now: it takes a new trigger, and one frame at speed 20
  // is enough.
  hero.ChangeInvincibilityState(false);
  Body("Hero").SetVelocity({0.0f, 20.0f, 0.0f});
  world.Frames(1);
  EXPECT_TRUE(hero.dead) << "the next trigger kills";
}

// The lose screen names the hero's killer from the road his death took; a road blocked by invincibility leaves none.
TEST_F(CharacterTest, DeathKnowsItsRoad) {
  using Cause = KillableCharacter::DeathCause;
  // Each row kills by one road alone: 6 is enough for a contact but not for the speed check, and
  // 20 is flown upwards, away from the wall. The last row survives a contact first, to show that a
  // blocked road leaves no trace in the cause.
  const struct {
    const char* what;
    std::function<void(KillableCharacter&)> kill;
    Cause cause;
  } cases[] = {
      {"a blast's message", [](KillableCharacter& c) { platform::SendMessage(c.GetObject(), "Die"); }, Cause::Blast},
      {"a hard contact", [this](KillableCharacter&) { HitTheWallAt(6.0f); }, Cause::Contact},
      {"its own speed", [this](KillableCharacter&) { Body("Hero").SetVelocity({0.0f, 20.0f, 0.0f}); world.Frames(2); },
       Cause::Speed},
      {"a message after a contact it survived",
       [this](KillableCharacter& c) {
         // Invincible only during the contact; the message that follows is then the real cause and
         // must be the one recorded.
         c.ChangeInvincibilityState(true);
         HitTheWallAt(6.0f);
         c.ChangeInvincibilityState(false);
         platform::SendMessage(c.GetObject(), "Die");
       },
       Cause::Blast},
  };
  for (const auto& c : cases) {
    KillableCharacter& hero = Load("chars_fall");
    world.Frames(1);
    c.kill(hero);
    // Has to hold before the cause is compared, because the cause says something only about a dead
    // character.
    ASSERT_TRUE(hero.dead) << c.what;
    EXPECT_EQ(hero.deathCause, c.cause) << c.what;
  }
}

TEST_F(CharacterTest, DeathSwapsTheCharacterForItsRagdollOnce) {
  KillableCharacter& hero = Load("chars_fall");
  hero.ragdoll = RagdollTemplate();
  hero.GetTransform().SetPosition({-3.0f, 2.0f, 0.0f});
  world.Frames(1);
  platform::SendMessage(hero.GetObject(), "Die");
  // Sent in the same frame, before the character's object has been removed, so its own dead state
  // has to stop the second ragdoll.
  platform::SendMessage(hero.GetObject(), "Die");
  // The object is gone after this frame, so `hero` must not be used below.
  world.Frames(1);

  EXPECT_EQ(world.Find("Hero"), nullptr) << "the character's object is gone";
  std::vector<platform::Object*> ragdolls;
  // Walks through all root objects because a search by name would return one ragdoll and hide a
  // second.
  for (const auto& root : world.Engine().Scenes().GetActiveScene().Roots()) {
    if (root->Name() == "Ragdoll") ragdolls.push_back(root.get());
  }
  ASSERT_EQ(ragdolls.size(), 1u) << "a second Die makes no second ragdoll";
  const platform::Transform& copy = ragdolls[0]->GetTransform();
  EXPECT_NEAR(glm::distance(copy.Position(), glm::vec3(-3.0f, 2.0f, 0.0f)), 0.0f, 1e-4f);
  // The template is turned by 30 degrees about z. The copy takes its place from the character but
  // its rotation from the template.
  EXPECT_NEAR(copy.EulerAngles().z, 30.0f, 1e-3f) << "the ragdoll keeps its own rotation";
}

TEST_F(CharacterTest, SpeechBubbleRestartsItsCountAndHidesOnce) {
  ASSERT_TRUE(world.Load(game_fixtures::Json("chars_level")));
  auto& bubble = *world.Find("Bubble")->GetComponent<platform::UIElement>();
  int hides = 0;
  bubble.OnHidden.Add([&hides] { ++hides; });
  world.Frames(1);
  // Puts the bubble into a known hidden state; the counter is cleared after it so that this hide
  // is not counted.
  bubble.Hide(false);
  hides = 0;
  KillableCharacter& enemy = Character("E0");

  enemy.ShowSpeechBubble(2.0f);
  EXPECT_TRUE(bubble.IsVisible()) << "shown inside the call";
  world.Frames(60);
  // Called at 1 second, which moves the hide from 2 seconds to 3. The checks below lie on both
  // sides of that.
  enemy.ShowSpeechBubble(2.0f);
  world.Frames(110);  // 2.83 s after the first call
  EXPECT_TRUE(bubble.IsVisible()) << "the first routine's hide never runs";
  world.Frames(20);  // 3.17 s
  EXPECT_FALSE(bubble.IsVisible());
  // Two more seconds give a leftover routine time to hide the bubble again, which would raise the
  // count to 2.
  world.Frames(120);
  EXPECT_EQ(hides, 1);
}

class EnemyTest : public CharacterTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Load(game_fixtures::Json("chars_level")));
    level = world.Find("Level")->GetComponent<LevelManager>();
    // Keeps the flag of each report in order, so a test sees both how many deaths were reported
    // and which one was called the last.
    level->OnEnemyDeath.Add([this](bool lastOne) { deaths.push_back(lastOne); });
  }

  LevelManager* level = nullptr;
  std::vector<bool> deaths;
};

TEST_F(EnemyTest, EnemiesReportTheirDeathOnceAndTheLastOneWins) {
  // Only E1 gets a ragdoll, so the test covers an enemy that stays in the scene when dead and one
  // that is replaced.
  Character<Enemy>("E1").ragdoll = RagdollTemplate();
  world.Frames(1);
  Enemy& first = Character<Enemy>("E0");
  first.Die();
  // The second call must not report again: `deaths` holds a single entry afterwards.
  first.Die();
  EXPECT_TRUE(first.dead);
  EXPECT_NE(world.Find("E0"), nullptr) << "without a ragdoll the dead enemy stays";
  EXPECT_EQ(deaths, std::vector<bool>{false});

  platform::SendMessage(*world.Find("E1"), "Die");
  // The roster has two enemies, so the second death carries true. The runner's death later is
  // listed as -1 and does not take part in that count.
  EXPECT_EQ(deaths, (std::vector<bool>{false, true}));
  EXPECT_EQ(level->GetKilledEnemyIndecies(), (std::vector<int>{0, 1}));

  Character<EnemyRunner>("Runner").Die();
  EXPECT_EQ(level->GetKilledEnemyIndecies(), (std::vector<int>{0, 1, -1})) << "a runner is outside the roster";
}

TEST_F(EnemyTest, DeadEnemiesLeaveTheLevelsLists) {
  world.Frames(1);
  // Taken as a starting point, so the test does not depend on how many others listen to the same
  // events.
  const int playerDeathListeners = level->OnPlayerDeath.Count();
  const int reviveListeners = level->OnPlayerRevive.Count();
  Character<Enemy>("E0").Die();
  EXPECT_EQ(level->OnPlayerDeath.Count(), playerDeathListeners - 1);
  EXPECT_EQ(level->OnPlayerRevive.Count(), reviveListeners - 1);
  Character<EnemyRunner>("Runner").Die();
  // Two fewer than at the start, one for E0 and one for the runner, while the revive list has lost
  // E0 alone.
  EXPECT_EQ(level->OnPlayerDeath.Count(), playerDeathListeners - 2);
  EXPECT_EQ(level->OnPlayerRevive.Count(), reviveListeners - 1) << "a runner does not listen to revives";
}

TEST_F(EnemyTest, RunnersRunTowardsTheSideTheyFace) {
  struct Case {
    float yaw;
    float velocityX;
  };
  // Yaw 90 faces +x and 270 faces -x. Yaw 0 faces along z, towards neither side, and has to fall
  // to -x.
  for (const Case c : {Case{90.0f, 2.0f}, Case{270.0f, -2.0f}, Case{0.0f, -2.0f}}) {
    json scene = game_fixtures::Json("chars_level");
    // The runner is reached by its place in the fixture's list, so the order of the objects in
    // chars_level matters here.
    scene["objects"][4]["rotation"] = {0.0f, c.yaw, 0.0f};
    scene["objects"][4]["position"] = {-20.0f, 0.0f, 0.5f};
    ASSERT_TRUE(world.Load(scene, "runner" + std::to_string(++loads) + ".json"));
    world.Frames(5);
    const glm::vec3 velocity = Body("Runner").Velocity();
    EXPECT_NEAR(velocity.x, c.velocityX, 1e-3f) << "yaw " << c.yaw;
    // Compared exactly: a runner facing along z must still not drift in depth.
    EXPECT_EQ(velocity.z, 0.0f) << "yaw " << c.yaw;
  }
}

class TalkTest : public CharacterTest {
 protected:
  // Starts sound beside physics; the base class runs the world once, so `audio` below is taken
  // from the systems already running.
  TalkTest() : CharacterTest({app::StandardSystem::Physics, app::StandardSystem::Audio}) {}

  static std::shared_ptr<platform::AudioClip> Beep() {
    return std::make_shared<platform::AudioClip>("Beep", std::vector<float>(44100, 0.1f));
  }
  platform::AudioSource& Source(int i) {
    return *world.Find("SFX/S" + std::to_string(i))->GetComponent<platform::AudioSource>();
  }

  platform::AudioSystem& audio = world.Systems().Audio();
};

TEST_F(TalkTest, ADyingEnemyStopsTalkingAndCriesOut) {
  json scene = game_fixtures::Json("chars_level");
  // Two sources are needed. The first line takes S0; the second begins while the first still plays
  // and takes S1; the death cry then goes to S0, which is free again.
  scene["objects"].push_back(json::parse(R"({"name": "SFX", "components": [{"type": "SFXPlayer",
      "sources": ["SFX/S0", "SFX/S1"]}], "children": [
      {"name": "S0", "components": [{"type": "AudioSource"}, {"type": "SFXSource"}]},
      {"name": "S1", "components": [{"type": "AudioSource"}, {"type": "SFXSource"}]}]})"));
  ASSERT_TRUE(world.Load(scene));
  world.Frames(1);
  Enemy& enemy = Character<Enemy>("E0");
  enemy.deathACs = {Beep()};
  TeskUtilities::SFXPlayer& sfx = *TeskUtilities::SFXPlayer::Instance;

  const auto firstLine = sfx.PlayClip(Beep(), 1.0f, 1.0f);
  enemy.AssignSFXRef(*firstLine);
  EXPECT_TRUE(enemy.IsTalking());
  // The clip is started before it is assigned, so for a moment both lines play; the assignment is
  // what stops the old one.
  enemy.AssignSFXRef(*sfx.PlayClip(Beep(), 1.0f, 1.0f));
  EXPECT_FALSE(firstLine->IsPlaying()) << "a new line cuts the old one";
  EXPECT_TRUE(enemy.IsTalking());

  enemy.Die();
  EXPECT_FALSE(enemy.IsTalking());
  EXPECT_FALSE(Source(1).IsPlaying()) << "the second line is stopped";
  ASSERT_TRUE(Source(0).IsPlaying()) << "the death cry";
  EXPECT_EQ(Source(0).Volume(), 1.0f);
  // The pitch of the cry may vary, so its range from 0.75 to 1.3 is checked and not one value.
  EXPECT_GE(Source(0).Pitch(), 0.75f);
  EXPECT_LE(Source(0).Pitch(), 1.3f);
}

}  // namespace
}  // namespace chars_tests
