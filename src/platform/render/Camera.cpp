/*
 * Ties a scene camera to the pure functions of CameraMath. While enabled, a camera sits in the
 * list that RenderSystem holds, and Main picks from that list. The conversions rebuild the view
 * from the transform and the projection from the fields on each call, so a moved camera or a
 * resized screen counts at once and there is no cache to refresh.
 */
#include "platform/render/Camera.h"

#include "platform/core/Object.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/CameraMath.h"
#include "platform/render/RenderSystem.h"

namespace platform {

// The number pairs are bounds. The perspective scale divides by the tangent of half the field of
// view, which is zero at 0 degrees and has no finite value at 180, hence 1 to 179.
void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView, {1, 179})
      .Field("nearClipPlane", &Camera::nearClipPlane, {0.0001, 1e5})
      .Field("farClipPlane", &Camera::farClipPlane, {0.001, 1e7})
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
}
PLATFORM_REGISTER(Camera)

void Camera::OnEnable() { RenderSystem::Cameras().Add(this); }

// The list holds raw pointers, so a camera must leave it before it dies, or Main would read a dead
// object.
void Camera::OnDisable() { RenderSystem::Cameras().Remove(this); }

Camera* Camera::Main() {
  const auto cameras = RenderSystem::Cameras().Items();
  for (Camera* camera : cameras) {
    if (camera->GetObject().CompareTag("MainCamera")) return camera;
  }
  // Without a tagged camera the one enabled earliest wins, as the list keeps the order of
  // enabling.
  return cameras.empty() ? nullptr : cameras.front();
}

glm::vec2 Camera::ScreenSize() { return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }

float Camera::Aspect() const {
  const glm::vec2 size = ScreenSize();
  // A screen of 1080 x 1920 gives 0.5625; a height of zero gives 1 instead of a division by zero.
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

// Takes only position and rotation, so the object's scale does not reach the view.
glm::mat4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  return CameraMath::View(transform.Position(), transform.Rotation());
}

glm::mat4 Camera::ProjectionMatrix() const {
  return CameraMath::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return CameraMath::WorldToScreenPoint(ViewMatrix(), ProjectionMatrix(), ScreenSize(), world);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return CameraMath::ScreenToWorldPoint(ViewMatrix(), ProjectionMatrix(), ScreenSize(), screen);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  return CameraMath::ScreenPointToRay(ViewMatrix(), ProjectionMatrix(), ScreenSize(), screen);
}

}  // namespace platform
