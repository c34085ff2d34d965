/*
 * Keeps enabled overlays in the render system's list; only the last one's colour reaches the
 * device, so several overlays do not blend together.
 */
#include "platform/render/ScreenOverlay.h"

#include "platform/render/RenderSystem.h"

namespace platform {

void ScreenOverlay::Describe(TypeBuilder<ScreenOverlay>& t) { t.Field("color", &ScreenOverlay::color); }
PLATFORM_REGISTER(ScreenOverlay)

void ScreenOverlay::OnEnable() { RenderSystem::Overlays().Add(this); }

void ScreenOverlay::OnDisable() { RenderSystem::Overlays().Remove(this); }

ScreenOverlay* ScreenOverlay::Current() { return RenderSystem::Overlays().Last(); }

}  // namespace platform
