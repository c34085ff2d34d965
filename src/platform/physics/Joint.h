#pragma once
// Base of the ragdoll joints: ties its object's RigidBody to `connectedBody` at `anchor` (in its object's space).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsJoint;
class PhysicsWorld;
class RigidBody;

class Joint : public Component {
  PLATFORM_TYPE(Joint)
 public:
  static void Describe(TypeBuilder<Joint>& t);

  void OnEnable() override;
  void OnDisable() override;

  // Builds (or rebuilds, after either body was rebuilt) the world's joint; false with an error line when a body
  // is missing the first time round.
  bool Bind(PhysicsWorld& world);
  void Unbind();
  bool IsBound() const { return myJoint != nullptr; }

  Ref<RigidBody> connectedBody;
  glm::vec3 anchor{0.0f};
  glm::vec3 axis{1.0f, 0.0f, 0.0f};

 protected:
  // The kind and limits; anchor, axes and bodies are filled in by Bind.
  virtual void FillLimits(JointDesc& desc) const = 0;
  virtual glm::vec3 SwingAxis() const { return {0.0f, 0.0f, 1.0f}; }

 private:
  bool IsCurrent() const;

  PhysicsJoint* myJoint = nullptr;
  bool lastBound = false;
};

}  // namespace platform
