/*
 * Spins an object with AutoRotate and compares where its forward axis points after half a second
 * and after a full one. The object starts out tilted, so turning about the world's axes and about
 * its own give different answers. A last test stops time and expects no turn at all.
 */
#include "characters/AutoRotate.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace {

using glm::vec3;

// Measures the distance between the vectors, so one tolerance covers all three axes, and prints
// the actual vector because a bare distance would not show which way it went wrong.
void ExpectNear(const vec3& actual, const vec3& expected, const char* what) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-3f) << what << ": got (" << actual.x << ", " << actual.y
                                                            << ", " << actual.z << ")";
}

class AutoRotateTest : public ::testing::Test {
 protected:
  // A spinner first turned 90 degrees about z, so its own y axis is the world's -x.
  platform::Transform& Spinner(int space) {
    // The direction is in degrees per second about each axis, here 90 about y. Space 0 turns about
    // the world's axes and space 1 about the object's own.
    const nlohmann::json fan = {
        {"name", "Fan"},
        {"rotation", {0, 0, 90}},
        {"components", {{{"type", "AutoRotate"}, {"direction", {0, 90, 0}}, {"space", space}}}}};
    EXPECT_TRUE(world.Load({{"objects", {fan}}}, "fan" + std::to_string(space) + ".json"));
    return world.Find("Fan")->GetTransform();
  }
  testing_support::TestWorld world;
};

TEST_F(AutoRotateTest, QuarterTurnPerSecondAboutTheChosenAxes) {
  struct SpaceCase {
    int space;
    vec3 forwardAfterOneSecond;
    const char* what;
  };
  // Forward starts at +z, which the tilt about z leaves alone. A quarter turn about the world's y
  // carries it to +x; about the object's own y, which points along -x, it is carried to +y.
  for (const SpaceCase& c : {SpaceCase{0, {1, 0, 0}, "world y"}, SpaceCase{1, {0, 1, 0}, "own y"}}) {
    platform::Transform& fan = Spinner(c.space);
    world.Frames(30);
    // After 30 frames the turn is 45 degrees, so forward lies midway between start and end: for
    // the world's y that is (0.707, 0, 0.707).
    ExpectNear(fan.Forward(), glm::normalize(vec3(0, 0, 1) + c.forwardAfterOneSecond), c.what);
    world.Frames(30);
    ExpectNear(fan.Forward(), c.forwardAfterOneSecond, c.what);
  }
}

TEST_F(AutoRotateTest, StandsStillWhileTimeIsStopped) {
  platform::Transform& fan = Spinner(0);
  const glm::quat before = fan.Rotation();
  platform::Time::timeScale = 0.0f;
  world.Frames(60);
  // Compared exactly, since a step of zero time must leave the rotation untouched.
  EXPECT_EQ(fan.Rotation(), before);
}

}  // namespace
