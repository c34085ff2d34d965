/*
 * Switches an object between its resting look, stored in Awake, and its hover look as the pointer
 * enters and leaves.
 */
#include "gallery/HoverNotice.h"

#include "platform/core/Transform.h"

PLATFORM_REGISTER(HoverNotice)

void HoverNotice::Describe(platform::TypeBuilder<HoverNotice>& t) {
  t.Field("look", &HoverNotice::look)
      .Field("hoverColor", &HoverNotice::hoverColor)
      .Field("label", &HoverNotice::label)
      .Field("hoverText", &HoverNotice::hoverText)
      .Field("hoverScale", &HoverNotice::hoverScale, {0.1, 10});
}

void HoverNotice::Awake() {
  if (look) myNormalColor = look->color;
  myNormalScale = GetTransform().LocalScale();
}

void HoverNotice::OnTeskPointerEnter() {
  hovered = true;
  ++enters;
  if (look) look->color = hoverColor;
  if (label) label->SetText(hoverText);
  // Scaled from the stored size, not the current one, so repeated enters don't add up: 2 becomes
  // 2.3 each time.
  GetTransform().SetLocalScale(myNormalScale * hoverScale);
}

void HoverNotice::OnTeskPointerExit() {
  hovered = false;
  if (look) look->color = myNormalColor;
  if (label) label->SetText("");
  GetTransform().SetLocalScale(myNormalScale);
}
