/*
 * Drives a joystick with scripted pointer events and records every value it reports. A press on
 * free screen space shows the base at the pointer, moves report the offset from there as a
 * fraction of the greatest stick distance, and lifting hides the base again. A press on another
 * control opens nothing. Distances are in screen pixels, so they depend on the canvas scale and
 * change with the screen size.
 */
#include "utilities/Joystick.h"

#include <gtest/gtest.h>

#include <vector>

#include "KitWorld.h"

namespace kit_tests {
namespace {

using TeskUtilities::Joystick;

// On the headless 1080 × 1920 screen a canvas made for 540 × 960 scales by 2; a screen control sits at the
// bottom-left corner.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [540, 960]}], "children": [
    {"name": "Base", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}],
     "children": [{"name": "Stick", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}]},
    {"name": "Control", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [50, 50],
       "sizeDelta": [100, 100]},
      {"type": "Image"}]}]},
  {"name": "Widgets", "components": [
    {"type": "Joystick", "joystickRT": "Canvas/Base", "stickRT": "Canvas/Base/Stick"}]}]})";

class JoystickTest : public KitWorld {
 protected:
  void SetUp() override {
    KitWorld::SetUp();
    ASSERT_TRUE(Load(nlohmann::json::parse(kScene)));
    joystick = &Get<Joystick>("Widgets");
    // Added before the first frame, so no report can be missed. Tests clear the list before the
    // step they measure.
    joystick->OnValueChange.Add([this](glm::vec3 value) { values.push_back(value); });
    // The sizes and the hidden base that the tests look at first are in place only after a frame
    // has run.
    world.Frames(1);
  }
  bool BaseShown() { return world.Find("Canvas/Base")->ActiveSelf(); }

  Joystick* joystick = nullptr;
  std::vector<glm::vec3> values;
};

TEST_F(JoystickTest, TheStickReportsItsOffsetUpToTheRim) {
  EXPECT_FLOAT_EQ(joystick->scaleFactor, 2.0f);
  EXPECT_FLOAT_EQ(joystick->joystickSize, 54.0f);
  EXPECT_FLOAT_EQ(joystick->halfJoystickSize, 27.0f);
  // Half the joystick size times the scale: 27 × 2 = 54 pixels.
  EXPECT_FLOAT_EQ(joystick->stickMaxDistance, 54.0f);
  EXPECT_FALSE(BaseShown());

  const glm::vec2 press(540.0f, 900.0f);
  Pointer(Kind::PointerDown, press);
  EXPECT_TRUE(joystick->IsActive());
  EXPECT_TRUE(BaseShown());
  EXPECT_EQ(glm::vec2(Get<platform::RectTransform>("Canvas/Base").PivotScreenPosition()), press);
  // Each offset is divided by 54 pixels: 27 gives 0.5, while 108 would give 2 and is cut to length
  // 1.
  const std::pair<glm::vec2, glm::vec3> moves[] = {
      {{27.0f, 0.0f}, {0.5f, 0.0f, 0.0f}},
      {{108.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},   // shortened to the rim
      {{0.0f, -54.0f}, {0.0f, -1.0f, 0.0f}},
  };
  for (const auto& [offset, value] : moves) {
    values.clear();
    Pointer(Kind::PointerMove, press + offset);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].x, value.x, 1e-5f);
    EXPECT_NEAR(values[0].y, value.y, 1e-5f);
    EXPECT_EQ(values[0].z, 0.0f);
  }
  // The stick itself follows in screen pixels: after the last move it stands at 900 - 54 = 846.
  EXPECT_NEAR(Get<platform::RectTransform>("Canvas/Base/Stick").PivotScreenPosition().y, press.y - 54.0f, 1e-3f);

  values.clear();
  Pointer(Kind::PointerUp, press);
  EXPECT_TRUE(values.empty()) << "lifting reports nothing";
  EXPECT_FALSE(joystick->IsActive());
  EXPECT_FALSE(BaseShown());
}

TEST_F(JoystickTest, APressOnAScreenControlOpensNoJoystick) {
  // At scale 2 the control covers the pixels from 0 to 200 both ways, so this press hits its
  // middle. The move then leaves it, which shows that the place of the press decides.
  Pointer(Kind::PointerDown, {100.0f, 100.0f});
  Pointer(Kind::PointerMove, {300.0f, 100.0f});
  EXPECT_FALSE(joystick->IsActive());
  EXPECT_FALSE(BaseShown());
  EXPECT_TRUE(values.empty());
}

TEST_F(JoystickTest, SizesFollowTheScreen) {
  platform::Screen::SetSize(2160, 3840);  // the canvas now scales by 4
  world.Frames(1);
  EXPECT_FLOAT_EQ(joystick->scaleFactor, 4.0f);
  // The size is in canvas units and stays the same; only the pixel distance grows, to 27 × 4 =
  // 108.
  EXPECT_FLOAT_EQ(joystick->joystickSize, 54.0f);
  EXPECT_FLOAT_EQ(joystick->stickMaxDistance, 108.0f);
  EXPECT_EQ(Get<platform::RectTransform>("Canvas/Base").sizeDelta, glm::vec2(54.0f));
  Pointer(Kind::PointerDown, {1000.0f, 1000.0f});
  values.clear();
  // 54 pixels are now half of 108. At scale 2 the same move would reach the rim.
  Pointer(Kind::PointerMove, {1054.0f, 1000.0f});
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0].x, 0.5f, 1e-5f);
}

TEST_F(JoystickTest, SwitchedOffMidPressItLeavesNoBaseBehind) {
  Pointer(Kind::PointerDown, {540.0f, 900.0f});
  // No PointerUp follows, so switching off must itself hide the base and end the press.
  joystick->SetEnabled(false);
  EXPECT_FALSE(BaseShown());
  EXPECT_FALSE(joystick->IsActive());
}

}  // namespace
}  // namespace kit_tests
