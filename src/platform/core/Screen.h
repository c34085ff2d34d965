#pragma once
// The screen the game draws to, in pixels with the origin at the bottom-left corner.
#include <glm/glm.hpp>

namespace platform {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  bool Contains(const glm::vec2& point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

class Screen {
 public:
  static inline int width = 1080;   // the headless screen, a portrait phone
  static inline int height = 1920;
  static inline float dpi = 420.0f;
  static inline Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};

  static void SetSize(int newWidth, int newHeight) {
    const bool fullSafeArea = safeArea == Rect{0.0f, 0.0f, float(width), float(height)};
    width = newWidth;
    height = newHeight;
    if (fullSafeArea) safeArea = {0.0f, 0.0f, float(width), float(height)};
  }
};

}  // namespace platform
