/*
 * Checks that a joystick, a drag widget and the 3D hover system allocate no memory in their
 * updates once a drag is under way. The scene is loaded, listeners are added and the pointer is
 * pressed and moved first; only then is the allocation count read. The widgets are then updated by
 * hand for 120 frames and the count is compared.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "KitWorld.h"
#include "utilities/DragMove.h"
#include "utilities/Joystick.h"
#include "utilities/TeskPointerEventSystem3D.h"

namespace kit_tests {
namespace {

// The touch widgets held in a drag over a screen layer and the hover notices over scene objects, listeners and all.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Near", "components": [{"type": "BoxCollider"}]},
  {"name": "Far", "position": [0, 0, 3], "components": [{"type": "BoxCollider"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [200, -200]},
      {"type": "Image"}]},
    {"name": "Base", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}],
     "children": [{"name": "Stick", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}]}]},
  {"name": "Widgets", "components": [
    {"type": "Joystick", "joystickRT": "Canvas/Base", "stickRT": "Canvas/Base/Stick"},
    {"type": "DragMove"},
    {"type": "TeskPointerEventSystem3D"}]}]})";

using SteadyFrames = KitWorld;

TEST_F(SteadyFrames, TheWidgetsAllocateNothingAFrame) {
  if (!CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  ASSERT_TRUE(Load(nlohmann::json::parse(kScene)));
  auto& joystick = Get<TeskUtilities::Joystick>("Widgets");
  auto& drag = Get<TeskUtilities::DragMove>("Widgets");
  auto& pointer3D = Get<TeskUtilities::TeskPointerEventSystem3D>("Widgets");
  glm::vec3 last(0.0f);
  // Listeners are added before the count starts, so storing them is not charged to the frames;
  // being called during the frames is.
  joystick.OnValueChange.Add([&last](glm::vec3 value) { last = value; });
  drag.OnValueChange.Add([&last](glm::vec3 value) { last += value; });
  drag.ChangeControlableState(true);
  const glm::vec2 centre(540.0f, 960.0f);
  Pointer(Kind::PointerDown, centre);
  Pointer(Kind::PointerMove, centre + glm::vec2(10.0f, 0.0f));

  // The loop writes the pointer position straight into the input state and calls each Update
  // itself, which keeps the rest of a world frame out of the count.
  platform::InputState& input = platform::Input::State();
  const long before = AllocationCount();
  for (int frame = 0; frame < 120; ++frame) {
    // Over the objects, then off them, so hovers come and go.
    input.pointerPosition = centre + glm::vec2(static_cast<float>((frame / 10) % 2) * 300.0f, 0.0f);
    joystick.Update();
    drag.Update();
    pointer3D.Update();
  }
  EXPECT_EQ(AllocationCount() - before, 0);
  // Zero allocations would prove little if the widgets had been idle, so these checks show that
  // the drag was still held and its listeners had been called.
  EXPECT_TRUE(joystick.IsActive());
  EXPECT_TRUE(drag.active);
  EXPECT_NE(last, glm::vec3(0.0f));
}

}  // namespace
}  // namespace kit_tests
