/*
 * Gives the scene's buttons their actions. Shake and Flash pass the tuned values to GlobalCamMan
 * and need no camera reference, while SwitchAdaption changes the referenced camera directly. The
 * label is rewritten from the camera's mode at the start and after each switch, so it keeps no
 * state of its own.
 */
#include "gallery/CameraViewsDemo.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

PLATFORM_REGISTER(CameraViewsDemo)

using TeskUtilities::TeskCamera;

void CameraViewsDemo::Describe(platform::TypeBuilder<CameraViewsDemo>& t) {
  t.Field("camera", &CameraViewsDemo::camera)
      .Field("shakePower", &CameraViewsDemo::shakePower, {0, 10})
      .Field("shakeDuration", &CameraViewsDemo::shakeDuration, {0, 60})
      .Field("flashData", &CameraViewsDemo::flashData)
      .Field("adaptionLabel", &CameraViewsDemo::adaptionLabel)
      .Method("Shake", &CameraViewsDemo::Shake)
      .Method("Flash", &CameraViewsDemo::Flash)
      .Method("SwitchAdaption", &CameraViewsDemo::SwitchAdaption);
}

void CameraViewsDemo::Start() { ShowAdaption(); }

void CameraViewsDemo::Shake() { TeskUtilities::GlobalCamMan::Shake(shakePower, shakeDuration); }

void CameraViewsDemo::Flash() { TeskUtilities::GlobalCamMan::Flash(flashData); }

// Takes effect with the next view change: a camera that fits its view already fits it either way.
void CameraViewsDemo::SwitchAdaption() {
  if (!camera) {
    platform::Log::ErrorOnce("CameraViewsDemo on '" + GetObject().Name() + "' has no camera");
    return;
  }
  // Pos becomes FoV and the label reads "FIT: ZOOM"; a second press brings back Pos and "FIT:
  // MOVE".
  const bool moving = camera->camAdaptionType == TeskCamera::AdaptionType::Pos;
  camera->camAdaptionType = moving ? TeskCamera::AdaptionType::FoV : TeskCamera::AdaptionType::Pos;
  ShowAdaption();
}

void CameraViewsDemo::ShowAdaption() {
  // The label is optional: without it the switch still works.
  if (!camera || !adaptionLabel) return;
  adaptionLabel->SetText(camera->camAdaptionType == TeskCamera::AdaptionType::Pos ? "FIT: MOVE" : "FIT: ZOOM");
}
