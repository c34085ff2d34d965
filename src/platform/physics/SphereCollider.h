#pragma once
// A sphere collider of `radius` around `center`; the largest axis of the object's scale scales it.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
  PLATFORM_TYPE(SphereCollider)
 public:
  static void Describe(TypeBuilder<SphereCollider>& t);

  ShapeDesc ScaledShape(glm::vec3 scale) const override;
  std::string Problem() const override;

  float radius = 0.5f;
};

}  // namespace platform
