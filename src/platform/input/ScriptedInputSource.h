#pragma once
// Input from a JSON script of pointer, key and text events by frame number, for tests and bots.
//   {"events": [{"frame": 30, "pointer": "down", "x": 540, "y": 700},
//               {"frame": 31, "pointer": "move", "x": 560, "y": 720},
//               {"frame": 40, "pointer": "up", "x": 600, "y": 800},
//               {"frame": 50, "key": "e"}, {"frame": 55, "text": "12"}]}
// Positions are screen pixels with the origin at the bottom-left corner; the pointer also acts as finger 0.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"

namespace platform {

class ScriptedInputSource : public InputSource {
 public:
  struct ScriptEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, Text };
    int frame = 0;
    Kind kind = Kind::PointerMove;
    glm::vec2 position{0.0f};
    std::string text;  // the key name or the typed text
  };

  // False with `error` naming the file, the JSON pointer and what was expected. An event of frame f plays on frame
  // f + `frameOffset`: a script counted from a level's first frame, played in a level loaded after frame
  // `frameOffset`.
  bool LoadFile(const std::filesystem::path& file, std::string& error, int frameOffset = 0);
  // Written whole or not at all, one event a line, in the format LoadFile reads; false with `error` set.
  static bool SaveFile(const std::filesystem::path& file, const std::vector<ScriptEvent>& events, std::string& error);
  bool LoadJson(const nlohmann::json& json, const std::string& file, std::string& error, int frameOffset = 0);
  void Add(const ScriptEvent& event);
  void Poll(InputState& state) override;
  int LastFrame() const;

 private:
  void Apply(const ScriptEvent& event, InputState& state);

  std::vector<ScriptEvent> myEvents;  // sorted by frame
  size_t myNext = 0;
  std::vector<std::string> myReleasePending;
};

}  // namespace platform
