#pragma once
// The one layout of the game's data files, so they read well and diff cleanly: a value that fits on its line
// stays on one line ({"type": "Bomb", "range": 2.6}, [0, 1.5, 0]); a longer object or array opens one member a
// line, indented by two spaces. Formatting the text of a formatted file gives the same text.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

class JsonLayout {
 public:
  static constexpr int kWidth = 110;

  // With a final newline. Members keep their order: a file reads as its author wrote it.
  static std::string Format(const nlohmann::ordered_json& value);
  // The text of a JSON file laid out; false with `problem` set when it does not parse (naming no file).
  static bool FormatText(const std::string& text, std::string& formatted, std::string& problem);
};

}  // namespace platform
