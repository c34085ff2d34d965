#pragma once
// This frame's pointer, touches, keys and typed text, as a source fills it.
#include <glm/glm.hpp>
#include <optional>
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
  // The point of the level's drawing plane a script put the pointer on (its "level" space), exact where the
  // screen's pixels would round it differently at each screen shape; none for a real pointer.
  std::optional<glm::vec2> pointerLevelPoint;
  std::vector<Touch> touches;
  std::vector<std::string> keysDown;  // pressed this frame, by name ("e", "left alt", "return")
  std::vector<std::string> keysHeld;
  std::string text;                   // typed this frame

  // Clears what lasts one frame; held state and positions stay.
  void BeginFrame();
  void PressKey(const std::string& key);
  void ReleaseKey(const std::string& key);
  // Each sets the pointer's level point to `levelPoint`: a real pointer has none.
  void PointerPress(const glm::vec2& position, std::optional<glm::vec2> levelPoint = std::nullopt);
  void PointerMove(const glm::vec2& position, std::optional<glm::vec2> levelPoint = std::nullopt);
  void PointerRelease(const glm::vec2& position, std::optional<glm::vec2> levelPoint = std::nullopt);
};

}  // namespace platform
