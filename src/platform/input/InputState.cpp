/*
 * Applies input events to the frame's state, separating one-frame edges from what stays held.
 * BeginFrame must run before a new frame's events are applied, or it would wipe them.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace platform {

void InputState::BeginFrame() {
  pointerDown = false;
  pointerUp = false;
  keysDown.clear();
  text.clear();
  // Finished touches go before the phases are reset; afterwards they could not be told from
  // resting ones.
  std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& touch : touches) touch.phase = TouchPhase::Stationary;
}

void InputState::PressKey(const std::string& key) {
  keysDown.push_back(key);
  if (std::find(keysHeld.begin(), keysHeld.end(), key) == keysHeld.end()) keysHeld.push_back(key);
}

// keysDown keeps the key, so a tap within one frame still counts as pressed.
void InputState::ReleaseKey(const std::string& key) { std::erase(keysHeld, key); }

void InputState::PointerPress(const glm::vec2& position, std::optional<glm::vec2> levelPoint) {
  pointerDown = true;
  pointerHeld = true;
  PointerMove(position, levelPoint);
}

void InputState::PointerMove(const glm::vec2& position, std::optional<glm::vec2> levelPoint) {
  pointerPosition = position;
  pointerLevelPoint = levelPoint;
}

void InputState::PointerRelease(const glm::vec2& position, std::optional<glm::vec2> levelPoint) {
  pointerUp = true;
  pointerHeld = false;
  PointerMove(position, levelPoint);
}

}  // namespace platform
