/*
 * Fills in the steps Throwable leaves to its variants: the launch triggers the flight animation,
 * the blast first leaves a ragdoll where the body was, and afterwards the bomb goes off and the
 * object is destroyed.
 */
#include "slingshot/ThrowableCharacter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

PLATFORM_REGISTER(ThrowableCharacter)

void ThrowableCharacter::Describe(platform::TypeBuilder<ThrowableCharacter>& t) {
  t.Base<Throwable>()
      .Field("meshObject", &ThrowableCharacter::meshObject)
      .Field("ragdoll", &ThrowableCharacter::ragdoll)
      .Field("myAnimator", &ThrowableCharacter::myAnimator);
}

void ThrowableCharacter::OnShot() {
  if (myAnimator) myAnimator->SetTrigger("Fly");
}

void ThrowableCharacter::OnFlightEnded() { platform::Log::Info("Ended"); }

void ThrowableCharacter::BeforeBlast() {
  // A template without a prototype just means no ragdoll is left.
  const platform::Object* prototype = ragdoll.Prototype();
  if (!prototype) return;
  // Without a meshObject the ragdoll takes this object's own pose.
  const platform::Transform& pose = meshObject ? meshObject->GetTransform() : GetTransform();
  platform::Instantiate(*prototype, pose.Position(), pose.Rotation());
}

void ThrowableCharacter::AfterBlast() {
  if (rfBomb) rfBomb->Explode();
  platform::Destroy(&GetObject());
}
