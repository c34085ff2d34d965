/*
 * Gets a shape into the physics world in one of two ways. A trigger, or a collider without a
 * usable RigidBody, gets a body of its own in myOwnBody; the others are taken in when their
 * RigidBody rebuilds. OnEnable and Refresh stop at a faulty field before they reach Attach, and
 * OnDisable undoes whichever way was taken.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsBinding.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RigidBody.h"

namespace platform {

Collider::Collider() = default;

Collider::~Collider() = default;

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

void Collider::OnEnable() {
  if (!ReportProblem()) Attach();
}

bool Collider::ReportProblem() {
  const std::string problem = Problem();
  if (problem.empty()) return false;
  Log::ErrorOnce("Object \"" + GetObject().Name() + "\": " + Type().name + "." + problem + "; the collider is disabled");
  SetEnabled(false);
  return true;
}

void Collider::OnDisable() {
  if (myOwnBody) {
    DropOwnBody();
    return;
  }
  if (RigidBody* carrier = AttachedRigidBody(); carrier && carrier->Holds(*this)) carrier->Rebuild(this);
}

void Collider::OnLayerChanged() {
  if (myOwnBody && myOwnBody->Body()) myOwnBody->Body()->SetLayer(GetObject().Layer());
}

RigidBody* Collider::AttachedRigidBody() const {
  RigidBody* carrier = GetComponentInParent<RigidBody>();
  // A disabled or releasing RigidBody counts as none; the search does not go on to another one
  // above it.
  return carrier && carrier->IsActiveAndEnabled() && !carrier->IsReleasing() ? carrier : nullptr;
}

Aabb Collider::Bounds() const {
  const PhysicsBinding* binding = myOwnBody.get();
  if (!binding) {
    const RigidBody* carrier = AttachedRigidBody();
    binding = carrier ? carrier->Binding() : nullptr;
  }
  if (binding && binding->Body()) {
    const std::vector<Collider*>& colliders = binding->Colliders();
    for (size_t i = 0; i < colliders.size(); ++i) {
      // The place in Colliders() doubles as the shape index in the body, so the two orders must
      // agree.
      if (colliders[i] == this) return binding->Body()->ShapeBounds(static_cast<int>(i));
    }
  }
  const glm::vec3 position = GetTransform().Position();
  return {position, position};
}

// The own body goes first, as the trigger flag may have changed. A carrier that holds the collider
// rebuilds to take in the new shape, and Holds is asked again because that rebuild may have left
// the collider out.
void Collider::Refresh() {
  if (!IsActiveAndEnabled() || ReportProblem()) return;
  DropOwnBody();
  RigidBody* carrier = AttachedRigidBody();
  if (carrier && carrier->Holds(*this)) carrier->Rebuild();
  if (!carrier || !carrier->Holds(*this)) Attach();
}

void Collider::DropOwnBody() {
  if (!myOwnBody) return;
  myOwnBody->Remove();
  myOwnBody.reset();
}

// Triggers never join a compound: Bullet marks a whole body as trigger, so each trigger is a body of its own.
void Collider::Attach() {
  RigidBody* carrier = AttachedRigidBody();
  if (isTrigger || !carrier) {
    BuildOwnBody(carrier);
    return;
  }
  // A carrier that is not enabled yet takes this collider when it is.
  if (!carrier->Holds(*this)) carrier->Rebuild();
}

void Collider::BuildOwnBody(RigidBody* carrier) {
  myOwnBody = std::make_unique<PhysicsBinding>(GetObject(), nullptr);
  BodyDesc desc;
  desc.mass = 0.0f;
  desc.kinematic = carrier != nullptr;  // a trigger riding on a body follows it
  desc.trigger = isTrigger;
  // After a failed build the pointer is null again, so Bounds and OnDisable see no own body.
  if (!myOwnBody->Build({this}, desc)) myOwnBody.reset();
}

PLATFORM_REGISTER(Collider)

}  // namespace platform
