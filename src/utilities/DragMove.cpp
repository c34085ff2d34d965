/*
 * Turns pointer motion into per-frame deltas. A press that is not over the UI starts a drag, and
 * each later frame reports the movement since the previous one. The release frame still reports
 * its movement before the drag ends.
 */
#include "utilities/DragMove.h"

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "utilities/TeskHelper.h"

namespace TeskUtilities {

PLATFORM_REGISTER(DragMove)

namespace {
glm::vec2 CurrentScreenSize() {
  return {static_cast<float>(platform::Screen::width), static_cast<float>(platform::Screen::height)};
}
}  // namespace

void DragMove::Describe(platform::TypeBuilder<DragMove>& t) {
  t.Field("sensitivity", &DragMove::sensitivity, {-1000, 1000})
      .Field("isControlable", &DragMove::isControlable)
      .NamedEvent("OnValueChange", &DragMove::OnValueChange)
      .Method("MakeControlable", &DragMove::MakeControlable)
      .Method("MakeUncontrolable", &DragMove::MakeUncontrolable);
}

void DragMove::ChangeControlableState(bool on) {
  isControlable = on;
  screenSize = CurrentScreenSize();
  if (!on) active = false;
}

void DragMove::Update() {
  if (!isControlable) return;
  // A resized window drags by fractions of its new size.
  screenSize = CurrentScreenSize();
  const glm::vec2 pointer = platform::Input::PointerPosition();
  if (!active) {
    if (platform::Input::GetPointerDown() && !TeskHelper::IsPointerOverUI()) {
      active = true;
      // Starting from the press position keeps the first delta from including movement made before
      // the drag.
      lastPointerPos = pointer;
    }
    return;
  }
  // The floor of 1 pixel prevents a division by zero on an empty screen. Moving 192 pixels across
  // a 1920-pixel width at sensitivity 1 gives 0.1.
  const glm::vec2 delta = (pointer - lastPointerPos) / glm::max(screenSize, glm::vec2(1.0f)) * sensitivity;
  lastPointerPos = pointer;
  if (OnValueChange.Count() > 0) OnValueChange.Invoke({delta, 0.0f});
  if (platform::Input::GetPointerUp()) active = false;
}

}  // namespace TeskUtilities
