#pragma once
// The scene's directional light: its object's +z is the way the light travels.
#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class Light : public Component {
  PLATFORM_TYPE(Light)
 public:
  static void Describe(TypeBuilder<Light>& t);

  void OnEnable() override;
  void OnDisable() override;

  // The most recently enabled light, or null.
  static Light* Current();
  glm::vec3 Direction() const;

  Color color{0.8f, 0.8f, 0.8f, 1.0f};
  // While a light is on, its ambient replaces the scene settings' ambient.
  Color ambient{0.3f, 0.3f, 0.3f, 1.0f};
};

}  // namespace platform
