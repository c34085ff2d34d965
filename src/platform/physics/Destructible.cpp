/*
 * Freezes the rigid bodies found under its child objects and later frees them all in one step.
 * Awake collects them once, OnEnable makes them kinematic and listens for hard contacts, and
 * either such a contact or an outside call to Activate releases them. The activated flag is never
 * cleared, so enabling the object again does not freeze fragments already released.
 */
#include "platform/physics/Destructible.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/physics/RigidBody.h"

namespace platform {

void Destructible::Describe(TypeBuilder<Destructible>& t) {
  t.Field("activateOnImpactSpeed", &Destructible::activateOnImpactSpeed, {0, 1e4})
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
  // Set before the event is raised, so a handler that calls Activate again returns at once.
  curActivated = true;
  StopListening();
  for (const Ref<RigidBody>& fragment : myFragments) {
    if (!fragment) continue;
    fragment->SetKinematic(false);
    fragment->WakeUp();
    fragment->GetTransform().SetParent(nullptr, true);
  }
  OnActivated.Invoke(*this);
}

Destructible* Destructible::OfFragment(const RigidBody& fragment) {
  // Starts above the fragment, so a Destructible on the fragment's own object is not taken for its
  // holder. A released fragment has no parent and gives null.
  Object* parent = fragment.GetObject().Parent();
  Destructible* owner = parent ? parent->GetComponentInParent<Destructible>() : nullptr;
  if (!owner) return nullptr;
  const auto& fragments = owner->myFragments;
  // Being below the owner is not enough: a body added after Awake is not in the list.
  const bool listed = std::any_of(fragments.begin(), fragments.end(),
                                  [&fragment](const Ref<RigidBody>& own) { return own.Get() == &fragment; });
  return listed ? owner : nullptr;
}

void Destructible::OnFragmentContact(const Collision& collision) {
  if (collision.RelativeSpeed() >= activateOnImpactSpeed) Activate();
}

PLATFORM_REGISTER(Destructible)

}  // namespace platform
