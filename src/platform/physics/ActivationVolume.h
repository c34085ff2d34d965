#pragma once
// A box trigger carried by a moving object (a rocket): the destructibles whose fragments it touches are activated.
#include "platform/physics/BoxCollider.h"

namespace platform {

class ActivationVolume : public BoxCollider {
  PLATFORM_TYPE(ActivationVolume)
 public:
  ActivationVolume();
  static void Describe(TypeBuilder<ActivationVolume>& t);

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;

  void SetSize(glm::vec3 newSize);
};

}  // namespace platform
