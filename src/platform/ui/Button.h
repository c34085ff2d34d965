#pragma once
// A pressable screen control: shrinks while held and runs its bound operations on a click.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/ActionList.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/UIModifier.h"

namespace platform {

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public UIModifier {
  PLATFORM_TYPE(Button)
 public:
  static void Describe(TypeBuilder<Button>& t);

  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  void Modify(UIPresentation& presentation) const override;

  bool IsPressed() const { return curPressed; }

  ActionList onClick;
  bool interactable = true;
  float pressedScale = 0.92f;
  float pressDuration = 0.08f;  // seconds of real time to shrink or grow back
  std::string clickSound;       // clip name, played through UISound
  Event<> OnClick;

 private:
  bool curPressed = false;
  float curPressAmount = 0.0f;  // 0 at rest, 1 fully pressed
};

}  // namespace platform
