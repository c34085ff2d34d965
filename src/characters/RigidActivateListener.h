#pragma once
// Sets a destructible piece free of its parent the moment the destruction kit activates it, so it no longer
// moves with the parent (a piece of a boss's orbit, of a swinging structure).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Destructible.h"

class RigidActivateListener : public platform::Component {
  PLATFORM_TYPE(RigidActivateListener)
 public:
  static void Describe(platform::TypeBuilder<RigidActivateListener>&) {}

  void Start() override;
  void OnDestroy() override;
  void OnActivated(platform::Destructible& activated);

  platform::Ref<platform::Destructible> rigid;
};
