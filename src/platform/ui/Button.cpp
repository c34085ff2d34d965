/*
 * Eases a press amount between 0 and 1 and turns it into a scale, while clicks play a sound and
 * run the bound actions. Pointer down and up only set a flag, Update moves the amount towards it,
 * and Modify applies the result.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/UISound.h"

namespace platform {

PLATFORM_REGISTER(Button)

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("onClick", &Button::onClick)
      .Field("interactable", &Button::interactable)
      .Field("pressedScale", &Button::pressedScale, {0, 10})
      .Field("pressDuration", &Button::pressDuration, {0, 10})
      .Field("clickSound", &Button::clickSound)
      .NamedEvent("OnClick", &Button::OnClick);
}

void Button::Update() {
  // Real time: menus are pressed while the game is paused.
  const float target = curPressed ? 1.0f : 0.0f;
  // With 0.08 s and a frame of 0.016 s the step is 0.2, so a full press takes five frames. A
  // duration of zero jumps there in one.
  const float step = pressDuration > 0.0f ? Time::unscaledDeltaTime / pressDuration : 1.0f;
  curPressAmount = curPressAmount < target ? std::min(target, curPressAmount + step)
                                           : std::max(target, curPressAmount - step);
}

void Button::OnDisable() {
  curPressed = false;
  // Without this, a button disabled while held would come back still shrunken.
  curPressAmount = 0.0f;
}

void Button::OnPointerDown(const PointerEventData&) { curPressed = interactable; }

void Button::OnPointerUp(const PointerEventData&) { curPressed = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (!interactable) return;
  UISound::Play(clickSound);
  onClick.Invoke();
  OnClick.Invoke();
}

void Button::Modify(UIPresentation& presentation) const {
  presentation.scale *= 1.0f + (pressedScale - 1.0f) * curPressAmount;
}

}  // namespace platform
