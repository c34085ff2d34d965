/*
 * FogOn and FogOff take no arguments, so they can be registered by name; both lead to SwitchFog,
 * which changes the current render settings or, without any, only logs a warning.
 */
#include "flow/PerformanceTester.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"

PLATFORM_REGISTER(PerformanceTester)

void PerformanceTester::Describe(platform::TypeBuilder<PerformanceTester>& t) {
  t.Method("FogOn", &PerformanceTester::FogOn).Method("FogOff", &PerformanceTester::FogOff);
}

void PerformanceTester::SwitchFog(bool on) {
  platform::RenderSettings* settings = platform::RenderSettings::Current();
  if (!settings) {
    platform::Log::Warning("PerformanceTester: the scene has no render settings, so no fog to switch");
    return;
  }
  settings->SetFog(on);
}
