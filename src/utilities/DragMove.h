#pragma once
// Reports each frame's drag of the pointer as a fraction of the screen's size, for drags that start off the screen
// layer's controls. Idle until made controllable.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "utilities/ValueChange.h"

namespace TeskUtilities {

class DragMove : public platform::Component {
  PLATFORM_TYPE(DragMove)
 public:
  static void Describe(platform::TypeBuilder<DragMove>& t);

  void Update() override;

  // On makes the widget report drags; off ends a drag under way and reports nothing more.
  void ChangeControlableState(bool on);
  void MakeControlable() { ChangeControlableState(true); }
  void MakeUncontrolable() { ChangeControlableState(false); }

  /// Factor on the reported drag; 1 reports screen fractions.
  float sensitivity = 1.0f;
  ValueChange OnValueChange;
  bool isControlable = false;
  bool active = false;
  glm::vec2 lastPointerPos{0.0f};  // pixels
  glm::vec2 screenSize{0.0f};      // pixels, kept up with the screen
};

}  // namespace TeskUtilities
