#pragma once
// A ragdoll joint between two bodies (or a body and the world), owned by its PhysicsWorld.
#include <memory>

#include "platform/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;
class btTypedConstraint;

namespace platform {

class PhysicsJoint {
 public:
  ~PhysicsJoint();
  PhysicsJoint(const PhysicsJoint&) = delete;
  PhysicsJoint& operator=(const PhysicsJoint&) = delete;

  JointKind Kind() const { return myKind; }
  PhysicsBody* BodyA() const { return myA; }
  PhysicsBody* BodyB() const { return myB; }
  // False once one of its bodies was removed: the joint then holds nothing and only waits for RemoveJoint.
  bool IsAttached() const { return myConstraint != nullptr; }

 private:
  friend class PhysicsWorld;

  PhysicsJoint(btDiscreteDynamicsWorld& dynamics, const JointDesc& desc);
  void Detach();

  btDiscreteDynamicsWorld& myDynamics;
  JointKind myKind;
  PhysicsBody* myA;
  PhysicsBody* myB;
  std::unique_ptr<btTypedConstraint> myConstraint;
};

}  // namespace platform
