#pragma once
// Sets off the Bomb on its object at the object's first contact, then removes the object (a test-scene projectile).
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class ImpactFuse : public Component {
  PLATFORM_TYPE(ImpactFuse)
 public:
  static void Describe(TypeBuilder<ImpactFuse>& t);

  void OnCollisionEnter(const Collision& collision) override;

  bool HasFired() const { return curFired; }

  bool destroyObject = true;

 private:
  bool curFired = false;
};

}  // namespace platform
