/*
 * Applies a blast in three passes over one sphere query: it collects the bodies and destructibles,
 * activates the destructibles, then pushes the bodies. The kinematic check waits until after
 * activation, so it goes by the state that activation leaves.
 */
#include "platform/physics/Bomb.h"

#include <algorithm>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace platform {

void Bomb::Describe(TypeBuilder<Bomb>& t) {
  t.Field("range", &Bomb::range, {0, 1e4}).Field("strength", &Bomb::strength, {0, 1e6}).Method("Explode", &Bomb::Explode);
}

void Bomb::Explode() {
  const glm::vec3 centre = GetTransform().Position();
  const std::vector<Collider*> reached = Physics::OverlapSphere(centre, range);
  // Refs: an OnActivated handler may switch objects off or remove components.
  std::vector<Ref<RigidBody>> bodies;
  std::vector<Ref<Destructible>> destructibles;
  for (Collider* collider : reached) {
    RigidBody* body = collider->AttachedRigidBody();
    // Static colliders have no body and are passed over. A body with several colliders comes up
    // once for each, and without this search it would be pushed as many times.
    if (!body || std::find(bodies.begin(), bodies.end(), body) != bodies.end()) continue;
    bodies.emplace_back(body);
    Destructible* owner = Destructible::OfFragment(*body);
    // Many fragments can share one owner, which is activated once.
    if (owner && std::find(destructibles.begin(), destructibles.end(), owner) == destructibles.end())
      destructibles.emplace_back(owner);
  }
  for (const Ref<Destructible>& destructible : destructibles) {
    if (destructible) destructible->Activate();
  }
  for (const Ref<RigidBody>& body : bodies) {
    if (body && !body->IsKinematic()) body->AddExplosionForce(strength, centre, range);
  }
}

PLATFORM_REGISTER(Bomb)

}  // namespace platform
