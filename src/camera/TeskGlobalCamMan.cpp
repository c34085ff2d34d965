/*
 * Passes view changes, shakes and flashes on to three event lists that Initialize creates
 * together; before that a request does nothing.
 */
#include "camera/TeskGlobalCamMan.h"

#include "camera/CameraEffects.h"

namespace TeskUtilities {

void GlobalCamMan::FlashData::Describe(platform::RecordBuilder<FlashData>& r) { CameraEffects::DescribeFlashData(r); }

void GlobalCamMan::Initialize() {
  // Several cameras may call this: new lists would lose the subscriptions already made on the old
  // ones.
  if (initialized) return;
  OnShake = std::make_unique<CamShakeEvent>();
  OnFlash = std::make_unique<CamFlashEvent>();
  OnChangeView = std::make_unique<CamChangeViewEvent>();
  initialized = true;
}

void GlobalCamMan::ChangeView(const TeskCameraView& view, float delay, float duration) {
  if (OnChangeView) OnChangeView->Invoke(view, delay, duration);
}

void GlobalCamMan::Shake(float power, float duration) {
  if (OnShake) OnShake->Invoke(power, duration);
}

void GlobalCamMan::Flash(FlashData data) {
  if (OnFlash) OnFlash->Invoke(data);
}

}  // namespace TeskUtilities
