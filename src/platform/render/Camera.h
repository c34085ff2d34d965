#pragma once
// A perspective camera looking along its object's +z; converts between screen pixels and the world.
#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/Ray.h"

namespace platform {

class Camera : public Component {
  PLATFORM_TYPE(Camera)
 public:
  static void Describe(TypeBuilder<Camera>& t);

  void OnEnable() override;
  void OnDisable() override;

  // The enabled camera on an object tagged "MainCamera", else the first enabled camera; null when none is.
  static Camera* Main();

  // Width over height of the screen.
  float Aspect() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  // Screen points are pixels from the bottom-left corner; z is the depth in front of the camera along its view.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // Starts on the near plane.
  Ray ScreenPointToRay(glm::vec2 screen) const;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.47f, 0.68f, 0.86f, 1.0f};
  // Only the main camera draws; depth is kept for scenes that order several cameras.
  float depth = 0.0f;

 private:
  static glm::vec2 ScreenSize();
};

}  // namespace platform
