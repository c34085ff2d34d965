/*
 * Ties the RigidBody on its own object to connectedBody through a joint in the physics world.
 * Enabling registers the component with the PhysicsSystem, Bind creates the world joint or keeps
 * one that still fits, and disabling removes it before unregistering. A flag remembers the first
 * successful bind, which tells a body lost later from a setup fault.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

namespace platform {

void Joint::Describe(TypeBuilder<Joint>& t) {
  t.Field("connectedBody", &Joint::connectedBody).Field("anchor", &Joint::anchor).Field("axis", &Joint::axis);
}

void Joint::OnEnable() {
  if (PhysicsSystem* system = PhysicsSystem::Instance()) system->Register(*this);
}

void Joint::OnDisable() {
  Unbind();
  if (PhysicsSystem* system = PhysicsSystem::Instance()) system->Unregister(*this);
}

// Compares the joint's bodies with those the two components hold now, so a rebuilt body makes Bind
// replace the joint.
bool Joint::IsCurrent() const {
  const RigidBody* own = GetComponent<RigidBody>();
  return myJoint && myJoint->IsAttached() && own && connectedBody && myJoint->BodyA() == own->Body() &&
         myJoint->BodyB() == connectedBody->Body();
}

bool Joint::Bind(PhysicsWorld& world) {
  if (IsCurrent()) return true;
  Unbind();
  const RigidBody* own = GetComponent<RigidBody>();
  PhysicsBody* a = own ? own->Body() : nullptr;
  PhysicsBody* b = connectedBody ? connectedBody->Body() : nullptr;
  if (!a || !b) {
    // A body lost later (a limb destroyed) silently ends the joint; a joint that never had both is a data fault.
    if (lastBound) return true;
    const std::string fault = a ? Type().name + ".connectedBody names no rigid body"
                                : Type().name + " needs a RigidBody on its object";
    Log::ErrorOnce("Object \"" + GetObject().Name() + "\": " + fault + "; the joint is disabled");
    return false;
  }
  const Transform& transform = GetTransform();
  JointDesc desc;
  FillLimits(desc);
  desc.a = a;
  desc.b = b;
  // Anchor and axes go from the object's space to world space at its present pose, so the pose at
  // the time of binding shapes the joint.
  desc.anchor = transform.TransformPoint(anchor);
  desc.axis = glm::normalize(transform.TransformDirection(axis));
  desc.swingAxis = glm::normalize(transform.TransformDirection(SwingAxis()));
  myJoint = world.AddJoint(desc);
  lastBound = lastBound || myJoint != nullptr;
  return lastBound;
}

void Joint::Unbind() {
  PhysicsSystem* system = PhysicsSystem::Instance();
  // The world is reached through the system; once that is gone, the pointer is simply dropped.
  if (myJoint && system) system->World().RemoveJoint(myJoint);
  myJoint = nullptr;
}

PLATFORM_REGISTER(Joint)

}  // namespace platform
