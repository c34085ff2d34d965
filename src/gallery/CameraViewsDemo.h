#pragma once
// The camera-views scene's other buttons: a shake and a flash through the kit hub, and the switch between the
// kit camera's two ways of fitting the next view, moving (Pos) or zooming (FoV).
#include "camera/TeskCamera.h"
#include "camera/TeskGlobalCamMan.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

class CameraViewsDemo : public platform::Component {
  PLATFORM_TYPE(CameraViewsDemo)
 public:
  static void Describe(platform::TypeBuilder<CameraViewsDemo>& t);

  void Start() override;
  void Shake();
  void Flash();
  void SwitchAdaption();

  platform::Ref<TeskUtilities::TeskCamera> camera;
  float shakePower = 0.2f;     // world units of the largest offset
  float shakeDuration = 0.4f;  // seconds
  TeskUtilities::GlobalCamMan::FlashData flashData;
  platform::Ref<platform::Text> adaptionLabel;  // names the camera's way of fitting

 private:
  void ShowAdaption();
};
