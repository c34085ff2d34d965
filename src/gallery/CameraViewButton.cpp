/*
 * Turns a call of ChangeView, bound by name in data, into one request to GlobalCamMan with this
 * button's view and timing.
 */
#include "gallery/CameraViewButton.h"

#include "camera/TeskGlobalCamMan.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

PLATFORM_REGISTER(CameraViewButton)

void CameraViewButton::Describe(platform::TypeBuilder<CameraViewButton>& t) {
  t.Field("view", &CameraViewButton::view)
      .Field("delay", &CameraViewButton::delay, {0, 60})
      .Field("duration", &CameraViewButton::duration, {0, 60})
      .Method("ChangeView", &CameraViewButton::ChangeView);
}

void CameraViewButton::ChangeView() {
  // The view is dereferenced below, so an empty reference has to end the call here.
  if (!view) {
    platform::Log::ErrorOnce("CameraViewButton on '" + GetObject().Name() + "' has no view");
    return;
  }
  TeskUtilities::GlobalCamMan::ChangeView(*view, delay, duration);
}
