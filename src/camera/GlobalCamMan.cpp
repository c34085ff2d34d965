/*
 * Relays shake and flash requests to whatever has subscribed, through two events that exist once
 * Initialize has run.
 */
#include "camera/GlobalCamMan.h"

#include "camera/CameraEffects.h"

void GlobalCamMan::FlashData::Describe(platform::RecordBuilder<FlashData>& r) {
  TeskUtilities::CameraEffects::DescribeFlashData(r);
}

void GlobalCamMan::Initialize() {
  // Another camera's call must not replace the events, or handlers already added would be lost.
  if (initialized) return;
  OnCamShake = std::make_unique<CamShakeEvent>();
  OnCamFlash = std::make_unique<CamFlashEvent>();
  initialized = true;
}

void GlobalCamMan::Shake(float power, float duration) {
  if (OnCamShake) OnCamShake->Invoke(power, duration);
}

void GlobalCamMan::Flash(FlashData data) {
  if (OnCamFlash) OnCamFlash->Invoke(data);
}
