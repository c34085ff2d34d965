/*
 * Runs an on-screen stick that appears where the pointer is pressed off the UI, follows it while
 * held and hides on release. Start finds the root canvas and sizes the stick, and Update sizes it
 * again when the screen width or canvas scale changes, before it handles the pointer. Positions
 * and the travel limit are in screen pixels, while joystickSize is in canvas units; scaleFactor
 * links the two.
 */
#include "utilities/Joystick.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "utilities/TeskHelper.h"

namespace TeskUtilities {

PLATFORM_REGISTER(Joystick)

namespace {
// The canvas at the top of the element's parents.
platform::Canvas* RootCanvasOf(const platform::RectTransform& rect) {
  // Each canvas met on the way up replaces the last, so the outermost one remains, or null when
  // there is none.
  platform::Canvas* root = nullptr;
  for (const platform::Object* object = &rect.GetObject(); object; object = object->Parent()) {
    if (auto* canvas = object->GetComponent<platform::Canvas>()) root = canvas;
  }
  return root;
}
}  // namespace

void Joystick::Describe(platform::TypeBuilder<Joystick>& t) {
  t.Field("sizeToScreenWidth", &Joystick::sizeToScreenWidth, {0.01, 1})
      .Field("joystickRT", &Joystick::joystickRT)
      .Field("stickRT", &Joystick::stickRT)
      .NamedEvent("OnValueChange", &Joystick::OnValueChange);
}

void Joystick::Start() {
  if (!joystickRT) {
    platform::Log::Error("Joystick on '" + GetObject().Name() + "' has no joystickRT; it stays idle");
    return;
  }
  rootCanvas = RootCanvasOf(*joystickRT);
  FitToScreen();
  Hide();
}

void Joystick::FitToScreen() {
  scaleFactor = rootCanvas ? rootCanvas->ScaleFactor() : 1.0f;
  const float screenWidth = static_cast<float>(platform::Screen::width);
  // SetSizeDelta takes canvas units. With sizeToScreenWidth 0.25, a 1920-pixel screen and scale 2,
  // this is 240 units, or 480 pixels, and stickMaxDistance is 240 pixels.
  joystickSize = sizeToScreenWidth * (screenWidth / scaleFactor);
  halfJoystickSize = joystickSize * 0.5f;
  joystickRT->SetSizeDelta(glm::vec2(joystickSize));
  stickMaxDistance = sizeToScreenWidth * screenWidth * 0.5f;
  lastScreenWidth = platform::Screen::width;
}

void Joystick::Update() {
  if (!joystickRT) return;
  if (platform::Screen::width != lastScreenWidth || (rootCanvas && rootCanvas->ScaleFactor() != scaleFactor)) {
    FitToScreen();
  }
  const glm::vec2 pointer = platform::Input::PointerPosition();
  if (platform::Input::GetPointerDown() && !TeskHelper::IsPointerOverUI()) Show(pointer);
  if (!active) return;
  // A press and release within the same frame shows and hides the stick without reporting a value.
  if (platform::Input::GetPointerUp()) {
    Hide();
    return;
  }
  glm::vec2 offset = pointer - joystickStartPos;
  const float length = glm::length(offset);
  // Shortens the offset to the rim but keeps its direction.
  if (length > stickMaxDistance) offset *= stickMaxDistance / length;
  if (stickRT) PlaceAt(*stickRT, joystickStartPos + offset);
  // Written as a negated comparison so that a NaN size is turned away along with zero.
  if (OnValueChange.Count() == 0 || !(halfJoystickSize > 0.0f)) return;
  // Pixels become canvas units, then a fraction of the half size: at the rim in the example above,
  // 240 / 2 / 120 = 1.
  const glm::vec2 value = offset / scaleFactor / halfJoystickSize;
  OnValueChange.Invoke({value, 0.0f});
}

void Joystick::OnDisable() {
  // Drops a hold under way, so the stick needs a new press afterwards.
  if (joystickRT) Hide();
}

void Joystick::Show(glm::vec2 at) {
  joystickStartPos = at;
  PlaceAt(*joystickRT, at);
  if (stickRT) PlaceAt(*stickRT, at);
  active = true;
  joystickRT->GetObject().SetActive(true);
}

void Joystick::Hide() {
  active = false;
  joystickRT->GetObject().SetActive(false);
}

// Under a screen-overlay canvas world units are pixels.
void Joystick::PlaceAt(platform::RectTransform& rect, glm::vec2 pixels) {
  platform::Transform& transform = rect.GetTransform();
  // Only x and y move; the element keeps its depth.
  transform.SetPosition({pixels, transform.Position().z});
}

}  // namespace TeskUtilities
