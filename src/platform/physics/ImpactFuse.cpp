#include "platform/physics/ImpactFuse.h"

#include "platform/core/Engine.h"
#include "platform/physics/Bomb.h"

namespace platform {

void ImpactFuse::Describe(TypeBuilder<ImpactFuse>& t) { t.Field("destroyObject", &ImpactFuse::destroyObject); }

void ImpactFuse::OnCollisionEnter(const Collision&) {
  // Later contacts of the same step still arrive; the first one decides.
  if (curFired) return;
  curFired = true;
  if (Bomb* bomb = GetComponent<Bomb>()) bomb->Explode();
  if (destroyObject) Destroy(&GetObject());
}

PLATFORM_REGISTER(ImpactFuse)

}  // namespace platform
