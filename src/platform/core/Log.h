#pragma once
// Information and error lines of the game, kept verbatim (rich-text mark-up included) and fanned out to sinks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);
  // For a complaint that can repeat every frame or for every copy of an object: a line is written the first
  // time only, until the next run of the engine.
  static void ErrorOnce(std::string_view line);
  static void WarningOnce(std::string_view line);
  static void ForgetRepeats();

  // Returns an id for RemoveSink. The console sink is on by default; tests and quiet runs switch it off.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetConsole(bool enabled);

  static const char* LevelName(LogLevel level);
};

// Records every line while alive; tests read what the game logged.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return myLines; }
  bool Contains(std::string_view fragment) const;
  bool ContainsError(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { myLines.clear(); }

 private:
  std::vector<Line> myLines;
  int mySinkId;
};

}  // namespace platform
