#pragma once
// Base of what a canvas draws (images, texts): a colour, and whether the pointer can land on it.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/CanvasDrawList.h"

namespace platform {

class RenderDevice;
class RectTransform;

class Graphic : public Component {
  PLATFORM_TYPE(Graphic)
 public:
  static void Describe(TypeBuilder<Graphic>& t);

  void Awake() override;

  virtual void Draw(RenderDevice& device, const CanvasDrawList::Item& item) = 0;
  RectTransform& GetRectTransform() const;

  Color color = Color::White();
  bool raycastTarget = true;

 protected:
  glm::vec4 DrawColour(float alpha) const;
};

}  // namespace platform
