#include "platform/physics/PhysicsLayers.h"

#include "platform/physics/PhysicsBody.h"

namespace platform {

PhysicsLayers::PhysicsLayers() { myMasks.fill(kAllLayers); }

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
  if (collide) {
    myMasks[a] |= LayerBit(b);
    myMasks[b] |= LayerBit(a);
  } else {
    myMasks[a] &= ~LayerBit(b);
    myMasks[b] &= ~LayerBit(a);
  }
}

bool PhysicsLayers::GetCollision(int a, int b) const { return (myMasks[a] & LayerBit(b)) != 0; }

bool PhysicsLayers::ShouldCollide(const PhysicsBody& a, const PhysicsBody& b) const {
  if (!GetCollision(a.Layer(), b.Layer())) return false;
  if (a.IsDynamic() || b.IsDynamic()) return true;
  // Two bodies that never move by physics: static ones never need to meet, kinematic ones only when asked.
  return curKinematicContacts && (a.IsKinematic() || b.IsKinematic());
}

}  // namespace platform
