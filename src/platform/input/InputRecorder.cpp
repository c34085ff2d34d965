/*
 * Turns each frame's input state into script events, stamped with the frame number, and saves the
 * collected list through ScriptedInputSource.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace platform {

using Kind = ScriptedInputSource::ScriptEvent::Kind;

// In the order a script applies them: a press, the pointer's new place, a release, then keys and text.
void InputRecorder::PollInput() {
  const InputState& state = Input::State();
  const glm::vec2 position = state.pointerPosition;
  // The first frame always counts as moved, so the starting position is noted even when it equals
  // the initial (0, 0).
  const bool moved = !myPositionKnown || position != lastPosition;
  // A press or release event carries the position itself, so neither gets a separate move.
  if (state.pointerDown) Note(Kind::PointerDown, position);
  else if (moved && !state.pointerUp) Note(Kind::PointerMove, position);
  if (state.pointerUp) Note(Kind::PointerUp, position);
  for (const std::string& key : state.keysDown) Note(Kind::Key, position, key);
  if (!state.text.empty()) Note(Kind::Text, position, state.text);
  lastPosition = position;
  myPositionKnown = true;
}

void InputRecorder::Note(Kind kind, glm::vec2 position, std::string text) {
  myEvents.push_back({Time::frameCount, kind, position, std::move(text)});
}

bool InputRecorder::Save(const std::filesystem::path& file, std::string& error) const {
  return ScriptedInputSource::SaveFile(file, myEvents, error);
}

}  // namespace platform
