/*
 * Tests the camera's matrix functions on plain values, without a scene or a Camera component. One
 * table of cameras and point pairs drives both the conversion test and the ray test, so a new row
 * is checked in both directions and as a ray. The conventions it fixes are a view along +z, pixels
 * counted from the bottom-left and a screen z that is the distance along the view.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/CameraMath.h"

namespace platform {
namespace {

struct TestCamera {
  glm::vec3 position;
  glm::quat rotation;
  glm::mat4 projection;
  glm::vec2 viewport;
};

glm::quat Turn(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// 10 m in front of the origin, 90 degrees of view: the screen edges are 10 m off the axis at the origin.
const TestCamera kFront{{0, 0, -10}, {1, 0, 0, 0}, CameraMath::Perspective(90, 1, 0.1f, 100), {100, 100}};
// At the origin, turned to look along +x, so its right is -z; twice as wide as high.
const TestCamera kTurned{{0, 0, 0}, Turn(90, {0, 1, 0}), CameraMath::Perspective(90, 2, 0.1f, 100), {200, 100}};
// Ten up and ten back with a 45 degree pitch aims straight at the origin, sqrt(200) = 14.142 away.
const TestCamera kLookingDown{{0, 10, -10}, Turn(45, {1, 0, 0}), CameraMath::Perspective(60, 1, 0.1f, 100), {100, 100}};
// Half the view height is 5 at any depth, so x = 5 lands on the right edge, pixel 100, even at
// depth 13.
const TestCamera kOrthographic{{0, 0, -10}, {1, 0, 0, 0}, CameraMath::Orthographic(5, 1, 0.1f, 100), {100, 100}};

struct CameraCase {
  const char* name;
  // A reference to one of the cameras above, which live as long as the table does.
  const TestCamera& camera;
  glm::vec3 world;
  glm::vec3 screen;  // hand-computed: pixels from the bottom-left, depth along the view
};

// At 90 degrees the half height seen equals the depth. For "upper right" that is 10, so 5 is half
// way out and gives 50 + 25 = 75. For "turned, right is -z" the aspect of 2 makes the half width
// 20, so 10 gives 100 + 50 = 150.
const CameraCase kCases[] = {
    {"centre", kFront, {0, 0, 0}, {50, 50, 10}},
    {"upper right", kFront, {5, 5, 0}, {75, 75, 10}},
    {"left edge", kFront, {-10, 0, 0}, {0, 50, 10}},
    {"near top edge", kFront, {0, 2, -8}, {50, 100, 2}},
    {"turned, ahead", kTurned, {10, 0, 0}, {100, 50, 10}},
    {"turned, right is -z", kTurned, {10, 0, -10}, {150, 50, 10}},
    {"turned, up", kTurned, {4, 2, 0}, {100, 75, 4}},
    {"looking down 45", kLookingDown, {0, 0, 0}, {50, 50, 14.1421356f}},
    {"orthographic", kOrthographic, {5, 0, 3}, {100, 50, 13}},
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* name) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << name;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << name;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << name;
}

TEST(CameraMath, ConvertsBetweenWorldAndScreenBothWays) {
  for (const CameraCase& c : kCases) {
    const TestCamera& camera = c.camera;
    const glm::mat4 view = CameraMath::View(camera.position, camera.rotation);
    ExpectNear(CameraMath::WorldToScreenPoint(view, camera.projection, camera.viewport, c.world), c.screen, 1e-3f,
               c.name);
    // The screen point carries its depth in z; without it a pixel would name a whole ray and not
    // one point.
    ExpectNear(CameraMath::ScreenToWorldPoint(view, camera.projection, camera.viewport, c.screen), c.world, 1e-3f,
               c.name);
  }
}

TEST(CameraMath, ScreenRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
  for (const CameraCase& c : kCases) {
    const TestCamera& camera = c.camera;
    const glm::mat4 view = CameraMath::View(camera.position, camera.rotation);
    const Ray ray = CameraMath::ScreenPointToRay(view, camera.projection, camera.viewport, glm::vec2(c.screen));
    const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
    // Measured along the view, not as a straight distance: for the corner ray below the origin is
    // 0.1 ahead but about 0.17 away from the camera.
    EXPECT_NEAR(glm::dot(ray.origin - camera.position, forward), 0.1f, 1e-4f) << c.name;
    const glm::vec3 toPoint = c.world - ray.origin;
    // With a direction of unit length, the cross product's length is the distance of the point
    // from the ray's line. The line also runs backwards, so the dot product then makes sure that
    // the point lies ahead.
    EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.0f, 1e-3f) << c.name;
    EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f) << c.name;
  }
  const Ray corner = CameraMath::ScreenPointToRay(CameraMath::View(kFront.position, kFront.rotation), kFront.projection,
                                                  kFront.viewport, {100, 100});
  ExpectNear(corner.direction, glm::normalize(glm::vec3(1, 1, 1)), 1e-5f, "corner ray");
  ExpectNear(corner.origin, {0.1f, 0.1f, -9.9f}, 1e-5f, "corner ray");
}

TEST(CameraMath, PerspectiveMapsNearAndFarToTheClipRange) {
  const glm::mat4 projection = CameraMath::Perspective(90, 2, 1, 3);
  // The vertical scale is 1 / tan(45 degrees) = 1, and the horizontal one is that divided by the
  // aspect of 2.
  EXPECT_FLOAT_EQ(projection[0][0], 0.5f);
  EXPECT_FLOAT_EQ(projection[1][1], 1.0f);
  // Points in front of the camera have positive z here, and after the division by w the depth runs
  // from -1 at the near plane to 1 at the far plane.
  const glm::vec4 nearPoint = projection * glm::vec4(0, 0, 1, 1);
  const glm::vec4 farPoint = projection * glm::vec4(0, 0, 3, 1);
  EXPECT_FLOAT_EQ(nearPoint.z / nearPoint.w, -1.0f);
  EXPECT_FLOAT_EQ(farPoint.z / farPoint.w, 1.0f);
}

}  // namespace
}  // namespace platform
