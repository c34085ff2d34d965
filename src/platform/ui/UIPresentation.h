#pragma once
// How an object and everything under it appear this frame: screen animations and pressed buttons change it.
#include <glm/glm.hpp>

namespace platform {

struct UIPresentation {
  bool drawn = true;
  bool interactive = true;  // takes pointer events
  float alpha = 1.0f;
  float scale = 1.0f;       // about the object's pivot
  glm::vec2 offset{0.0f};   // screen pixels
};

}  // namespace platform
