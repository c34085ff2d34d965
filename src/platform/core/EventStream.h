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
  // True once a line could not be written (a full disk); that is logged once and nothing more is written.
  static bool Failed();
  // Writes {"frame": N, "time": t, "type": type, ...fields}.
  static void Write(std::string_view type, const nlohmann::json& fields);

 private:
  static void ReportFailure();
};

}  // namespace platform
