/*
 * Enabled lights join a shared list in RenderSystem and leave it when disabled; Current takes the
 * newest one, so disabling that hands over to an earlier light.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace platform {

void Light::Describe(TypeBuilder<Light>& t) { t.Field("color", &Light::color).Field("ambient", &Light::ambient); }
PLATFORM_REGISTER(Light)

void Light::OnEnable() { RenderSystem::Lights().Add(this); }

void Light::OnDisable() { RenderSystem::Lights().Remove(this); }

Light* Light::Current() { return RenderSystem::Lights().Last(); }

glm::vec3 Light::Direction() const { return GetTransform().Forward(); }

}  // namespace platform
