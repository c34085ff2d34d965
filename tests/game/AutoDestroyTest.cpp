/*
 * Loads a scene with one object that carries AutoDestroy and steps frames to see when it
 * disappears. The lifetime is counted in game time, so the tests look just before and just after
 * the expected frame, and then again with the time scale at zero.
 */
#include "characters/AutoDestroy.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace {

class AutoDestroyTest : public ::testing::Test {
 protected:
  // The counter gives each load its own scene name, spark1.json, spark2.json and so on, as one
  // test loads several times.
  void Spark(float destroyAfter) {
    const nlohmann::json spark = {{"name", "Spark"},
                                  {"components", {{{"type", "AutoDestroy"}, {"destroyAfter", destroyAfter}}}}};
    ASSERT_TRUE(world.Load({{"objects", {spark}}}, "spark" + std::to_string(++loads) + ".json"));
  }
  bool Alive() { return world.Find("Spark") != nullptr; }

  testing_support::TestWorld world;
  int loads = 0;
};

TEST_F(AutoDestroyTest, ObjectGoesAfterItsLifetimeOfGameTime) {
  struct LifetimeCase {
    float destroyAfter;
    int framesAlive;  // frames after which the object still exists
    int framesGone;   // frames after which it is gone
  };
  // At 60 frames a second a lifetime of 1.0 is 60 frames: the object must exist after 59 and be
  // gone after 62, which leaves room for rounding in the summed frame times. A lifetime of zero
  // still survives the load and ends with the first frame.
  for (const LifetimeCase& c : {LifetimeCase{0.0f, 0, 1}, LifetimeCase{1.0f, 59, 62}, LifetimeCase{0.5f, 29, 32}}) {
    Spark(c.destroyAfter);
    world.Frames(c.framesAlive);
    EXPECT_TRUE(Alive()) << "after " << c.framesAlive << " frames with " << c.destroyAfter;
    world.Frames(c.framesGone - c.framesAlive);
    EXPECT_FALSE(Alive()) << "after " << c.framesGone << " frames with " << c.destroyAfter;
  }
}

TEST_F(AutoDestroyTest, LifetimeStandsStillWhileTimeIsStopped) {
  Spark(0.5f);
  platform::Time::timeScale = 0.0f;
  // 120 frames would be two seconds, four times the lifetime, yet none of it counts. Once time
  // runs again, the 32 frames cover the full half second.
  world.Frames(120);
  EXPECT_TRUE(Alive());
  platform::Time::timeScale = 1.0f;
  world.Frames(32);
  EXPECT_FALSE(Alive());
}

}  // namespace
