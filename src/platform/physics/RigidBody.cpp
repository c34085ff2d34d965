/*
 * Collects the usable colliders of an object and its children into one PhysicsBinding and passes
 * velocities, forces and moves on to the body it holds. OnEnable and Rebuild both go through
 * Build, while OnDisable and a refused mass go through ReleaseColliders, which drops the binding
 * and refreshes the colliders. As long as Body() returns null, the setters that act on the body do
 * nothing and the getters answer zero or false, so callers need no check of their own.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/BoolVectorSerializer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBinding.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/ShapeText.h"

namespace platform {

// Constructor and destructor stand here because the header only forward-declares PhysicsBinding,
// and a unique_ptr needs the complete type to delete it.
RigidBody::RigidBody() = default;

RigidBody::~RigidBody() = default;

void RigidBody::Describe(TypeBuilder<RigidBody>& t) {
  t.Field("mass", &RigidBody::mass, {1e-4, 1e7})
      .Field("drag", &RigidBody::drag, {0, 1e4})
      .Field("angularDrag", &RigidBody::angularDrag, {0, 1e4})
      .Field("useGravity", &RigidBody::useGravity)
      .Field("isKinematic", &RigidBody::isKinematic)
      .Field("continuous", &RigidBody::continuous)
      .Field("freezePosition", &RigidBody::freezePosition)
      .Field("freezeRotation", &RigidBody::freezeRotation)
      .Field("friction", &RigidBody::friction, {0, 100})
      .Field("bounciness", &RigidBody::bounciness, {0, 1})
      .Method("WakeUp", &RigidBody::WakeUp);
}

void RigidBody::OnEnable() {
  // Written as a negated comparison so that NaN is refused too; `mass <= 0.0f` would let it
  // through.
  if (!(mass > 0.0f)) {
    Log::ErrorOnce("Object \"" + GetObject().Name() + "\": RigidBody.mass must be positive, got " +
               ShapeText::Number(mass) + "; the rigid body is disabled");
    SetEnabled(false);
    ReleaseColliders();
    return;
  }
  Build(nullptr);
}

void RigidBody::OnDisable() { ReleaseColliders(); }

void RigidBody::OnLayerChanged() {
  if (PhysicsBody* body = Body()) body->SetLayer(GetObject().Layer());
}

PhysicsBody* RigidBody::Body() const { return myBinding ? myBinding->Body() : nullptr; }

bool RigidBody::Holds(const Collider& collider) const { return myBinding && myBinding->Holds(collider); }

glm::vec3 RigidBody::Velocity() const { return Body() ? Body()->Velocity() : glm::vec3(0.0f); }

void RigidBody::SetVelocity(glm::vec3 velocity) {
  if (PhysicsBody* body = Body()) body->SetVelocity(velocity);
}

glm::vec3 RigidBody::AngularVelocity() const { return Body() ? Body()->AngularVelocity() : glm::vec3(0.0f); }

void RigidBody::SetAngularVelocity(glm::vec3 velocity) {
  if (PhysicsBody* body = Body()) body->SetAngularVelocity(velocity);
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
  if (PhysicsBody* body = Body()) body->AddForce(force, mode);
}

void RigidBody::AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (PhysicsBody* body = Body()) body->AddExplosionForce(force, position, radius, upwardsModifier, mode);
}

// A body can only come from a binding, so once Body() is non-null myBinding needs no check. The
// same holds in MoveRotation.
void RigidBody::MovePosition(glm::vec3 position) {
  if (!Body()) return;
  Body()->MovePosition(position);
  myBinding->ExpectMove();
}

void RigidBody::MoveRotation(glm::quat rotation) {
  if (!Body()) return;
  Body()->MoveRotation(rotation);
  myBinding->ExpectMove();
}

void RigidBody::SetKinematic(bool kinematic) {
  // Stored even without a body, so that the next Build picks the mode up through its description.
  isKinematic = kinematic;
  PhysicsBody* body = Body();
  // A repeated call ends here, which keeps SetKinematic(false) on an already dynamic body from
  // putting it back at the object's pose.
  if (!body || body->IsKinematic() == kinematic) return;
  if (!kinematic) {
    // The object may have moved since the last step (a path motion ends between steps).
    const Transform& transform = GetTransform();
    body->SetPosition(transform.Position());
    body->SetRotation(transform.Rotation());
    myBinding->Remember();
  }
  body->SetKinematic(kinematic);
}

bool RigidBody::IsSleeping() const { return Body() && Body()->IsSleeping(); }

void RigidBody::WakeUp() {
  if (PhysicsBody* body = Body()) body->WakeUp();
}

void RigidBody::Sleep() {
  if (PhysicsBody* body = Body()) body->Sleep();
}

void RigidBody::Rebuild(const Collider* leaving) {
  if (!myBinding) return;  // not enabled yet: it gathers its colliders when it is
  // Velocities survive a change of shapes; forces queued for the next step do not.
  const glm::vec3 velocity = Velocity();
  // Both velocities are read before Build, which may take away the body they come from. If no
  // collider is left afterwards, the two setters below simply have no body to act on.
  const glm::vec3 spin = AngularVelocity();
  Build(leaving);
  SetVelocity(velocity);
  SetAngularVelocity(spin);
}

void RigidBody::Build(const Collider* leaving) {
  std::vector<Collider*> colliders;
  GatherColliders(GetObject(), leaving, colliders);
  if (!myBinding) myBinding = std::make_unique<PhysicsBinding>(GetObject(), this);
  // A collider may still stand as a static body of its own, so it gives that up before this body
  // takes it in.
  for (Collider* collider : colliders) collider->DropOwnBody();
  BodyDesc desc;
  desc.mass = mass;
  desc.kinematic = isKinematic;
  desc.useGravity = useGravity;
  desc.continuous = continuous;
  desc.linearDamping = drag;
  desc.angularDamping = angularDrag;
  desc.friction = friction;
  desc.restitution = bounciness;
  desc.lockPosition = freezePosition;
  desc.lockRotation = freezeRotation;
  // With nothing to build from, the binding is emptied but kept. Rebuild returns early when there
  // is no binding, so resetting it here would keep a collider enabled later from ever being picked
  // up.
  if (colliders.empty()) {
    myBinding->Remove();
    return;
  }
  myBinding->Build(colliders, desc);
}

// Own colliders, then children's in tree order, stopping at children that carry a RigidBody of their own.
void RigidBody::GatherColliders(Object& object, const Collider* leaving, std::vector<Collider*>& out) const {
  // An inactive object ends the walk for its whole subtree.
  if (!object.ActiveInHierarchy()) return;
  for (const auto& component : object.Components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    if (collider && collider != leaving && collider->Enabled() && !collider->IsDestroyed() && !collider->isTrigger &&
        collider->IsUsable())
      out.push_back(collider);
  }
  for (const auto& child : object.Children()) {
    // Only children are tested, so the RigidBody on the starting object does not stop the walk. A
    // child with its own RigidBody is left out together with everything below it.
    if (!child->GetComponent<RigidBody>()) GatherColliders(*child, leaving, out);
  }
}

// Colliders left behind by a disabled body stand on as static ones, as long as their objects stay active.
void RigidBody::ReleaseColliders() {
  std::vector<Collider*> held;
  GatherColliders(GetObject(), nullptr, held);
  // IsReleasing() answers true during both the reset and the refreshes, so code reached from
  // either can tell that this body is letting go. The binding goes first, so Holds() is already
  // false for each collider when its Refresh runs.
  curReleasing = true;
  myBinding.reset();
  for (Collider* collider : held) collider->Refresh();
  curReleasing = false;
}

PLATFORM_REGISTER(RigidBody)

}  // namespace platform
