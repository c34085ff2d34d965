/*
 * Turns the sphere's settings and the object's scale into a shape description, and words the
 * complaint about an unusable radius.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/ShapeText.h"

namespace platform {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>().Field("radius", &SphereCollider::radius, {0.001, 1e5});
}

ShapeDesc SphereCollider::ScaledShape(glm::vec3 scale) const {
  // Mirroring must not make the radius negative, but it does flip the offset: scale (-2, 1, 1)
  // turns radius 0.5 into 1 and centre x 3 into -6.
  const glm::vec3 magnitude = glm::abs(scale);
  ShapeDesc shape;
  shape.kind = ShapeKind::Sphere;
  shape.radius = radius * std::max({magnitude.x, magnitude.y, magnitude.z});
  shape.offset = center * scale;
  return shape;
}

std::string SphereCollider::Problem() const {
  if (radius > 0.0f) return {};
  return "radius must be positive, got " + ShapeText::Number(radius);
}

PLATFORM_REGISTER(SphereCollider)

}  // namespace platform
