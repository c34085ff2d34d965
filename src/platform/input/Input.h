#pragma once
// What game code reads of the player's input this frame.
#include <string>
#include <string_view>

#include "platform/input/InputState.h"

namespace platform {

class Input {
 public:
  static bool GetPointerDown() { return State().pointerDown; }
  static bool GetPointerUp() { return State().pointerUp; }
  static bool GetPointerHeld() { return State().pointerHeld; }
  // Pixels, origin at the bottom-left corner of the screen.
  static glm::vec2 PointerPosition() { return State().pointerPosition; }
  // Where a script put the pointer on the level's drawing plane; none for a real pointer.
  static std::optional<glm::vec2> PointerLevelPoint() { return State().pointerLevelPoint; }
  static int TouchCount() { return static_cast<int>(State().touches.size()); }
  static const Touch& GetTouch(int index) { return State().touches[static_cast<size_t>(index)]; }
  static bool GetKeyDown(std::string_view key);
  static bool GetKey(std::string_view key);
  static const std::string& TypedText() { return State().text; }
  static std::string Clipboard();
  static void SetClipboard(const std::string& text);

  static InputState& State();
};

}  // namespace platform
