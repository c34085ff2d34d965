#pragma once
// One bone's local placement as clips write it: position and rotation under its parent.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

struct BonePose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
