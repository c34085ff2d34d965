#pragma once
// What a pointer handler is told: where the pointer is and where the press began.
#include <glm/glm.hpp>

namespace platform {

class Object;

struct PointerEventData {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 pressPosition{0.0f};
  Object* target = nullptr;       // the object the event was delivered to
};

}  // namespace platform
