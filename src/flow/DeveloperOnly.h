#pragma once
// Keeps a designer's tool (the level test button) off the player's screen: its object switches itself off when
// the run is not in developer mode (--dev).
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

class DeveloperOnly : public platform::Component {
  PLATFORM_TYPE(DeveloperOnly)
 public:
  static void Describe(platform::TypeBuilder<DeveloperOnly>&) {}

  void Awake() override;
};
