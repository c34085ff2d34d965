/*
 * Turns a radius and a height into a capsule shape that stays valid under uneven scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/ShapeText.h"

namespace platform {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>().Field("radius", &CapsuleCollider::radius, {0.001, 1e5}).Field("height", &CapsuleCollider::height, {0.001, 1e5});
}

ShapeDesc CapsuleCollider::ScaledShape(glm::vec3 scale) const {
  const glm::vec3 magnitude = glm::abs(scale);
  ShapeDesc shape;
  shape.kind = ShapeKind::Capsule;
  // The caps stay round, so the larger sideways scale sets the radius.
  shape.radius = radius * std::max(magnitude.x, magnitude.z);
  // Never shorter than its two caps: radius 0.5 and height 2 under scale (3, 1, 1) give radius 1.5
  // and height 3.
  shape.height = std::max(height * magnitude.y, 2.0f * shape.radius);
  shape.offset = center * scale;
  return shape;
}

std::string CapsuleCollider::Problem() const {
  // Negated so that NaN is reported too.
  if (!(radius > 0.0f)) return "radius must be positive, got " + ShapeText::Number(radius);
  if (!(height > 0.0f)) return "height must be positive, got " + ShapeText::Number(height);
  return {};
}

PLATFORM_REGISTER(CapsuleCollider)

}  // namespace platform
