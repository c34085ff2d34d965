#pragma once
// The testers' panel: jump to any level by its number, or restart the current one. Its object is the whole
// panel: its open button toggles it, a tap beside it closes it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/InputField.h"

class LevelLoaderTester : public platform::Component {
  PLATFORM_TYPE(LevelLoaderTester)
 public:
  static void Describe(platform::TypeBuilder<LevelLoaderTester>& t);

  // For the panel's buttons. A text that is not a whole number loads nothing.
  void LoadLevel();
  void RestarLevel();
  void Toggle();
  void Close();

  // The level number, counted from 1.
  platform::Ref<platform::InputField> levelIF;
};
