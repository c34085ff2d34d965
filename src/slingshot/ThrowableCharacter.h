#pragma once
// A flying character thrown by the sling: plays its flight animation, and at the blast leaves a ragdoll copy of
// itself, sets its bomb off and goes.
#include "platform/anim/Animator.h"
#include "platform/data/Template.h"
#include "slingshot/Throwable.h"

class ThrowableCharacter : public Throwable {
  PLATFORM_TYPE(ThrowableCharacter)
 public:
  static void Describe(platform::TypeBuilder<ThrowableCharacter>& t);

  // The visible body, whose pose the ragdoll copy takes.
  platform::Ref<platform::Object> meshObject;
  platform::Template ragdoll;
  platform::Ref<platform::Animator> myAnimator;

 protected:
  void OnShot() override;
  void OnFlightEnded() override;
  void BeforeBlast() override;
  void AfterBlast() override;
};
