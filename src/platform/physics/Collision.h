#pragma once
// What a component learns of a new contact: the other collider, its body and object, the approach and the points.
#include <array>

#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Collider;
class Object;
class RigidBody;

struct Collision {
  Collider* collider = nullptr;    // the other collider
  RigidBody* rigidBody = nullptr;  // the other collider's body; null for a static collider
  Object* object = nullptr;        // the object of the other body, or the other collider's own object without one
  // This object's velocity minus the other's, from before the step that brought them together.
  glm::vec3 relativeVelocity{0.0f};
  float relativeSpeed = 0.0f;
  int contactCount = 0;
  // Normals point from the other object towards this one; shapeA is this side's shape index.
  std::array<ContactPoint, kMaxContactPoints> contacts{};

  float RelativeSpeed() const { return relativeSpeed; }
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace platform
