/*
 * Prints a line to the console, if enabled, and then passes it to the registered sinks in the
 * order they were added. The level functions all go through Write, and the Once variants first
 * check a set of texts already said. LogCapture is a sink tied to an object's lifetime that stores
 * copies of the lines.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <set>
#include <utility>

namespace platform {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  // One set serves both levels: a text already said as a warning is also held back as an error.
  std::set<std::string, std::less<>> said;
  int nextId = 1;
  bool console = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  if (state.console) {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // A string_view need not end in a null character, so its length is passed explicitly.
    std::fprintf(out, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    std::fflush(out);
  }
  // Index loop: a sink may add another sink while a line is written.
  for (size_t i = 0; i < state.sinks.size(); ++i) {
    state.sinks[i].sink(level, line);
  }
}

void Log::ErrorOnce(std::string_view line) {
  // The whole text is the key, so "slot 1" and "slot 2" are each written once.
  if (State().said.emplace(line).second) Error(line);
}

void Log::WarningOnce(std::string_view line) {
  if (State().said.emplace(line).second) Warning(line);
}

void Log::ForgetRepeats() { State().said.clear(); }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  state.sinks.push_back({state.nextId, std::move(sink)});
  // Ids count up from 1 and are not reused, so a stale id does not remove a later sink.
  return state.nextId++;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    if (it->id == id) {
      sinks.erase(it);
      return;
    }
  }
}

void Log::SetConsole(bool enabled) { State().console = enabled; }

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

// The sink holds `this`, which is why a capture cannot be copied. myLines is declared before
// mySinkId and so exists before the first line can arrive.
LogCapture::LogCapture()
    : mySinkId(Log::AddSink([this](LogLevel level, std::string_view line) {
        myLines.push_back({level, std::string(line)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(mySinkId); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::ContainsError(std::string_view fragment) const {
  for (const Line& line : myLines) {
    if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
  int count = 0;
  for (const Line& line : myLines) {
    if (line.text.find(fragment) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace platform
