#pragma once
// The screen the game draws to, in pixels with the origin at the bottom-left corner.
#include <algorithm>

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

  // The headless phone again, without a notch.
  static void Reset() {
    width = 1080;
    height = 1920;
    dpi = 420.0f;
    safeArea = {0.0f, 0.0f, 1080.0f, 1920.0f};
    ourInsets = {0.0f, 0.0f, 0.0f, 0.0f};
  }

  // The safe area keeps its distance from each edge: a notch stays a notch while a window is resized or turned,
  // and a screen without one keeps a full safe area. A screen of no size (a minimised window) has no edges to
  // measure from, so the distances from before it stand.
  static void SetSize(int newWidth, int newHeight) {
    if (width > 0 && height > 0) {
      ourInsets = {safeArea.x, safeArea.y, float(width) - safeArea.x - safeArea.width,
                   float(height) - safeArea.y - safeArea.height};
    }
    width = newWidth;
    height = newHeight;
    safeArea = {ourInsets.left, ourInsets.bottom, std::max(float(width) - ourInsets.left - ourInsets.right, 0.0f),
                std::max(float(height) - ourInsets.bottom - ourInsets.top, 0.0f)};
  }

 private:
  struct Insets {
    float left, bottom, right, top;
  };
  static inline Insets ourInsets{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
