#pragma once
// The level designer's fog switch, for comparing the frame rate of a level with and without its fog.
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

class PerformanceTester : public platform::Component {
  PLATFORM_TYPE(PerformanceTester)
 public:
  static void Describe(platform::TypeBuilder<PerformanceTester>& t);

  // Sets the fog of the scene loaded last.
  void SwitchFog(bool on);

 private:
  // For the switch's two buttons.
  void FogOn() { SwitchFog(true); }
  void FogOff() { SwitchFog(false); }
};
