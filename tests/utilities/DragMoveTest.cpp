/*
 * Plays scripted pointer events into the world, one per frame, and collects the values DragMove
 * reports. A value is the pointer's move in that frame divided by the screen size. The scene has
 * one control near the screen's origin, so one test can press on it while the others press on open
 * screen.
 */
#include "utilities/DragMove.h"

#include <gtest/gtest.h>

#include <vector>

#include "KitWorld.h"

namespace kit_tests {
namespace {

using TeskUtilities::DragMove;

constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Control", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100],
       "sizeDelta": [200, 200]},
      {"type": "Image"}]}]},
  {"name": "Widgets", "components": [{"type": "DragMove"}]}]})";

class DragMoveTest : public KitWorld {
 protected:
  void SetUp() override {
    KitWorld::SetUp();
    ASSERT_TRUE(Load(nlohmann::json::parse(kScene)));
    drag = &Get<DragMove>("Widgets");
    drag->OnValueChange.Add([this](glm::vec3 value) { values.push_back(value); });
    world.Frames(1);
  }
  // Takes two frames and leaves the pointer down, so a test can drag on or release.
  void Drag(glm::vec2 from, glm::vec2 to) {
    Pointer(Kind::PointerDown, from);
    Pointer(Kind::PointerMove, to);
  }

  DragMove* drag = nullptr;
  std::vector<glm::vec3> values;
};

TEST_F(DragMoveTest, ReportsEachFramesDragAsAScreenFractionOnceControllable) {
  Drag({500.0f, 900.0f}, {608.0f, 900.0f});
  EXPECT_TRUE(values.empty()) << "not controllable yet";

  Pointer(Kind::PointerUp, {608.0f, 900.0f});
  drag->ChangeControlableState(true);
  EXPECT_EQ(drag->screenSize, glm::vec2(1080.0f, 1920.0f));
  Pointer(Kind::PointerDown, {500.0f, 900.0f});
  EXPECT_TRUE(values.empty()) << "nothing in the frame a drag starts";
  Pointer(Kind::PointerMove, {608.0f, 1092.0f});
  ASSERT_EQ(values.size(), 1u);
  // 108 of 1080 pixels across and 192 of 1920 up both make 0.1.
  EXPECT_NEAR(values[0].x, 0.1f, 1e-6f);
  EXPECT_NEAR(values[0].y, 0.1f, 1e-6f);
  Pointer(Kind::PointerUp, {716.0f, 1092.0f});
  ASSERT_EQ(values.size(), 2u) << "the release frame's drag is reported";
  EXPECT_NEAR(values[1].x, 0.1f, 1e-6f);
  EXPECT_FALSE(drag->active);
}

TEST_F(DragMoveTest, APressOnAScreenControlStartsNoDrag) {
  drag->ChangeControlableState(true);
  Drag({150.0f, 150.0f}, {600.0f, 900.0f});
  // The place of the press decides, so moving off the control afterwards must not start a drag.
  Pointer(Kind::PointerMove, {700.0f, 900.0f});
  EXPECT_TRUE(values.empty());
}

TEST_F(DragMoveTest, SwitchedOffItEndsTheDragAndReportsNothingMore) {
  drag->ChangeControlableState(true);
  Drag({500.0f, 900.0f}, {520.0f, 900.0f});
  ASSERT_EQ(values.size(), 1u);
  drag->ChangeControlableState(false);
  // The pointer is still down here, so a drag that had survived the switch would report this move.
  Pointer(Kind::PointerMove, {600.0f, 900.0f});
  Drag({500.0f, 900.0f}, {520.0f, 900.0f});
  EXPECT_EQ(values.size(), 1u);
  EXPECT_FALSE(drag->active);
}

TEST_F(DragMoveTest, AResizedScreenDragsByFractionsOfItsNewSize) {
  drag->ChangeControlableState(true);
  // The size changes after control was switched on, so the fractions must follow the current size:
  // 192 / 1920 and 108 / 1080 are both 0.1. With the old width x would be about 0.178.
  platform::Screen::SetSize(1920, 1080);
  Drag({500.0f, 500.0f}, {692.0f, 608.0f});
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0].x, 0.1f, 1e-6f);
  EXPECT_NEAR(values[0].y, 0.1f, 1e-6f);
}

}  // namespace
}  // namespace kit_tests
