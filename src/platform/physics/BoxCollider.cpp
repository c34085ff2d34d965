/*
 * Turns a size and a centre into a box shape under the object's scale.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ShapeText.h"

namespace platform {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) { t.Base<Collider>().Field("size", &BoxCollider::size, {0.0001, 1e5}); }

ShapeDesc BoxCollider::ScaledShape(glm::vec3 scale) const {
  ShapeDesc shape;
  shape.kind = ShapeKind::Box;
  // Size 3 under scale -2 gives a half extent of 3. The offset keeps the sign, so mirroring moves
  // the centre across.
  shape.halfExtents = 0.5f * size * glm::abs(scale);
  shape.offset = center * scale;
  return shape;
}

std::string BoxCollider::Problem() const {
  if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) return {};
  return "size must be positive, got " + ShapeText::Vector(size);
}

PLATFORM_REGISTER(BoxCollider)

}  // namespace platform
