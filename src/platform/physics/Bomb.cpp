#include "platform/physics/Bomb.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace platform {

namespace {

// The structure a reached body belongs to: the one holding it, else one that has set it free (the scene's
// structures are gathered at the first such body of a blast).
Destructible* OwnerOf(const RigidBody& body, std::vector<Destructible*>& all, bool& gathered) {
  if (Destructible* holder = Destructible::OfFragment(body)) return holder;
  if (!gathered) FindObjectsOfType(all);
  gathered = true;
  const auto owns = [&body](const Destructible* structure) { return structure->Owns(body); };
  const auto found = std::find_if(all.begin(), all.end(), owns);
  return found != all.end() ? *found : nullptr;
}

}  // namespace

void Bomb::Describe(TypeBuilder<Bomb>& t) {
  t.Field("range", &Bomb::range, {0, 1e4}).Field("strength", &Bomb::strength, {0, 1e6}).Method("Explode", &Bomb::Explode);
}

void Bomb::Explode() {
  const glm::vec3 centre = GetTransform().Position();
  const std::vector<Collider*> reached = Physics::OverlapSphere(centre, range);
  // Refs: an OnActivated handler may switch objects off or remove components.
  std::vector<Ref<RigidBody>> bodies;
  std::vector<Ref<Destructible>> destructibles;
  std::vector<Destructible*> all;
  bool gathered = false;
  for (Collider* collider : reached) {
    RigidBody* body = collider->AttachedRigidBody();
    if (!body || std::find(bodies.begin(), bodies.end(), body) != bodies.end()) continue;
    bodies.emplace_back(body);
    Destructible* owner = OwnerOf(*body, all, gathered);
    if (owner && std::find(destructibles.begin(), destructibles.end(), owner) == destructibles.end())
      destructibles.emplace_back(owner);
  }
  // A structure the blast reaches comes down whole, even one an activation volume had set free at rest.
  for (const Ref<Destructible>& destructible : destructibles) {
    if (destructible) destructible->WakeAll();
  }
  for (const Ref<RigidBody>& body : bodies) {
    if (body && !body->IsKinematic()) body->AddExplosionForce(strength, centre, range);
  }
}

PLATFORM_REGISTER(Bomb)

}  // namespace platform
