#pragma once
// Writes down the pointer, key and text events of a run as an input script (--record), frame by frame, so the
// run replays with --input-script to the same outcome. Add it after the input source: it reads the state the
// source filled this frame.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/input/ScriptedInputSource.h"

namespace platform {

class InputRecorder : public EngineSystem {
 public:
  void PollInput() override;
  // Whole or not at all; false with `error` set.
  bool Save(const std::filesystem::path& file, std::string& error) const;
  const std::vector<ScriptedInputSource::ScriptEvent>& Events() const { return myEvents; }

 private:
  void Note(ScriptedInputSource::ScriptEvent::Kind kind, glm::vec2 position, std::string text = {});

  std::vector<ScriptedInputSource::ScriptEvent> myEvents;
  glm::vec2 lastPosition{0.0f};
  bool myPositionKnown = false;
};

}  // namespace platform
