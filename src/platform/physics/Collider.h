#pragma once
// Base of the box, sphere and capsule colliders: a shape placed on its object, part of a body or a static one of its own.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsBinding;
class RigidBody;

class Collider : public Component {
  PLATFORM_TYPE(Collider)
 public:
  Collider();
  ~Collider() override;
  static void Describe(TypeBuilder<Collider>& t);

  void OnEnable() override;
  void OnDisable() override;
  // A body has the layer of the object that carries it: a collider compounded into a parent's body follows that.
  void OnLayerChanged() override;

  // The body this collider moves with: the nearest RigidBody on its object or above; null for a static collider.
  RigidBody* AttachedRigidBody() const;
  // World-space box around the shape as the physics world holds it (around the object while it holds none).
  Aabb Bounds() const;

  // The shape in its object's space with the object's lossy scale applied; offset and rotation still local.
  virtual ShapeDesc ScaledShape(glm::vec3 scale) const = 0;
  // Empty when the fields describe a real shape, else the field and value at fault ("size must be positive, got ...").
  virtual std::string Problem() const = 0;
  bool IsUsable() const { return Problem().empty(); }
  // Takes a changed shape (size, radius, centre, trigger flag, the object's scale) into the physics world.
  void Refresh();
  // Ends a static body of its own, when a RigidBody takes the collider into its compound.
  void DropOwnBody();

  bool isTrigger = false;
  glm::vec3 center{0.0f};

 private:
  void Attach();
  // Logs the fault and disables the collider; false when there is none.
  bool ReportProblem();
  void BuildOwnBody(RigidBody* carrier);

  std::unique_ptr<PhysicsBinding> myOwnBody;
};

}  // namespace platform
