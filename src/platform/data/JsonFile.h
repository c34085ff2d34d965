#pragma once
// Bounded reading of the game's JSON files: regular files only, a size limit and a nesting limit, and every
// failure a message instead of an exception, so no file can crash the game or hold it up.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

class JsonFile {
 public:
  /// Far above any level or script (the largest ships at about 130 KB); stops a device or a runaway file.
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
  /// Levels of arrays and objects; the shipped files need about 20. Deeper text would overflow the stack of
  /// every recursive walk over the value (copying, comparing, dumping).
  static constexpr int kMaxDepth = 128;

  enum class Status { Read, Missing, Refused };

  // Reads all of a regular file of at most `maxBytes`. `problem` says why not, without the file's name.
  // A pipe or device is refused without waiting on it.
  static Status ReadText(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                         std::string& problem);
  // False with `problem` (syntax error and its place, a number out of range, too deep a nesting).
  static bool Parse(std::string_view text, nlohmann::json& out, std::string& problem);
  // ReadText and Parse.
  static bool Load(const std::filesystem::path& file, nlohmann::json& out, std::string& problem,
                   std::size_t maxBytes = kMaxBytes);
  // Load, with the error reading "<file>: <problem>".
  static bool Read(const std::filesystem::path& file, nlohmann::json& out, std::string& error,
                   std::size_t maxBytes = kMaxBytes);

  // An integer (or a float with an integral value) within [min, max]: no wrapping, no undefined conversion.
  static bool IntegerIn(const nlohmann::json& value, long long min, long long max, long long& out);
  // A number a float can hold: finite and within the float range.
  static bool FloatIn(const nlohmann::json& value, float& out);

  // A value for a message: its type and the start of its text, short whatever the value's size or depth.
  static std::string Describe(const nlohmann::json& value);
  // "16 MiB", "4096 bytes": a limit as a message states it.
  static std::string SizeText(std::size_t bytes);
};

}  // namespace platform
