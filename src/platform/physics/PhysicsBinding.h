#pragma once
// Ties one body of the physics world to the components that made it, and keeps body and transform in step.
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Collider;
class Object;
class RigidBody;

class PhysicsBinding {
 public:
  PhysicsBinding(Object& object, RigidBody* rigidBody);
  ~PhysicsBinding();
  PhysicsBinding(const PhysicsBinding&) = delete;
  PhysicsBinding& operator=(const PhysicsBinding&) = delete;

  // Shapes come from the colliders, placed relative to the object; the pose from the object's transform.
  bool Build(const std::vector<Collider*>& colliders, BodyDesc desc);
  void Remove();

  // The binding that made a body of the game's world (Build hands itself to the body as its user data).
  static PhysicsBinding* Of(const PhysicsBody* body) {
    return body ? static_cast<PhysicsBinding*>(body->UserData()) : nullptr;
  }

  PhysicsBody* Body() const { return myBody; }
  Object& GetObject() const { return myObject; }
  RigidBody* GetRigidBody() const { return myRigidBody; }
  const std::vector<Collider*>& Colliders() const { return myColliders; }
  Collider* ColliderAt(int shape) const;
  bool Holds(const Collider& collider) const;

  // Before a step: a transform moved by game code moves the body (kinematic ones sweep there, others jump).
  void PushTransform();
  // After a step: a moving body's pose goes to its transform.
  void PullPose();
  // The body's next pose comes from the physics step (MovePosition), not the transform.
  void ExpectMove() { curMoveRequested = true; }
  // Takes the transform's current placement as the body's, without moving the body.
  void Remember();

 private:
  Object& myObject;
  RigidBody* myRigidBody;
  PhysicsBody* myBody = nullptr;
  std::vector<Collider*> myColliders;
  std::uint64_t lastVersion = 0;
  glm::vec3 lastPosition{0.0f};
  glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool curMoveRequested = false;
};

}  // namespace platform
