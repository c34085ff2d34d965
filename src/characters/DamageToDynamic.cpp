/*
 * Frees a frozen rigid body on one message: Start looks the body up, ExplodeNow makes it dynamic
 * and then removes the component.
 */
#include "characters/DamageToDynamic.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

PLATFORM_REGISTER(DamageToDynamic)

void DamageToDynamic::Describe(platform::TypeBuilder<DamageToDynamic>& t) {
  t.Method("ExplodeNow", &DamageToDynamic::ExplodeNow);
}

void DamageToDynamic::Start() {
  myRB = GetComponent<platform::RigidBody>();
  if (!myRB) platform::Log::Error("DamageToDynamic on '" + GetObject().Name() + "' has no rigid body to set free");
}

void DamageToDynamic::ExplodeNow() {
  // Looks the body up again when myRB is empty, as it is if the message comes before Start.
  if (platform::RigidBody* body = myRB ? myRB.Get() : GetComponent<platform::RigidBody>()) {
    body->SetKinematic(false);
    body->WakeUp();
  }
  platform::Destroy(this);
}
