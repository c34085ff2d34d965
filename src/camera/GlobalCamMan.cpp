#include "camera/GlobalCamMan.h"

void GlobalCamMan::FlashData::Describe(platform::RecordBuilder<FlashData>& r) {
  r.Field("Color", &FlashData::Color)
      .Field("Power", &FlashData::Power, {0, 100})
      .Field("ShowDuration", &FlashData::ShowDuration, {0, 60})
      .Field("VisibleDuration", &FlashData::VisibleDuration, {0, 60})
      .Field("HideDuration", &FlashData::HideDuration, {0, 60});
}

void GlobalCamMan::Initialize() {
  if (initialized) return;
  OnCamShake = std::make_unique<CamShakeEvent>();
  OnCamFlash = std::make_unique<CamFlashEvent>();
  initialized = true;
}

void GlobalCamMan::Shake(float power, float duration) {
  if (OnCamShake) OnCamShake->Invoke(power, duration);
}

void GlobalCamMan::Flash(FlashData data) {
  if (OnCamFlash && !reduceFlashes) OnCamFlash->Invoke(data);
}
