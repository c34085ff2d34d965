#pragma once
// Input from a JSON script of pointer, key and text events by frame number, for tests, bots and the levels' proofs.
//   {"space": "pixels",
//    "events": [{"frame": 30, "pointer": "down", "x": 540, "y": 700},
//               {"frame": 31, "pointer": "move", "x": 560, "y": 720},
//               {"frame": 40, "pointer": "up", "x": 600, "y": 800},
//               {"frame": 50, "key": "e"}, {"frame": 55, "text": "12"}]}
// The script's "space" says what its positions are, so one script can play at every screen shape:
//   "pixels" (the default, what --record writes): screen pixels with the origin at the bottom-left corner;
//   "level": points of the level's drawing plane (world x and y at z = 0), placed each frame where the main camera
//            shows them, which is where the hero reads the pointer back;
//   "screen": shares of the screen's width and height from its bottom-left corner, 0 to 1.
// The pointer also acts as finger 0. Members of the script other than "space" and "events" are the caller's.
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"

namespace platform {

class ScriptedInputSource : public InputSource {
 public:
  enum class Space { Pixels, Level, Screen };
  struct ScriptEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, Text };
    int frame = 0;
    Kind kind = Kind::PointerMove;
    glm::vec2 position{0.0f};  // in `space`
    std::string text;          // the key name or the typed text
    Space space = Space::Pixels;
  };

  // Where the main camera shows a world point, in screen pixels; nothing when no camera shows the world. The game's
  // systems set it while they run; without it a level point leaves the pointer where it is.
  static inline std::function<std::optional<glm::vec2>(const glm::vec3&)> worldToScreen;

  // False with `error` naming the file, the JSON pointer and what was expected. An event of frame f plays on frame
  // f + `frameOffset`: a script counted from a level's first frame, played in a level loaded after frame
  // `frameOffset`.
  bool LoadFile(const std::filesystem::path& file, std::string& error, int frameOffset = 0);
  bool LoadJson(const nlohmann::json& json, const std::string& file, std::string& error, int frameOffset = 0);
  // The events of a script (an object with "events", or the bare array) as LoadJson reads them, without playing
  // them; false with `error` set.
  static bool Parse(const nlohmann::json& json, const std::string& file, std::string& error,
                    std::vector<ScriptEvent>& events, int frameOffset = 0);
  // Written whole or not at all, one event a line, in the format LoadFile reads, after `members` (the caller's);
  // the pointer events must share one space. False with `error` set.
  static bool SaveFile(const std::filesystem::path& file, const std::vector<ScriptEvent>& events, std::string& error);
  static bool SaveFile(const std::filesystem::path& file, const nlohmann::ordered_json& members,
                       const std::vector<ScriptEvent>& events, std::string& error);
  // "pixels", "level", "screen".
  static const char* SpaceName(Space space);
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
