#pragma once
// The scene object under a screen point: the first collider a ray from the main camera meets.
#include <glm/glm.hpp>

namespace platform {

class Object;

class PhysicsPicker {
 public:
  // The collider's own object (a trigger child of a body answers for itself); null without a camera or a hit.
  static Object* Pick(glm::vec2 screenPoint);
};

}  // namespace platform
