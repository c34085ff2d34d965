/*
 * Prints floats with six significant digits and no trailing zeros: 1 gives "1", 1234567 gives
 * "1.23457e+06".
 */
#include "platform/physics/ShapeText.h"

#include <cstdio>

namespace platform {

std::string ShapeText::Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

std::string ShapeText::Vector(glm::vec3 value) {
  return "(" + Number(value.x) + ", " + Number(value.y) + ", " + Number(value.z) + ")";
}

}  // namespace platform
