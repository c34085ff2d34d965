/*
 * Canvases described in JSON are laid out and drawn into a recording device, and the tests compare
 * the quads' colours, order and rectangles with values worked out by hand. Some tests run the
 * render system and step frames; the camera test lays out and draws directly, since it compares
 * screen and world positions. The numbers rest on a screen of 1080 x 1920, whose centre is (540,
 * 960).
 */
#include <gtest/gtest.h>

#include "UITest.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/HeapCounter.h"

using namespace platform;
using ui_tests::UITest;

namespace {

using Canvases = UITest;

// The colour is JSON text such as [1, 0, 0] and is pasted in as it stands, like the name, so
// neither may contain anything that breaks the JSON.
std::string CanvasNode(const std::string& name, int order, const std::string& colour) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "sortingOrder": )" + std::to_string(order) +
         R"(}], "children": [{"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image", "color": )" +
         colour + "}]}]}";
}

}  // namespace

TEST_F(Canvases, RenderSystemDrawsCanvasesBySortingOrder) {
  world.Run({.only = {app::StandardSystem::Render}, .renderDevice = &device});
  // Popup comes first in the scene but has the higher order, so drawing in scene order would fail
  // the colour checks.
  ASSERT_TRUE(world.Load(nlohmann::json::parse(R"({"objects": [)" + CanvasNode("Popup", 2, "[1, 0, 0]") + ", " +
                                               CanvasNode("Hud", 1, "[0, 1, 0]") + "]}")));
  world.Frames(1);
  ASSERT_EQ(device.quads.size(), 2u);
  EXPECT_EQ(device.quads[0].colour, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(device.quads[1].colour, glm::vec4(1, 0, 0, 1));

  world.Find("Popup")->SetActive(false);
  // The device is not cleared by hand here, so one quad is expected because the frame starts a new
  // list.
  world.Frames(1);
  EXPECT_EQ(device.quads.size(), 1u);
}

TEST_F(Canvases, CameraCanvasStandsInFrontOfItsCameraAndMapsLikeTheScreen) {
  ASSERT_TRUE(world.Load(nlohmann::json::parse(R"({"objects": [
      {"name": "Cam", "position": [2, 3, -10], "rotation": [0, 20, 0], "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "renderMode": 1, "worldCamera": "Cam",
                                         "planeDistance": 5}],
       "children": [{"name": "Hand", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]},
                                                    {"type": "Image", "sprite": "Hand"}]}]}]})")));
  // The camera is moved and turned by 20 degrees, so a canvas that ignored its camera's pose could
  // not land on the screen's centre.
  const Camera& camera = Get<Camera>("Cam");
  RectTransform& hand = Get<RectTransform>("Canvas/Hand");
  // Laid out like an overlay: the hand starts at the screen's centre.
  EXPECT_NEAR(hand.PivotScreenPosition().x, 540.0f, 0.01f);
  const glm::vec3 centre = camera.WorldToScreenPoint(hand.PivotWorldPosition());
  EXPECT_NEAR(centre.x, 540.0f, 0.05f);
  EXPECT_NEAR(centre.y, 960.0f, 0.05f);
  // The depth equals the canvas's planeDistance.
  EXPECT_NEAR(centre.z, 5.0f, 1e-3f);

  // A marker following the pointer is moved to the pointer's world point on the canvas plane.
  hand.GetTransform().SetPosition(camera.ScreenToWorldPoint({200.0f, 1500.0f, 5.0f}));
  const glm::vec2 pivot = hand.PivotScreenPosition();
  EXPECT_NEAR(pivot.x, 200.0f, 0.05f);
  EXPECT_NEAR(pivot.y, 1500.0f, 0.05f);
  Draw();
  ASSERT_EQ(device.quads.size(), 1u);
  // The hand is 80 wide and centred on its pivot, so its left edge is 200 - 40 = 160.
  EXPECT_NEAR(device.quads[0].rect.x, 160.0f, 0.05f);
  EXPECT_NEAR(device.quads[0].rect.width, 80.0f, 0.05f);
}

// The walk hands each rectangle its parent's size; a size changed after a frame reaches the children on the next.
TEST_F(Canvases, DrawnRectanglesFollowAParentResizedAfterAFrame) {
  world.Run({.only = {app::StandardSystem::Render}, .renderDevice = &device});
  // Panel has no image and gives no quad, so Fill is quad 0 and Corner quad 1. Panel's lower-left
  // corner is (540 - 200, 960 - 100) = (340, 860). Fill stretches over it less 20 each way, giving
  // 380 x 180 from that corner. Corner is centred on Fill's upper right (720, 1040) and so starts
  // at (715, 1035).
  ASSERT_TRUE(LoadCanvas(R"({"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}],
      "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "pivot": [0, 0], "sizeDelta": [-20, -20]}, {"type": "Image"}],
          "children": [{"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
              "anchorMax": [1, 1], "sizeDelta": [10, 10]}, {"type": "Image"}]}]}]})"));
  const auto drawn = [&](int index) {
    const ScreenRect rect = device.quads.at(index).rect;
    return glm::vec4(rect.x, rect.y, rect.width, rect.height);
  };
  world.Frames(1);
  ASSERT_EQ(device.quads.size(), 2u);
  EXPECT_EQ(drawn(0), glm::vec4(340, 860, 380, 180));
  EXPECT_EQ(drawn(1), glm::vec4(715, 1035, 10, 10));

  // Only the top of the chain changes. Panel now starts at (240, 760) and Fill becomes 580 x 380,
  // so Corner, two levels down, moves to (815, 1135).
  Get<RectTransform>("Canvas/Panel").SetSizeDelta({600, 400});
  device.Clear();
  world.Frames(1);
  ASSERT_EQ(device.quads.size(), 2u);
  EXPECT_EQ(drawn(0), glm::vec4(240, 760, 580, 380));
  EXPECT_EQ(drawn(1), glm::vec4(815, 1135, 10, 10));
}

// Anything made or destroyed anywhere (a coin flying to the bar, a rocket's trail) makes the canvas gather its tree
// again; doing so reuses the list's memory.
TEST_F(Canvases, GatheringTheTreeAgainAfterAnObjectCameOrWentAllocatesNothing) {
  if (!testing_support::HeapCounter::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  world.Run({.only = {app::StandardSystem::Render}, .renderDevice = &device});
  ASSERT_TRUE(LoadCanvas(R"({"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image"}],
      "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                   {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})"));
  // The lists grow to their working size in these frames, before anything is counted.
  world.Frames(2);
  const size_t drawn = device.quads.size();
  // Repeating the round catches memory that is reused once but grows with each object that comes
  // or goes.
  for (int round = 0; round < 3; ++round) {
    Object* coin = Engine::Instance().Instantiate(*world.Find("Canvas/Panel/Icon"), nullptr, nullptr, nullptr);
    ASSERT_NE(coin, nullptr);
    device.Clear();
    // Read after the copy is made and the device cleared, so that their own allocations are not
    // charged to the frame.
    long before = testing_support::HeapCounter::Allocations();
    world.Frames(1);
    EXPECT_EQ(testing_support::HeapCounter::Allocations() - before, 0) << "after an object came, round " << round;
    // Destroyed at once, not at the end of a frame, so the measured frame already starts without
    // the object.
    Engine::Instance().DestroyImmediate(*coin);
    device.Clear();
    before = testing_support::HeapCounter::Allocations();
    world.Frames(1);
    EXPECT_EQ(testing_support::HeapCounter::Allocations() - before, 0) << "after an object went, round " << round;
  }
  // Back to the starting count, so no copy left a quad behind.
  EXPECT_EQ(device.quads.size(), drawn);
}
