/*
 * Publishes the look's fields and fog methods through Describe and keeps enabled instances in the
 * render system's static list. Current reads the end of that list whenever a frame is drawn, so
 * enabling or disabling one takes effect in the next frame.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/RenderSystem.h"

namespace platform {

void RenderSettings::Describe(TypeBuilder<RenderSettings>& t) {
  t.Field("fog", &RenderSettings::fog)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogStart", &RenderSettings::fogStart, {0, 1e7})
      .Field("fogEnd", &RenderSettings::fogEnd, {0, 1e7})
      .Field("groundHeight", &RenderSettings::groundHeight)
      .Field("ambient", &RenderSettings::ambient)
      .Method("EnableFog", &RenderSettings::EnableFog)
      .Method("DisableFog", &RenderSettings::DisableFog);
}
PLATFORM_REGISTER(RenderSettings)

void RenderSettings::OnEnable() { RenderSystem::Settings().Add(this); }

void RenderSettings::OnDisable() { RenderSystem::Settings().Remove(this); }

RenderSettings* RenderSettings::Current() { return RenderSystem::Settings().Last(); }

}  // namespace platform
