/*
 * Start and the mode buttons go through Apply, which sets all three controls in one call, so
 * choosing one turns the others off.
 */
#include "gallery/KitsModes.h"

PLATFORM_REGISTER(KitsModes)

void KitsModes::Describe(platform::TypeBuilder<KitsModes>& t) {
  t.Field("mode", &KitsModes::mode)
      .Field("joystick", &KitsModes::joystick)
      .Field("drag", &KitsModes::drag)
      .Field("spring", &KitsModes::spring)
      .Field("buttons", &KitsModes::buttons)
      .Field("hints", &KitsModes::hints)
      .Field("hintTXT", &KitsModes::hintTXT)
      .Field("activeColor", &KitsModes::activeColor)
      .Field("idleColor", &KitsModes::idleColor)
      .Method("Move", &KitsModes::Move)
      .Method("Pan", &KitsModes::Pan)
      .Method("Pull", &KitsModes::Pull);
}

void KitsModes::Start() { Apply(mode); }

void KitsModes::Apply(Mode next) {
  mode = next;
  if (joystick) joystick->SetEnabled(mode == Mode::Move);
  if (drag) drag->ChangeControlableState(mode == Mode::Pan);
  if (spring) spring->AllowGrab(mode == Mode::Pull);
  // The mode's number is the index into both lists: Pan lights buttons[1] and shows hints[1].
  const auto index = static_cast<size_t>(mode);
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]) buttons[i]->color = i == index ? activeColor : idleColor;
  }
  // With too few hints, the previous text stays.
  if (hintTXT && index < hints.size()) hintTXT->SetText(hints[index]);
}
