/*
 * Follows one GoTo request through its stages: the icon hides, waits out the delay, appears at the
 * start point, pauses briefly, then glides linearly and hides shortly before it arrives. Open must
 * run first in each test, since it loads the scene and fills the pointers the tests use. Further
 * tests cover a missing start point, a glide of zero length, a request that interrupts another,
 * and a canvas set at a depth.
 */
#include "casualkit/PointToPointMotion.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElement.h"
#include "support/TestWorld.h"

namespace {

using TeskCasualGameKit::PointToPointMotion;
using nlohmann::json;

// An icon and a start point on a canvas; in camera mode the canvas stands 5 m in front of a camera at z = -10.
json Scene(const std::string& renderMode) {
  // The render mode is spliced between two raw strings, so it must be plain text that needs no
  // JSON escaping.
  return json::parse(R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "renderMode": ")" + renderMode + R"(", "planeDistance": 5}],
     "children": [
      {"name": "From", "components": [{"type": "RectTransform", "anchoredPosition": [-300, -500]}]},
      {"name": "Icon", "components": [
        {"type": "RectTransform", "sizeDelta": [60, 60]}, {"type": "Image", "sprite": "Star"},
        {"type": "UIElement", "startVisible": false, "showDuration": 0.1, "hideDuration": 0.05},
        {"type": "PointToPointMotion", "myUIE": "Canvas/Icon"}]}]}]})");
}

class PointToPointMotionTest : public ::testing::Test {
 protected:
  void Open(const std::string& renderMode = "ScreenOverlay") {
    ASSERT_TRUE(world.Load(Scene(renderMode)));
    world.Frames(1);
    motion = &world.Get<PointToPointMotion>("Canvas/Icon");
    element = &world.Get<platform::UIElement>("Canvas/Icon");
    from = &world.Find("Canvas/From")->GetTransform();
  }
  glm::vec3 At() const { return motion->GetTransform().Position(); }
  // Frames until game time has passed `seconds` since `start`.
  void Until(float start, float seconds) {
    while (platform::Time::time < start + seconds - 1e-4f) world.Frames(1);
  }

  testing_support::TestWorld world;
  PointToPointMotion* motion = nullptr;
  platform::UIElement* element = nullptr;
  platform::Transform* from = nullptr;
};

TEST_F(PointToPointMotionTest, ShowsAtTheStartGlidesInAStraightLineAndHidesBeforeArriving) {
  Open();
  const glm::vec2 end(900.0f, 1700.0f);
  // Shown first, so that being hidden after GoTo is the request's doing and not the scene's
  // starting state.
  element->Show(false);
  const float called = platform::Time::time;
  motion->GoTo(from, end, 0.1f, 1.0f);
  EXPECT_FALSE(element->IsVisible()) << "hidden while it waits";
  Until(called, 0.1f);
  world.Frames(1);
  const glm::vec3 start = from->Position();
  EXPECT_EQ(At(), start);
  EXPECT_TRUE(element->IsVisible());
  Until(called, 0.3f);
  world.Frames(1);
  // The frame just run is taken as the first of the glide, so the glide began one frame time
  // earlier.
  const float glideStart = platform::Time::time - platform::Time::deltaTime;
  Until(glideStart, 0.5f);
  // Taken from the measured time, since frames need not land exactly on half a second.
  const float t = (platform::Time::time - glideStart) / 1.0f;
  EXPECT_NEAR(glm::distance(At(), glm::mix(start, glm::vec3(end, 0.0f), t)), 0.0f, 20.0f) << "linear, no easing";
  EXPECT_TRUE(element->IsVisible());
  // The hide starts at 0.9 s and lasts 0.05 s. At 0.93 s it is still running, yet the element
  // already counts as not visible.
  Until(glideStart, 0.93f);
  EXPECT_FALSE(element->IsVisible()) << "the hide begins at 90 % of the glide";
  EXPECT_LT(At().x, end.x) << "still moving";
  Until(glideStart, 1.1f);
  EXPECT_NEAR(glm::distance(glm::vec2(At()), end), 0.0f, 0.01f);
}

TEST_F(PointToPointMotionTest, WithoutAStartPointTheGlideBeginsAtTheOrigin) {
  Open();
  motion->GoTo(nullptr, {500.0f, 500.0f}, 0.0f, 1.0f);
  // Two frames are too few for the pause after appearing to end, so the icon still stands at its
  // start.
  world.Frames(2);
  EXPECT_EQ(At(), glm::vec3(0.0f));
}

TEST_F(PointToPointMotionTest, AGlideOfNoTimeHidesAtOnceWithoutMoving) {
  Open();
  motion->GoTo(from, {900.0f, 1700.0f}, 0.0f, 0.0f);
  world.Frames(2);
  EXPECT_TRUE(element->IsVisible());
  world.Frames(12);
  EXPECT_FALSE(element->IsVisible());
  EXPECT_EQ(At(), from->Position());
}

TEST_F(PointToPointMotionTest, ASecondRequestHidesAgainAndStartsOverFromItsOwnStart) {
  Open();
  motion->GoTo(from, {900.0f, 1700.0f}, 0.0f, 1.0f);
  // 30 frames are 0.5 s, enough to pass the pause and be somewhere along the one-second glide.
  world.Frames(30);
  const glm::vec3 midway = At();
  motion->GoTo(nullptr, {100.0f, 100.0f}, 0.5f, 1.0f);
  EXPECT_FALSE(element->IsVisible());
  // The new delay of 0.5 s lasts 30 frames: after 20 the icon has not moved, and after 32 it has
  // jumped to the new start.
  world.Frames(20);
  EXPECT_EQ(At(), midway) << "it stays where it was stopped through the new delay";
  world.Frames(12);
  EXPECT_EQ(At(), glm::vec3(0.0f));
}

// On a canvas set back from the camera the icon stays in the canvas's plane all the way.
TEST_F(PointToPointMotionTest, TheGlideKeepsTheCanvasPlanesDepth) {
  Open("ScreenCamera");
  // Refreshed so that the canvas is placed before its depth is read: camera at z = -10 plus a
  // plane distance of 5 gives -5.
  world.Get<platform::Canvas>("Canvas").Refresh();
  const float plane = world.Find("Canvas")->GetTransform().Position().z;
  ASSERT_NEAR(plane, -5.0f, 1e-4f);
  motion->GoTo(from, {1.0f, 2.0f}, 0.0f, 0.5f);
  // 50 frames, about 0.83 s, cover the pause and the whole half-second glide, so the depth is
  // checked at every stage.
  for (int frame = 0; frame < 50; ++frame) {
    world.Frames(1);
    EXPECT_NEAR(At().z, plane, 1e-4f) << "frame " << frame;
  }
  EXPECT_NEAR(glm::distance(glm::vec2(At()), glm::vec2(1.0f, 2.0f)), 0.0f, 1e-3f);
}

}  // namespace
