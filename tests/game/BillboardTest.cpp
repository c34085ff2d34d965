/*
 * Places a sign with a Billboard and a main camera in a scene and checks which way the sign faces.
 * After one frame its forward axis must point away from the camera, and later moves of either must
 * not turn it again. Without a main camera the sign keeps its rotation and a message goes to the
 * log.
 */
#include "characters/Billboard.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestWorld.h"

namespace {

using glm::vec3;
using nlohmann::json;

class BillboardTest : public ::testing::Test {
 protected:
  platform::Transform& Sign(const vec3& signAt, bool withCamera = true) {
    // The sign starts with a rotation that fits none of the cases, so a Billboard that does
    // nothing cannot pass by luck.
    json objects = {{{"name", "Sign"},
                     {"position", {signAt.x, signAt.y, signAt.z}},
                     {"rotation", {10, 45, 0}},
                     {"components", {{{"type", "Billboard"}}}}}};
    if (withCamera) objects.push_back({{"name", "Eye"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}});
    EXPECT_TRUE(world.Load({{"objects", objects}}, "sign" + std::to_string(++loads) + ".json"));
    return world.Find("Sign")->GetTransform();
  }
  testing_support::TestWorld world;
  int loads = 0;
};

TEST_F(BillboardTest, FacesAwayFromTheCameraOnce) {
  // The camera is given no position and stands at the origin, so the expected direction is simply
  // the sign's position normalised. The last case puts the sign straight overhead, where the view
  // direction runs along the world's up axis and a look rotation has no natural roll; only forward
  // is compared.
  const vec3 cases[] = {{0, 0, 10}, {10, 0, 10}, {-3, 4, 8}, {0, 10, 0}};
  for (const vec3& at : cases) {
    platform::Transform& sign = Sign(at);
    world.Frames(1);
    const vec3 expected = glm::normalize(at);
    EXPECT_NEAR(glm::distance(sign.Forward(), expected), 0.0f, 1e-4f)
        << "sign at " << at.x << ", " << at.y << ", " << at.z;
    // Both camera and sign move, so a Billboard that kept following would now point somewhere
    // clearly different.
    world.Find("Eye")->GetTransform().SetPosition(vec3(50, 0, 0));
    sign.SetPosition(at + vec3(0, 5, 0));
    world.Frames(2);
    EXPECT_NEAR(glm::distance(sign.Forward(), expected), 0.0f, 1e-4f) << "it does not follow later moves";
  }
}

TEST_F(BillboardTest, WithoutACameraTheSignIsLeftAlone) {
  platform::Transform& sign = Sign({0, 0, 10}, false);
  const glm::quat before = sign.Rotation();
  world.Frames(1);
  // Exact equality, because the rotation must not even be written back with rounding.
  EXPECT_EQ(sign.Rotation(), before);
  EXPECT_TRUE(world.Log().Contains("Billboard on 'Sign' found no main camera"));
}

}  // namespace
