#pragma once
// A capsule collider along the object's local y: `height` from cap to cap, `radius` of the caps.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
  PLATFORM_TYPE(CapsuleCollider)
 public:
  static void Describe(TypeBuilder<CapsuleCollider>& t);

  ShapeDesc ScaledShape(glm::vec3 scale) const override;
  std::string Problem() const override;

  float radius = 0.5f;
  float height = 2.0f;
};

}  // namespace platform
