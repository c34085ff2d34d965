#pragma once
// Fits its rectangle to the screen's safe area (the part no notch or rounded corner covers), following changes.
#include "platform/core/Component.h"
#include "platform/core/Screen.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class SafeArea : public Component {
  PLATFORM_TYPE(SafeArea)
 public:
  static void Describe(TypeBuilder<SafeArea>&) {}

  void OnEnable() override;
  void Update() override;

 private:
  void Fit();

  Rect lastSafeArea;
  glm::ivec2 lastScreen{0};
};

}  // namespace platform
