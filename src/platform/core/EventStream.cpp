/*
 * Writes one JSON object per line to a single process-wide file. Open registers a log sink that
 * calls Write, so log lines arrive here as "log" events beside those written directly, and Close
 * removes that sink before closing the file. The calls share one static state; the first failure
 * sets a flag in it that makes later writes do nothing until the next Open.
 */
#include "platform/core/EventStream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

struct StreamState {
  std::FILE* file = nullptr;
  std::filesystem::path path;
  int logSink = 0;
  bool failed = false;
};

StreamState& State() {
  static StreamState state;
  return state;
}

}  // namespace

bool EventStream::Open(const std::filesystem::path& file, std::string& error) {
  // Ends any earlier stream, so a second Open leaves neither an open file nor a second sink
  // behind.
  Close();
  StreamState& state = State();
  state.path = file;
  state.failed = false;
  state.file = std::fopen(file.c_str(), "w");
  if (!state.file) {
    error = file.string() + ": cannot be opened for writing (" + std::strerror(errno) + ")";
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
  std::FILE* file = std::exchange(state.file, nullptr);
  if (std::fclose(file) != 0) ReportFailure();
}

bool EventStream::IsOpen() { return State().file != nullptr; }

bool EventStream::Failed() { return State().failed; }

void EventStream::ReportFailure() {
  StreamState& state = State();
  if (state.failed) return;
  // Copied before the string building and logging below, which may change errno.
  const int error = errno;
  // Marked first: the log line about it comes back here through the log's sink.
  state.failed = true;
  Log::Error(state.path.string() + ": events could not be written (" + std::strerror(error) +
             "); the rest of this run's events are lost");
}

void EventStream::Write(std::string_view type, const nlohmann::json& fields) {
  std::FILE* file = State().file;
  if (!file || State().failed) return;
  nlohmann::json line = {{"frame", Time::frameCount}, {"time", Time::time}, {"type", type}};
  // Merged last, so a field named "type" would replace the argument.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  // Lines a bot reads while the game runs must be whole: write and flush each one.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // fwrite may only fill the buffer, so a full disk can first show up in fflush.
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) ReportFailure();
}

}  // namespace platform
