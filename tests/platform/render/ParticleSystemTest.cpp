/*
 * Runs emitters in a small test world, frame by frame, and checks how many particles live, where
 * they are and when a system ends. Load builds a scene with the emitter as a child of a "Rocket"
 * object and returns its component; the tests then step the world and count. Frames last a
 * sixtieth of a second, so 60 of them make the second that the rates and lifetimes refer to.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CapturingRenderDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

using nlohmann::json;

class ParticleSystemTest : public testing::Test {
 protected:
  // The time scale is global, so it is restored even when a test fails halfway with time stopped.
  void TearDown() override { Time::timeScale = 1.0f; }

  // One emitter under a "Rocket" parent; long-lived particles unless the fields say otherwise.
  ParticleSystem& Load(json fields) {
    fields["type"] = "ParticleSystem";
    // Ten seconds outlast the runs in these tests, so unless a test sets a lifetime no particle
    // dies and the live count equals the number emitted.
    if (!fields.contains("startLifetime")) fields["startLifetime"] = {10, 10};
    const json emitter = {{"name", "Emitter"}, {"components", json::array({fields})}};
    const json rocket = {{"name", "Rocket"}, {"children", json::array({emitter})}};
    // Each load needs a file of its own: loading the running scene's file again is refused.
    EXPECT_TRUE(world.Load({{"objects", json::array({rocket})}}, "scene" + std::to_string(++myLoads) + ".json"));
    return *world.Find("Rocket/Emitter")->GetComponent<ParticleSystem>();
  }

  testing_support::TestWorld world;
  int myLoads = 0;
};

TEST_F(ParticleSystemTest, EmitsBurstsAndItsRateOverTime) {
  // In the last case 63 frames are 1.05 s, and with cycles of 0.5 s the bursts fall at 0, 0.5 and
  // 1.0 s: 3 * 5 = 15 particles.
  const struct {
    const char* name;
    json fields;
    int frames;
    int expected;
  } cases[] = {
      {"burst", {{"burstCount", 30}, {"rateOverTime", 0}}, 1, 30},
      {"rate for a second", {{"rateOverTime", 50}}, 60, 50},
      {"burst and rate", {{"burstCount", 10}, {"rateOverTime", 20}}, 60, 30},
      {"capped by the pool", {{"burstCount", 100}, {"maxParticles", 40}}, 1, 40},
      {"a burst every looping cycle", {{"burstCount", 5}, {"rateOverTime", 0}, {"duration", 0.5}}, 63, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& system = Load(c.fields);
    world.Frames(c.frames);
    // One particle of slack allows for the fraction that a rate leaves over at the last frame.
    EXPECT_NEAR(system.ParticleCount(), c.expected, 1);
  }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndParticlesLiveOut) {
  // Half a second at 30 a second gives about 15 particles, each living exactly one second.
  ParticleSystem& system = Load({{"rateOverTime", 30}, {"startLifetime", {1, 1}}});
  world.Frames(30);
  system.Stop();
  const int emitted = system.ParticleCount();
  EXPECT_GT(emitted, 10);
  EXPECT_FALSE(system.IsPlaying());
  world.Frames(20);
  EXPECT_TRUE(system.IsAlive());
  EXPECT_GT(system.ParticleCount(), 0);
  EXPECT_LE(system.ParticleCount(), emitted) << "no new particles after Stop";
  // Together with the 20 frames before, 65 frames or 1.08 s have passed since Stop, longer than
  // even the youngest particle lives.
  world.Frames(45);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, NonLoopingSystemEndsAfterItsDurationAndPlayRestartsIt) {
  ParticleSystem& system = Load({{"looping", false}, {"duration", 0.5}, {"burstCount", 4}, {"rateOverTime", 0}});
  // 40 frames are 0.67 s, past the duration of 0.5 s, but the four particles live for ten.
  world.Frames(40);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_TRUE(system.IsAlive());
  system.Play();
  EXPECT_TRUE(system.IsPlaying());
  // The burst happens within Play, before another frame runs, and adds to the four still alive: 4
  // + 4 = 8.
  EXPECT_EQ(system.ParticleCount(), 8) << "Play bursts again";
  system.Clear();
  EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StandsStillAtTimeScaleZero) {
  ParticleSystem& system = Load({{"rateOverTime", 50}, {"startLifetime", {0.5, 0.5}}});
  world.Frames(10);
  const int live = system.ParticleCount();
  Time::timeScale = 0.0f;
  // At normal speed 120 frames would be two seconds, four times the particles' lifetime, so ageing
  // would show as well as emission.
  world.Frames(120);
  EXPECT_EQ(system.ParticleCount(), live) << "neither emits nor ages";
  Time::timeScale = 1.0f;
  world.Frames(1);
  EXPECT_GE(system.ParticleCount(), live) << "the frozen particles are still alive";
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereEmittedWhenTheEmitterMovesOrIsDetached) {
  // With no start speed a particle stays exactly where it was emitted, so its position tells where
  // the emitter was at that moment.
  ParticleSystem& system = Load({{"burstCount", 5}, {"rateOverTime", 60}, {"startSpeed", {0, 0}}});
  world.Frames(1);
  Transform& emitter = system.GetTransform();
  const int first = system.ParticleCount();
  world.Find("Rocket")->GetTransform().SetPosition({10, 0, 0});
  // Detaching has to come before the parent is destroyed, or the emitter would go with it. It
  // keeps its world position, so later particles appear at x = 10.
  emitter.SetParent(nullptr);
  Destroy(world.Find("Rocket"));
  world.Frames(2);
  ASSERT_TRUE(system.IsPlaying()) << "the detached trail keeps playing";
  render_test::CapturingRenderDevice device;
  system.Draw(device);
  ASSERT_GT(static_cast<int>(device.particles.size()), first);
  int atStart = 0, atNewPlace = 0;
  for (const Particle& particle : device.particles) {
    atStart += glm::length(particle.position) < 1e-4f ? 1 : 0;
    atNewPlace += glm::distance(particle.position, glm::vec3(10, 0, 0)) < 1e-4f ? 1 : 0;
  }
  EXPECT_EQ(atStart, first);
  // No particle may lie anywhere else, which would mean that old ones were dragged along with the
  // emitter.
  EXPECT_EQ(atStart + atNewPlace, static_cast<int>(device.particles.size()));
}

TEST_F(ParticleSystemTest, PresetsFillTheSettingsAndAnUnknownNameIsReported) {
  const struct {
    const char* name;
    bool looping;
    bool bursts;
  } cases[] = {
      {"SmokeTrail", true, false},
      {"Explosion", false, true},
      {"MuzzleFlash", false, true},
      {"Dust", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ParticleSystem& system = Load({{"preset", c.name}});
    EXPECT_EQ(system.looping, c.looping);
    EXPECT_EQ(system.burstCount > 0, c.bursts);
    // A preset either emits steadily or bursts, not both.
    EXPECT_EQ(system.rateOverTime > 0, !c.bursts);
    world.Frames(2);
    EXPECT_GT(system.ParticleCount(), 0);
  }
  // Must run before the unknown preset is loaded, since that load logs an error containing this
  // word.
  EXPECT_FALSE(world.Log().ContainsError("preset"));

  const ParticleSystem& fallback = Load({{"preset", "Fireworks"}});
  EXPECT_TRUE(world.Log().ContainsError("ParticleSystem on 'Emitter': field 'preset' names no preset 'Fireworks'"));
  world.Frames(30);
  EXPECT_GT(fallback.ParticleCount(), 0) << "the default settings still show something";
}

}  // namespace
}  // namespace platform
