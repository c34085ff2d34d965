#pragma once
// This frame's pointer, touches, keys and typed text, as a source fills it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

struct InputState {
  // The one pointer: the mouse, or the first finger on a touch screen.
  bool pointerDown = false;
  bool pointerUp = false;
  bool pointerHeld = false;
  glm::vec2 pointerPosition{0.0f};
  std::vector<Touch> touches;
  std::vector<std::string> keysDown;  // pressed this frame, by name ("e", "left alt", "return")
  std::vector<std::string> keysHeld;
  std::string text;                   // typed this frame

  // Clears what lasts one frame; held state and positions stay.
  void BeginFrame();
  void PressKey(const std::string& key);
  void ReleaseKey(const std::string& key);
  void PointerPress(const glm::vec2& position);
  void PointerMove(const glm::vec2& position);
  void PointerRelease(const glm::vec2& position);
};

}  // namespace platform
