/*
 * Builds one body from an object's colliders and then carries poses both ways: PushTransform from
 * transform to body, PullPose from body to transform. The collider list keeps the order of the
 * body's shapes, so a shape index from a hit is an index into it. The last agreed pose and
 * transform version are remembered, which stops a pose written by one direction from returning as
 * a move in the other. Both pose methods use the body unchecked, so they need a successful Build
 * first.
 */
#include "platform/physics/PhysicsBinding.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

PhysicsBinding::PhysicsBinding(Object& object, RigidBody* rigidBody) : myObject(object), myRigidBody(rigidBody) {}

PhysicsBinding::~PhysicsBinding() { Remove(); }

bool PhysicsBinding::Build(const std::vector<Collider*>& colliders, BodyDesc desc) {
  // The old body goes first, so after a failed Build the binding holds no body at all.
  Remove();
  PhysicsSystem* system = PhysicsSystem::Instance();
  if (!system) {
    static bool warned = false;  // once: a scene without physics would say it for every collider
    if (!warned) Log::Warning("Object \"" + myObject.Name() + "\": no PhysicsSystem is running; colliders do nothing");
    warned = true;
    return false;
  }
  // A body needs at least one shape: PhysicsBody reads the first one without checking.
  if (colliders.empty()) return false;
  const Transform& transform = myObject.GetTransform();
  const glm::vec3 origin = transform.Position();
  const glm::quat rotation = transform.Rotation();
  const glm::quat toBody = glm::inverse(rotation);
  desc.shapes.clear();
  for (const Collider* collider : colliders) {
    const Transform& placement = collider->GetTransform();
    ShapeDesc shape = collider->ScaledShape(placement.LossyScale());
    const glm::vec3 centre = placement.Position() + placement.Rotation() * shape.offset;
    // World placement becomes body space. For an object at (10, 0, 0) turned 90 degrees about y, a
    // shape centred at (10, 0, -1) gets the offset (1, 0, 0).
    shape.offset = toBody * (centre - origin);
    shape.rotation = toBody * placement.Rotation();
    desc.shapes.push_back(shape);
  }
  desc.position = origin;
  desc.rotation = rotation;
  desc.layer = myObject.Layer();
  desc.userData = this;
  myBody = system->World().AddBody(desc);
  if (!myBody) return false;
  myColliders = colliders;
  // Records the pose the body was created with, so the first PushTransform does not take it for a
  // move.
  Remember();
  system->Register(*this);
  return true;
}

// Does nothing without a body, so repeated calls and the destructor's call are harmless.
void PhysicsBinding::Remove() {
  if (!myBody) return;
  if (PhysicsSystem* system = PhysicsSystem::Instance()) {
    system->Unregister(*this);
    system->World().RemoveBody(myBody);
  }
  myBody = nullptr;
  myColliders.clear();
}

Collider* PhysicsBinding::ColliderAt(int shape) const {
  if (shape < 0 || shape >= static_cast<int>(myColliders.size())) return nullptr;
  return myColliders[static_cast<size_t>(shape)];
}

bool PhysicsBinding::Holds(const Collider& collider) const {
  return myBody && std::find(myColliders.begin(), myColliders.end(), &collider) != myColliders.end();
}

void PhysicsBinding::PushTransform() {
  const Transform& transform = myObject.GetTransform();
  // The version is the cheap test; the pose comparison further down catches changes that left
  // position and rotation as they were.
  if (transform.Version() == lastVersion) return;
  lastVersion = transform.Version();
  const glm::vec3 position = transform.Position();
  const glm::quat rotation = transform.Rotation();
  if (position == lastPosition && rotation == lastRotation) return;
  lastPosition = position;
  lastRotation = rotation;
  if (myBody->IsKinematic()) {
    myBody->MovePosition(position);
    myBody->MoveRotation(rotation);
    // Makes PullPose read the body back after the step, since a continuous kinematic body may stop
    // short of the pose asked for.
    curMoveRequested = true;
    return;
  }
  myBody->SetPosition(position);
  myBody->SetRotation(rotation);
}

void PhysicsBinding::PullPose() {
  const bool moving = myBody->IsDynamic() && !myBody->IsSleeping();
  if (!moving && !curMoveRequested) return;
  curMoveRequested = false;
  const glm::vec3 position = myBody->Position();
  const glm::quat rotation = myBody->Rotation();
  if (position == lastPosition && rotation == lastRotation) return;
  myObject.GetTransform().SetPositionAndRotation(position, rotation);
  // Writing the transform may change its version; remembering it here keeps the next PushTransform
  // from sending the pose back.
  Remember();
}

void PhysicsBinding::Remember() {
  const Transform& transform = myObject.GetTransform();
  lastVersion = transform.Version();
  lastPosition = transform.Position();
  lastRotation = transform.Rotation();
}

}  // namespace platform
