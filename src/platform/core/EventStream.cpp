#include "platform/core/EventStream.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

struct StreamState {
  std::FILE* file = nullptr;
  int logSink = 0;
};

StreamState& State() {
  static StreamState state;
  return state;
}

}  // namespace

bool EventStream::Open(const std::filesystem::path& file, std::string& error) {
  Close();
  StreamState& state = State();
  state.file = std::fopen(file.c_str(), "w");
  if (!state.file) {
    error = file.string() + ": cannot be opened for writing";
    return false;
  }
  state.logSink = Log::AddSink([](LogLevel level, std::string_view line) {
    Write("log", {{"level", Log::LevelName(level)}, {"text", line}});
  });
  return true;
}

void EventStream::Close() {
  StreamState& state = State();
  if (!state.file) return;
  Log::RemoveSink(state.logSink);
  std::fclose(state.file);
  state.file = nullptr;
}

bool EventStream::IsOpen() { return State().file != nullptr; }

void EventStream::Write(std::string_view type, const nlohmann::json& fields) {
  std::FILE* file = State().file;
  if (!file) return;
  nlohmann::json line = {{"frame", Time::frameCount}, {"time", Time::time}, {"type", type}};
  for (const auto& [key, value] : fields.items()) line[key] = value;
  // Lines a bot reads while the game runs must be whole: write and flush each one.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::fwrite(text.data(), 1, text.size(), file);
  std::fflush(file);
}

}  // namespace platform
