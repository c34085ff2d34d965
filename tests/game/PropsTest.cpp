// The explosive and frozen props and the boss, in small scenes built from the shipped templates and played
// through the headless loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtx/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "HeadlessGame.h"
#include "camera/GlobalCamMan.h"
#include "level/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "characters/Boss.h"
#include "characters/DamageToDynamic.h"
#include "characters/Explodable.h"
#include "characters/KillableCharacter.h"
#include "characters/OrbitDestructible.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/RigidBody.h"

namespace props_tests {
namespace {

using nlohmann::json;
using Game = game_tests::HeadlessGame;

json Ground() { return {{"template", "Level/Ground"}, {"name", "Ground"}}; }

json At(const std::string& templateName, const std::string& name, float x, float y = 0.0f) {
  return {{"template", templateName}, {"name", name}, {"position", {x, y, 0}}};
}

json Scene(std::vector<json> objects) {
  objects.insert(objects.begin(), Ground());
  return {{"name", "Props"}, {"objects", objects}};
}

bool Gone(Game& game, const std::string& name) { return game.world.Find(name) == nullptr; }

// Counts the blasts through the camera hub, which every prop's blast shakes once.
class BlastCounter {
 public:
  BlastCounter() {
    GlobalCamMan::Initialize();
    myId = GlobalCamMan::OnCamShake->Add([this](float, float) { ++count; });
  }
  ~BlastCounter() { GlobalCamMan::OnCamShake->Remove(myId); }
  int count = 0;

 private:
  int myId = 0;
};

// A crate hung over an enemy stands frozen until a blast reaches it, then drops on the enemy.
TEST(PropsTest, AFrozenPropFallsOnceABlastReachesItAndOnceOnly) {
  Game game;
  json enemy = At("Enemy", "Below", 0.0f);
  ASSERT_TRUE(game.world.Load(Scene({At("Props/HangingCrate", "Crate", 0.0f, 4.0f), enemy})));
  game.Frames(30);
  platform::Object& crate = *game.world.Find("Crate");
  const platform::RigidBody& body = *crate.GetComponent<platform::RigidBody>();
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 4.0f) << "frozen in the air";
  platform::SendMessage(crate, "ExplodeNow");
  EXPECT_FALSE(body.IsKinematic());
  game.Frames(1);
  EXPECT_EQ(crate.GetComponent<DamageToDynamic>(), nullptr) << "a second blast finds no receiver";
  game.Seconds(1.5f);
  EXPECT_EQ(game.world.Find("Below"), nullptr) << "the enemy below was crushed and swapped for its ragdoll";
  EXPECT_LT(crate.GetTransform().Position().y, 2.0f);
}


// Barrels in reach of each other go off one after the other, each once; the chain stops where reach ends, and
// kills the characters it reaches on the way.
TEST(PropsTest, AChainSetsOffThePropsInReachEachOnceAndNotBeyond) {
  Game game;
  ASSERT_TRUE(game.world.Load(Scene({At("Props/Barrel", "B0", 0.0f), At("Props/Barrel", "B1", 2.0f),
                                     At("Props/Barrel", "B2", 4.0f), At("Props/Barrel", "Far", 7.5f),
                                     At("Enemy", "Reached", 5.5f), At("Enemy", "Beyond", 9.5f)})));
  game.Seconds(1.5f);
  BlastCounter blasts;
  platform::SendMessage(*game.world.Find("B0"), "ExplodeNow");
  EXPECT_EQ(blasts.count, 3);
  game.Frames(1);
  for (const char* name : {"B0", "B1", "B2", "Reached"}) EXPECT_TRUE(Gone(game, name)) << name;
  for (const char* name : {"Far", "Beyond"}) EXPECT_FALSE(Gone(game, name)) << name;
  platform::SendMessage(*game.world.Find("Far"), "ExplodeNow");
  EXPECT_EQ(blasts.count, 4) << "the far barrel still goes off on its own";
}

// However long the chain, it goes off within the frame of its first blast, from one loop.
TEST(PropsTest, AChainOfFiftyBarrelsGoesOffInOneFrame) {
  Game game;
  std::vector<json> barrels;
  for (int i = 0; i < 50; ++i) barrels.push_back(At("Props/Barrel", "B" + std::to_string(i), 0.9f * i - 22.0f));
  ASSERT_TRUE(game.world.Load(Scene(barrels)));
  game.Seconds(1.5f);
  BlastCounter blasts;
  ASSERT_NE(game.world.Find("B0"), nullptr);
  platform::SendMessage(*game.world.Find("B0"), "ExplodeNow");
  EXPECT_EQ(blasts.count, 50);
}

struct Strike {
  const char* what;
  glm::vec3 velocity;
  bool goesOff;
};

// Launched without gravity at a wall one unit away; the prop has been armed.
TEST(PropsTest, APropGoesOffFromAHardStrikeOrItsOwnSpeed) {
  const Strike strikes[] = {{"struck at 5", {5.0f, 0, 0}, true},
                            {"struck at 4.99", {4.99f, 0, 0}, false},
                            {"flying at a squared speed of 199.9, away from the wall", {-14.14f, 0, 0}, false},
                            {"flying at a squared speed of 200.2, away from the wall", {-14.15f, 0, 0}, true}};
  for (const Strike& strike : strikes) {
    Game game;
    json barrel = At("Props/Barrel", "Barrel", 0.0f, 3.0f);
    barrel["components"] = {{{"type", "RigidBody"}, {"useGravity", false}}};
    json wall = {{"name", "Wall"}, {"position", {1.84, 3.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {1, 4, 2}}}}}};
    ASSERT_TRUE(game.world.Load(Scene({barrel, wall})));
    game.Seconds(1.5f);
    BlastCounter blasts;
    game.world.Find("Barrel")->GetComponent<platform::RigidBody>()->SetVelocity(strike.velocity);
    game.Seconds(0.5f);
    EXPECT_EQ(blasts.count, strike.goesOff ? 1 : 0) << strike.what;
  }
}

// A barrel dropped from two metres lands at over 6 m/s, and one thrown into the air flies at a squared speed of
// 400: while the level is starting that is its settling, not a strike or a blast's push; the same later sets it
// off.
TEST(PropsTest, APropIsArmedOnlyAfterTheLevelHasSettled) {
  for (const bool thrown : {false, true}) {
    for (const float armDelay : {1.0f, 0.0f}) {
      Game game;
      json barrel = At("Props/Barrel", "Barrel", 0.0f, thrown ? 4.0f : 2.0f);
      barrel["components"] = {{{"type", "Explodable"}, {"armDelay", armDelay}}};
      if (thrown) barrel["components"].push_back({{"type", "RigidBody"}, {"useGravity", false}});
      ASSERT_TRUE(game.world.Load(Scene({barrel})));
      BlastCounter blasts;
      if (thrown) game.world.Find("Barrel")->GetComponent<platform::RigidBody>()->SetVelocity({0, 20, 0});
      game.Seconds(thrown ? 0.5f : 1.5f);
      EXPECT_EQ(blasts.count, armDelay > 0.0f ? 0 : 1) << (thrown ? "thrown" : "dropped") << ", arm delay " << armDelay;
    }
  }
}

// A prop's blast is no friend of the hero: the hero in its reach dies like an enemy.
TEST(PropsTest, APropsBlastKillsTheHeroInItsReach) {
  Game game;
  json hero = At("Player", "Player", -1.5f);
  hero["rotation"] = {0, 90, 0};
  ASSERT_TRUE(game.world.Load(Scene({hero, {{"template", "Level/LevelManager"}, {"name", "LevelManager"}},
                                     At("Props/Barrel", "Barrel", 0.0f), At("Enemy", "Enemy", 8.0f)})));
  game.Seconds(1.5f);
  ASSERT_FALSE(Gone(game, "Player"));
  platform::SendMessage(*game.world.Find("Barrel"), "ExplodeNow");
  game.Frames(1);
  EXPECT_TRUE(LevelManager::Instance->IsPlayerDead());
  EXPECT_TRUE(Gone(game, "Player")) << "swapped for its ragdoll";
}

// The effect is let go where the prop went off and goes once it has played; the prop goes at once.
TEST(PropsTest, APropsExplosionEffectOutlivesItAndThenGoes) {
  Game game;
  ASSERT_TRUE(game.world.Load(Scene({At("Props/Barrel", "Barrel", 0.0f)})));
  game.Seconds(1.5f);
  platform::SendMessage(*game.world.Find("Barrel"), "ExplodeNow");
  game.Frames(1);
  EXPECT_TRUE(Gone(game, "Barrel"));
  EXPECT_FALSE(Gone(game, "Explosion"));
  game.Seconds(4.0f);
  EXPECT_TRUE(Gone(game, "Explosion"));
}

// A template missing a piece says so in one line naming the object, and works without it.
TEST(PropsTest, APropOrBossWithoutItsEffectsOrBarsSaysSoOnceAndStillWorks) {
  Game game;
  json barrel = At("Props/Barrel", "Barrel", 0.0f);
  barrel["components"] = {{{"type", "Explodable"}, {"explosionPS", nullptr}}};
  json boss = At("Boss", "Boss", 5.0f);
  boss["components"] = {{{"type", "Boss"}, {"anim", nullptr}, {"healthBar", nullptr}, {"healthBarCatcher", nullptr}}};
  ASSERT_TRUE(game.world.Load(Scene({barrel, boss})));
  game.Seconds(1.5f);
  EXPECT_EQ(game.ErrorLines(), 2) << game.Errors();
  EXPECT_TRUE(game.world.Log().ContainsError("Explodable 'Barrel' goes off without explosionPS"));
  EXPECT_TRUE(game.world.Log().ContainsError("Boss 'Boss' fights without its animator, healthBar, healthBarCatcher"));
  BlastCounter blasts;
  platform::SendMessage(*game.world.Find("Barrel"), "ExplodeNow");
  EXPECT_EQ(blasts.count, 1);
  Boss& theBoss = *game.world.Find("Boss")->GetComponent<Boss>();
  for (int hit = 0; hit < 3; ++hit) platform::SendMessage(theBoss.GetObject(), "TakeHit");
  EXPECT_TRUE(theBoss.dead);
}

TEST(PropsTest, ABossIsNotHurtByAPropsBlast) {
  Game game;
  ASSERT_TRUE(game.world.Load(Scene({At("Props/Barrel", "Barrel", 0.0f), At("Boss", "Boss", 1.5f)})));
  game.Seconds(1.5f);
  platform::SendMessage(*game.world.Find("Barrel"), "ExplodeNow");
  game.Frames(2);
  EXPECT_EQ(game.world.Find("Boss")->GetComponent<Boss>()->curHealth, 3);
}

// Each hit costs one point and drains the fast bar in half a second and the trailing one from 0.15 s to 1.4 s;
// at zero the boss dies once, lets its armour fall and drops its orbit.
TEST(PropsTest, TheBossLosesAPointAHitDrainsItsBarsAndDiesAtZero) {
  Game game;
  json boss = At("Boss", "Boss", 0.0f);
  boss["components"] = {{{"type", "Boss"}, {"maxHealth", 2}}};
  ASSERT_TRUE(game.world.Load(Scene({boss, {{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}}})));
  game.Frames(2);
  Boss& theBoss = *game.world.Find("Boss")->GetComponent<Boss>();
  std::vector<bool> deaths;
  LevelManager::Instance->OnEnemyDeath.Add([&deaths](bool last) { deaths.push_back(last); });
  ASSERT_EQ(LevelManager::Instance->Outcome().enemies, 1u) << "the boss is in the roster";

  platform::SendMessage(theBoss.GetObject(), "TakeHit");
  EXPECT_EQ(theBoss.curHealth, 1);
  EXPECT_EQ(theBoss.anim->CurrentStateName(), "Idle") << "the hurt animation starts with the next pass";
  game.Seconds(0.1f);
  EXPECT_FLOAT_EQ(theBoss.healthBarCatcher->fillAmount, 1.0f) << "the trailing bar waits";
  game.Seconds(0.45f);
  EXPECT_FLOAT_EQ(theBoss.healthBar->fillAmount, 0.5f);
  EXPECT_GT(theBoss.healthBarCatcher->fillAmount, 0.5f);
  game.Seconds(0.9f);
  EXPECT_FLOAT_EQ(theBoss.healthBarCatcher->fillAmount, 0.5f);

  platform::SendMessage(theBoss.GetObject(), "TakeHit");
  EXPECT_TRUE(theBoss.dead);
  EXPECT_EQ(deaths, std::vector<bool>{true});
  EXPECT_EQ(theBoss.GetObject().Layer(), kFreedDebrisLayer);
  for (const auto& armour : theBoss.attachedRigidbodies) EXPECT_FALSE(armour->IsKinematic());
  EXPECT_TRUE(theBoss.attachedOrbits.front()->dropped);
  platform::SendMessage(theBoss.GetObject(), "TakeHit");
  EXPECT_EQ(theBoss.curHealth, 0) << "a hit after death changes nothing";
  game.Seconds(1.5f);
  EXPECT_FLOAT_EQ(theBoss.healthBar->fillAmount, 0.0f);
  EXPECT_EQ(deaths, std::vector<bool>{true}) << "reported once";
}

TEST(PropsTest, ABossWithoutHitPointsDiesAtItsFirstHitWithoutANaNBar) {
  Game game;
  json boss = At("Boss", "Boss", 0.0f);
  boss["components"] = {{{"type", "Boss"}, {"maxHealth", 0}}};
  ASSERT_TRUE(game.world.Load(Scene({boss})));
  game.Frames(2);
  Boss& theBoss = *game.world.Find("Boss")->GetComponent<Boss>();
  EXPECT_EQ(theBoss.HealthPercentage(), 0.0f);
  platform::SendMessage(theBoss.GetObject(), "TakeHit");
  game.Seconds(1.5f);
  EXPECT_TRUE(theBoss.dead);
  EXPECT_EQ(theBoss.healthBar->fillAmount, 0.0f);
}

// The first piece knocked loose drops the whole ring as freed debris, and the ring stops circling.
TEST(PropsTest, AnOrbitDropsWholeWhenOnePieceIsKnockedLoose) {
  Game game;
  ASSERT_TRUE(game.world.Load(Scene({At("Boss", "Boss", 0.0f)})));
  game.Frames(2);
  OrbitDestructible& orbit = *game.world.Find("Boss/Orbit")->GetComponent<OrbitDestructible>();
  ASSERT_EQ(orbit.rfRigids.size(), 6u);
  const glm::quat before = orbit.GetTransform().Rotation();
  game.Seconds(0.5f);
  EXPECT_GT(glm::angle(orbit.GetTransform().Rotation() * glm::inverse(before)), 0.1f) << "it circles";

  orbit.rfRigids[2]->Activate();
  EXPECT_TRUE(orbit.dropped);
  for (const auto& piece : orbit.rfRigids) {
    EXPECT_TRUE(piece->IsActivated());
    EXPECT_EQ(piece->GetObject().Layer(), kFreedDebrisLayer);
    EXPECT_EQ(piece->GetObject().Parent(), nullptr) << "a piece set free no longer moves with the ring or the boss";
  }
  EXPECT_EQ(orbit.GetObject().Layer(), kFreedDebrisLayer);
  const glm::quat dropped = orbit.GetTransform().Rotation();
  game.Seconds(0.5f);
  EXPECT_EQ(orbit.GetTransform().Rotation(), dropped) << "the ring stands still once dropped";
}

TEST(PropsTest, AnOrbitWithoutACentreSaysSoAndStaysStill) {
  Game game;
  json ring = {{"name", "Ring"}, {"position", {0, 2, 0}}, {"components", {{{"type", "OrbitDestructible"}, {"angle", 40}}}}};
  ASSERT_TRUE(game.world.Load(Scene({ring})));
  game.Seconds(0.5f);
  EXPECT_TRUE(game.world.Log().ContainsError("OrbitDestructible on 'Ring' has no orbitCenter"));
  EXPECT_EQ(game.world.Find("Ring")->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
}
}  // namespace
}  // namespace props_tests
