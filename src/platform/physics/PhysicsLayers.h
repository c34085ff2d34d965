#pragma once
// The layer collision matrix and the rule that decides whether two bodies may touch at all.
#include <array>

#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsLayers {
 public:
  PhysicsLayers();

  static bool IsValid(int layer) { return layer >= 0 && layer < kPhysicsLayerCount; }

  void SetCollision(int a, int b, bool collide);
  bool GetCollision(int a, int b) const;
  LayerMask Mask(int layer) const { return myMasks[layer]; }

  // Bullet skips kinematic-vs-static pairs; the rocket is kinematic while it follows its path and must still hit walls.
  void SetKinematicContacts(bool on) { curKinematicContacts = on; }
  bool KinematicContacts() const { return curKinematicContacts; }

  bool ShouldCollide(const PhysicsBody& a, const PhysicsBody& b) const;

 private:
  std::array<LayerMask, kPhysicsLayerCount> myMasks;
  bool curKinematicContacts = true;
};

}  // namespace platform
