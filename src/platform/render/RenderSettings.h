#pragma once
// A scene's look: fog, the ground height blob shadows fall on, and the ambient light of a scene without a light.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class RenderSettings : public Component {
  PLATFORM_TYPE(RenderSettings)
 public:
  static void Describe(TypeBuilder<RenderSettings>& t);

  void OnEnable() override;
  void OnDisable() override;

  // The most recently enabled settings (the scene loaded last), or null.
  static RenderSettings* Current();
  // The fog switch of a screen control.
  void SetFog(bool on) { fog = on; }
  void EnableFog() { SetFog(true); }
  void DisableFog() { SetFog(false); }

  bool fog = false;
  Color fogColor{0.75f, 0.82f, 0.9f, 1.0f};
  float fogStart = 20.0f;  // distance from the camera where fog begins
  float fogEnd = 80.0f;    // and where it hides everything
  float groundHeight = 0.0f;
  Color ambient{0.35f, 0.35f, 0.35f, 1.0f};
};

}  // namespace platform
