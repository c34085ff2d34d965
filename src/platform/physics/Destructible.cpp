#include "platform/physics/Destructible.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/physics/RigidBody.h"

namespace platform {

void Destructible::Describe(TypeBuilder<Destructible>& t) {
  t.Field("activateOnImpactSpeed", &Destructible::activateOnImpactSpeed, {0, 1e4})
      .Field("activateAtRest", &Destructible::activateAtRest)
      .Method("Activate", &Destructible::Activate)
      .NamedEvent("OnActivated", &Destructible::OnActivated);
}

void Destructible::Awake() {
  std::vector<RigidBody*> bodies;
  // The search starts at the children, so a RigidBody on this object itself never becomes a
  // fragment.
  for (const auto& child : GetObject().Children()) child->GetComponentsInChildren(bodies, true);
  for (RigidBody* body : bodies) myFragments.emplace_back(body);
}

// Before the fragments' own OnEnable in the same activation, so they start out frozen without saying so in data.
void Destructible::OnEnable() {
  if (curActivated) return;
  for (const Ref<RigidBody>& fragment : myFragments) {
    if (!fragment) continue;
    fragment->SetKinematic(true);
    if (activateOnImpactSpeed > 0.0f) fragment->OnContact.Add(this, &Destructible::OnFragmentContact);
  }
}

void Destructible::OnDisable() { StopListening(); }

void Destructible::StopListening() {
  for (const Ref<RigidBody>& fragment : myFragments) {
    if (fragment) fragment->OnContact.Remove(this, &Destructible::OnFragmentContact);
  }
}

void Destructible::Activate() {
  if (curActivated) return;
  curActivated = true;
  StopListening();
  for (const Ref<RigidBody>& fragment : myFragments) {
    if (!fragment) continue;
    fragment->SetKinematic(false);
    fragment->GetTransform().SetParent(nullptr, true);
    // Asleep, a stack is not left to settle under the solver, which lets a tall one sag and creep for seconds.
    if (activateAtRest) fragment->Sleep();
    else fragment->WakeUp();
  }
  curSetMoving = !activateAtRest;
  OnActivated.Invoke(*this);
}

// Once: after that its pieces are loose debris, each moved by whatever reaches it, and a blast on a stray piece
// must not stir what is left standing elsewhere.
void Destructible::WakeAll() {
  Activate();
  if (curSetMoving) return;
  curSetMoving = true;
  for (const Ref<RigidBody>& fragment : myFragments) {
    if (fragment) fragment->WakeUp();
  }
}

bool Destructible::Owns(const RigidBody& body) const {
  return std::any_of(myFragments.begin(), myFragments.end(),
                     [&body](const Ref<RigidBody>& own) { return own.Get() == &body; });
}

Destructible* Destructible::OfFragment(const RigidBody& fragment) {
  Object* parent = fragment.GetObject().Parent();
  Destructible* owner = parent ? parent->GetComponentInParent<Destructible>() : nullptr;
  return owner && owner->Owns(fragment) ? owner : nullptr;
}

void Destructible::OnFragmentContact(const Collision& collision) {
  if (collision.RelativeSpeed() >= activateOnImpactSpeed) Activate();
}

PLATFORM_REGISTER(Destructible)

}  // namespace platform
