#pragma once
// A full-screen colour over everything else (a camera flash); the game animates its alpha.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class ScreenOverlay : public Component {
  PLATFORM_TYPE(ScreenOverlay)
 public:
  static void Describe(TypeBuilder<ScreenOverlay>& t);

  void OnEnable() override;
  void OnDisable() override;

  // The most recently enabled overlay, or null; an inactive overlay covers nothing.
  static ScreenOverlay* Current();

  // Alpha 0 shows nothing.
  Color color{1.0f, 1.0f, 1.0f, 0.0f};
};

}  // namespace platform
