#pragma once
// Camera matrices and screen/world conversions for the game's world, as pure functions.
//
// The world is left-handed like the level data: x right, y up, z away from the viewer; a camera looks
// along its local +z with its local +y up. Screen points are drawable pixels with the origin at the
// bottom-left of the viewport and y up (see RenderTypes.h); a screen point's z is the distance in front
// of the camera along its view axis (not along the ray).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Ray.h"

namespace platform {

class CameraMath {
 public:
  static glm::mat4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
  static glm::mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
  static glm::mat4 View(const glm::vec3& position, const glm::quat& rotation);

  // Returns (x, y) in pixels and z = depth in front of the camera.
  static glm::vec3 WorldToScreenPoint(const glm::mat4& view, const glm::mat4& projection, glm::vec2 viewportSize,
                                      const glm::vec3& world);
  static glm::vec3 ScreenToWorldPoint(const glm::mat4& view, const glm::mat4& projection, glm::vec2 viewportSize,
                                      const glm::vec3& screen);
  // The ray starts on the near plane.
  static Ray ScreenPointToRay(const glm::mat4& view, const glm::mat4& projection, glm::vec2 viewportSize,
                              glm::vec2 screen);

 private:
  static glm::vec2 ScreenToNdc(glm::vec2 viewportSize, glm::vec2 screen);
  static glm::vec3 UnprojectToView(const glm::mat4& inverseProjection, glm::vec2 ndc, float ndcDepth);
};

}  // namespace platform
