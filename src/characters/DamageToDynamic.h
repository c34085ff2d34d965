#pragma once
// A prop that stands frozen until a blast reaches it ("ExplodeNow"), then falls as a physics body. Its object
// must carry the tag "Explodable" for blasts to reach it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/RigidBody.h"

class DamageToDynamic : public platform::Component {
  PLATFORM_TYPE(DamageToDynamic)
 public:
  static void Describe(platform::TypeBuilder<DamageToDynamic>& t);

  void Start() override;
  // Also the message "ExplodeNow": the body turns dynamic and this component goes, so a second blast finds no one.
  void ExplodeNow();

  platform::Ref<platform::RigidBody> myRB;
};
