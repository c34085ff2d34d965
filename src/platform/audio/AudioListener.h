#pragma once
// The scene's ears: while disabled, nothing is heard (advertisements switch it off).
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class AudioListener : public Component {
  PLATFORM_TYPE(AudioListener)
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
