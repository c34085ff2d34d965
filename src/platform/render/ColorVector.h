#pragma once
// Scene colours as the vectors a render device takes.
#include <glm/glm.hpp>

#include "platform/core/Color.h"

namespace platform {

class ColorVector {
 public:
  static glm::vec4 Rgba(const Color& colour) { return {colour.r, colour.g, colour.b, colour.a}; }
  static glm::vec3 Rgb(const Color& colour) { return {colour.r, colour.g, colour.b}; }
};

}  // namespace platform
