#pragma once
// A box collider of `size` (object units) around `center`.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
  PLATFORM_TYPE(BoxCollider)
 public:
  static void Describe(TypeBuilder<BoxCollider>& t);

  ShapeDesc ScaledShape(glm::vec3 scale) const override;
  std::string Problem() const override;

  glm::vec3 size{1.0f};
};

}  // namespace platform
