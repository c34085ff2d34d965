#include "platform/ui/Graphic.h"

#include "platform/render/ColorVector.h"
#include "platform/ui/RectTransform.h"

namespace platform {

PLATFORM_REGISTER(Graphic)

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
  // A graphic always has a rectangle to draw in; data may leave the default one out.
  if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::GetRectTransform() const { return *GetComponent<RectTransform>(); }

glm::vec4 Graphic::DrawColour(float alpha) const {
  glm::vec4 colour = ColorVector::Rgba(color);
  colour.a *= alpha;
  return colour;
}

}  // namespace platform
