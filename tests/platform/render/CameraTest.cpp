/*
 * Exercises the Camera component inside a loaded scene, where its placement comes from the object
 * hierarchy and its aspect from the global Screen size. Each test loads JSON objects into a
 * TestWorld, finds the camera by path and compares its answers with hand-computed ones. The last
 * test covers how Camera::Main chooses among several cameras as they are switched off or
 * destroyed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

using nlohmann::json;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-3f) << what << " axis " << axis;
}

class CameraTest : public testing::Test {
 protected:
  // The screen size is global state that outlives the fixture, so it is set to the same value
  // after each test, whatever that test chose.
  void TearDown() override { Screen::SetSize(1080, 1920); }

  // Each load needs a file of its own: loading the running scene's file again is refused.
  Camera& LoadCamera(const json& objects, const std::string& path) {
    EXPECT_TRUE(world.Load({{"objects", objects}}, "scene" + std::to_string(++myLoads) + ".json"));
    Object* object = world.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<Camera>();
  }

  testing_support::TestWorld world;
  int myLoads = 0;
};

// Position and rotation are local to the parent, with the rotation in degrees. The near plane is
// not given, so the component's default applies.
json CameraNode(const json& position, const json& rotation) {
  return {{"name", "Cam"},
          {"position", position},
          {"rotation", rotation},
          {"components", json::array({{{"type", "Camera"}, {"fieldOfView", 90}}})}};
}

// A 90° camera sees as far up as ahead: at depth 10 the screen spans 10 m up and down from its centre.
TEST_F(CameraTest, ConvertsThroughItsWorldPlacementAndTheScreenSize) {
  // At depth 10 the half height is 10 and the half width is 10 times the aspect. On the wide
  // screen that is 20, so x = 10 gives 500 + 250 = 750 and y = 5 gives 250 + 125 = 375. On the
  // tall screen it is 5, so x = 2.5 gives 250 + 125 = 375. The moved parent cancels the child's
  // offset, 5 - 5 = 0, so that row repeats the wide result.
  const struct {
    const char* name;
    json objects;
    const char* path;
    glm::ivec2 screen;
    glm::vec3 world;
    glm::vec3 pixels;
  } cases[] = {
      {"wide screen", json::array({CameraNode({0, 0, -10}, {0, 0, 0})}), "Cam", {1000, 500}, {10, 5, 0}, {750, 375, 10}},
      {"tall screen", json::array({CameraNode({0, 0, -10}, {0, 0, 0})}), "Cam", {500, 1000}, {2.5f, 5, 0}, {375, 750, 10}},
      {"under a moved parent",
       json::array({{{"name", "Rig"}, {"position", {5, 0, 0}}, {"children", json::array({CameraNode({-5, 0, -10}, {0, 0, 0})})}}}),
       "Rig/Cam", {1000, 500}, {10, 5, 0}, {750, 375, 10}},
      // Turned to look along +x, its right hand points along -z.
      {"turned", json::array({CameraNode({0, 0, 0}, {0, 90, 0})}), "Cam", {1000, 500}, {10, 5, -5}, {625, 375, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Wide and tall use the same camera node, so only the screen size can account for their
    // different pixels.
    Screen::SetSize(c.screen.x, c.screen.y);
    const Camera& camera = LoadCamera(c.objects, c.path);
    EXPECT_FLOAT_EQ(camera.Aspect(), float(c.screen.x) / float(c.screen.y));
    ExpectNear(camera.WorldToScreenPoint(c.world), c.pixels, "world to screen");
    ExpectNear(camera.ScreenToWorldPoint(c.pixels), c.world, "screen to world");
  }
}

TEST_F(CameraTest, CastsRaysFromTheNearPlaneAndUnprojectsAtAnyDepth) {
  Screen::SetSize(1000, 500);
  const Camera& camera = LoadCamera(json::array({CameraNode({0, 0, -10}, {0, 0, 0})}), "Cam");
  const Ray centre = camera.ScreenPointToRay({500, 250});
  // The default near distance of 0.3 puts the origin at -10 + 0.3 = -9.7.
  ExpectNear(centre.origin, {0, 0, -9.7f}, "ray origin");
  ExpectNear(centre.direction, {0, 0, 1}, "ray direction");
  const Ray corner = camera.ScreenPointToRay({0, 0});
  // With an aspect of 2 the view reaches 2 sideways and 1 down for each unit ahead.
  ExpectNear(corner.direction, glm::normalize(glm::vec3(-2, -1, 1)), "corner ray");
  // At depth 20 the half extents are 40 and 20, and z is -10 + 20 = 10.
  ExpectNear(camera.ScreenToWorldPoint({0, 0, 20}), {-40, -20, 10}, "lower-left corner 20 m ahead");
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
  const json camera = json::array({{{"type", "Camera"}}});
  // Side comes first in the scene, so picking Main at the start can only be due to its tag.
  const json sideNode = {{"name", "Side"}, {"components", camera}};
  const json mainNode = {{"name", "Main"}, {"tag", "MainCamera"}, {"components", camera}};
  ASSERT_TRUE(world.Load({{"objects", json::array({sideNode, mainNode})}}));
  Object* side = world.Find("Side");
  Object* main = world.Find("Main");
  EXPECT_EQ(Camera::Main(), main->GetComponent<Camera>());
  main->SetActive(false);
  EXPECT_EQ(Camera::Main(), side->GetComponent<Camera>()) << "an inactive main camera is passed over";
  // Main is made active again first, so that the disabled component is the only reason left to
  // pass it over.
  main->SetActive(true);
  main->GetComponent<Camera>()->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), side->GetComponent<Camera>()) << "so is a disabled one";
  // Main's camera is still disabled, so destroying Side leaves no camera to choose and the result
  // is null.
  Destroy(side);
  world.Frames(1);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace platform
