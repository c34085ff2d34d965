/*
 * Builds the camera matrices and takes points through them in both directions. Going to the
 * screen, a world point passes through view space, clip space and normalised device coordinates
 * (ndc, -1 to 1) to pixels. Going back, a pixel is unprojected at the near and the far plane, and
 * the two points span the line on which the answer lies. Both directions rely on the projection
 * mapping depth to -1 at the near plane and 1 at the far one.
 */
#include "platform/render/CameraMath.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace platform {

// LH keeps +z pointing forwards and NO gives the depth range of -1 to 1 that GL clips to; the
// unprojections below pass those same two depths.
glm::mat4 CameraMath::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
  return glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
}

// A half height of 5 with an aspect of 2 shows y from -5 to 5 and x from -10 to 10.
glm::mat4 CameraMath::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
  const float halfWidth = halfHeight * aspect;
  return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

glm::mat4 CameraMath::View(const glm::vec3& position, const glm::quat& rotation) {
  // The view is the inverse of the camera's rigid transform; no axis flip, since the world is left-handed too.
  const glm::mat3 toCamera = glm::transpose(glm::mat3_cast(rotation));
  glm::mat4 view(toCamera);
  // The position is rotated into camera axes before it is negated, because the view matrix applies
  // its rotation first and then this translation.
  view[3] = glm::vec4(-(toCamera * position), 1.0f);
  return view;
}

glm::vec3 CameraMath::WorldToScreenPoint(const glm::mat4& view, const glm::mat4& projection, glm::vec2 viewportSize,
                                         const glm::vec3& world) {
  const glm::vec4 viewPoint = view * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projection * viewPoint;
  // Under a perspective projection w equals the depth in view space. Behind the camera it is
  // negative, which mirrors x and y; the caller can tell by the negative z in the result.
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  const glm::vec2 pixels = (ndc * 0.5f + 0.5f) * viewportSize;
  return {pixels, viewPoint.z};
}

glm::vec3 CameraMath::ScreenToWorldPoint(const glm::mat4& view, const glm::mat4& projection, glm::vec2 viewportSize,
                                         const glm::vec3& screen) {
  const glm::mat4 inverseProjection = glm::inverse(projection);
  const glm::vec2 ndc = ScreenToNdc(viewportSize, screen);
  const glm::vec3 nearPoint = UnprojectToView(inverseProjection, ndc, -1.0f);
  const glm::vec3 farPoint = UnprojectToView(inverseProjection, ndc, 1.0f);
  // Depth runs linearly along the line in view space, though not in ndc. With planes at 0.3 and
  // 1000, a depth of 10 gives t = 9.7 / 999.7, about 0.0097. Depths outside the planes extrapolate
  // along the same line.
  const float t = (screen.z - nearPoint.z) / (farPoint.z - nearPoint.z);
  const glm::vec3 viewPoint = nearPoint + (farPoint - nearPoint) * t;
  return glm::vec3(glm::inverse(view) * glm::vec4(viewPoint, 1.0f));
}

Ray CameraMath::ScreenPointToRay(const glm::mat4& view, const glm::mat4& projection, glm::vec2 viewportSize,
                                 glm::vec2 screen) {
  const glm::mat4 inverseProjection = glm::inverse(projection);
  const glm::mat4 inverseView = glm::inverse(view);
  const glm::vec2 ndc = ScreenToNdc(viewportSize, screen);
  const glm::vec3 nearPoint(inverseView * glm::vec4(UnprojectToView(inverseProjection, ndc, -1.0f), 1.0f));
  const glm::vec3 farPoint(inverseView * glm::vec4(UnprojectToView(inverseProjection, ndc, 1.0f), 1.0f));
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec2 CameraMath::ScreenToNdc(glm::vec2 viewportSize, glm::vec2 screen) {
  // On a viewport 1080 wide, x = 270 becomes 0.25 * 2 - 1 = -0.5.
  return screen / viewportSize * 2.0f - 1.0f;
}

glm::vec3 CameraMath::UnprojectToView(const glm::mat4& inverseProjection, glm::vec2 ndc, float ndcDepth) {
  const glm::vec4 point = inverseProjection * glm::vec4(ndc, ndcDepth, 1.0f);
  // The inverse projection leaves a homogeneous point, so the division by w is what turns it into
  // a position.
  return glm::vec3(point) / point.w;
}

}  // namespace platform
