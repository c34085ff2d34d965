#pragma once
// A half-line in the world, as a camera casts one through a screen point.
#include <glm/glm.hpp>

namespace platform {

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;  // unit length
};

}  // namespace platform
