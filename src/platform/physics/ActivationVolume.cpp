#include "platform/physics/ActivationVolume.h"

#include "platform/physics/Destructible.h"
#include "platform/physics/RigidBody.h"

namespace platform {

void ActivationVolume::Describe(TypeBuilder<ActivationVolume>& t) { t.Base<BoxCollider>(); }

ActivationVolume::ActivationVolume() { isTrigger = true; }

// Always a trigger, whatever the data says; a body that took it in as a solid shape lets it go again.
void ActivationVolume::OnEnable() {
  isTrigger = true;
  if (RigidBody* carrier = AttachedRigidBody(); carrier && carrier->Holds(*this)) carrier->Rebuild();
  BoxCollider::OnEnable();
}

void ActivationVolume::OnTriggerEnter(Collider& other) {
  RigidBody* body = other.AttachedRigidBody();
  Destructible* owner = body ? Destructible::OfFragment(*body) : nullptr;
  if (owner) owner->Activate();
}

void ActivationVolume::SetSize(glm::vec3 newSize) {
  size = newSize;
  Refresh();
}

PLATFORM_REGISTER(ActivationVolume)

}  // namespace platform
