#pragma once
// The first scene of the build: shows itself for two seconds and until a consent prompt is answered, then loads
// the player's saved level.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"

class SplashScreen : public platform::Component {
  PLATFORM_TYPE(SplashScreen)
 public:
  static void Describe(platform::TypeBuilder<SplashScreen>&) {}

  void Start() override;

 private:
  platform::Routine ShowThenLoad();
};
