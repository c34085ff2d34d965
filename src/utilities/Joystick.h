#pragma once
// A floating joystick: shown where the finger goes down (not on a screen control), it reports each frame the stick's
// offset from there as a value of length at most 1, and hides when the finger lifts.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "utilities/ValueChange.h"

namespace TeskUtilities {

class Joystick : public platform::Component {
  PLATFORM_TYPE(Joystick)
 public:
  static void Describe(platform::TypeBuilder<Joystick>& t);

  void Start() override;
  void Update() override;
  // A joystick switched off mid-press leaves no base on screen.
  void OnDisable() override;

  bool IsActive() const { return active; }

  /// The base's diameter as a fraction of the screen's width; usually 0.1 to 0.3.
  float sizeToScreenWidth = 0.1f;
  /// The base, on a screen-overlay canvas; shown only while the finger is down. Not the joystick's own object.
  platform::Ref<platform::RectTransform> joystickRT;
  platform::Ref<platform::RectTransform> stickRT;
  bool active = false;
  float joystickSize = 0.0f;      // canvas units
  float halfJoystickSize = 0.0f;  // canvas units
  float scaleFactor = 1.0f;       // canvas units to pixels
  glm::vec2 joystickStartPos{0.0f};  // pixels
  platform::Ref<platform::Canvas> rootCanvas;
  float stickMaxDistance = 0.0f;  // pixels
  ValueChange OnValueChange;

 private:
  // Again whenever the screen's width or the canvas's scale changes.
  void FitToScreen();
  void Show(glm::vec2 at);
  void Hide();
  static void PlaceAt(platform::RectTransform& rect, glm::vec2 pixels);

  int lastScreenWidth = -1;
};

}  // namespace TeskUtilities
