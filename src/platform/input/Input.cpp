/*
 * Answers key queries by exact name from one shared InputState and passes clipboard calls on to
 * the current input source.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/input/InputSource.h"

namespace platform {

InputState& Input::State() {
  static InputState state;
  return state;
}

bool Input::GetKeyDown(std::string_view key) {
  const auto& keys = State().keysDown;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::GetKey(std::string_view key) {
  const auto& keys = State().keysHeld;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// With no current source, reading gives an empty string and SetClipboard does nothing.
std::string Input::Clipboard() { return InputSource::Current() ? InputSource::Current()->Clipboard() : std::string(); }

void Input::SetClipboard(const std::string& text) {
  if (InputSource::Current()) InputSource::Current()->SetClipboard(text);
}

}  // namespace platform
