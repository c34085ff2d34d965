#include "characters/Billboard.h"

#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

PLATFORM_REGISTER(Billboard)

void Billboard::Start() {
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) {
    platform::Log::Warning("Billboard on '" + GetObject().Name() + "' found no main camera: left as it is");
    return;
  }
  platform::Transform& transform = GetTransform();
  const glm::vec3 forward = transform.Position() - camera->GetTransform().Position();
  // Straight above or below the camera the world's up cannot orient the sign; the view axis can.
  const bool vertical = glm::length(glm::cross(forward, glm::vec3(0, 1, 0))) < 1e-6f * glm::length(forward);
  transform.LookAt(transform.Position() + forward, vertical ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
}
