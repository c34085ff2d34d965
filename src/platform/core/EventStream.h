#pragma once
// The observable run: every log line, scene load and analytics event as one JSON line with the frame
// number and game time, for tests and bots (--events FILE).
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

class EventStream {
 public:
  // Starts writing to `file` and subscribes to the log. False with `error` when the file cannot be opened.
  static bool Open(const std::filesystem::path& file, std::string& error);
  static void Close();
  static bool IsOpen();
  // Writes {"frame": N, "time": t, "type": type, ...fields}.
  static void Write(std::string_view type, const nlohmann::json& fields);
};

}  // namespace platform
