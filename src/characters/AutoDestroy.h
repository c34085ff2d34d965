#pragma once
// Removes a temporary object (an effect, a death effect's copy) a fixed time of game time after it first runs.
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

class AutoDestroy : public platform::Component {
  PLATFORM_TYPE(AutoDestroy)
 public:
  static void Describe(platform::TypeBuilder<AutoDestroy>& t);

  void Start() override;

  float destroyAfter = 1.0f;  // seconds
};
