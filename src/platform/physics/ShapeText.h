#pragma once
// Numbers and vectors as the physics error lines print them: "(0, 1, 1)", "-0.5".
#include <string>

#include <glm/glm.hpp>

namespace platform {

class ShapeText {
 public:
  static std::string Number(float value);
  static std::string Vector(glm::vec3 value);
};

}  // namespace platform
