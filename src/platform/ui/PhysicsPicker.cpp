/*
 * Casts a ray from the main camera through a screen point into the physics world, and serves as
 * the event system's default world picker.
 */
#include "platform/ui/PhysicsPicker.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace platform {

Object* PhysicsPicker::Pick(glm::vec2 screenPoint) {
  const Camera* camera = Camera::Main();
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  ColliderHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit) || !hit.collider) return nullptr;
  return &hit.collider->GetObject();
}

}  // namespace platform
