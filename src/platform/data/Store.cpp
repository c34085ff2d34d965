/*
 * Keeps typed values by key in memory and mirrors them to one JSON file. Open loads the main file,
 * or its backup when the main one is missing or damaged. Getters and setters then touch only the
 * map, and a change marks the shared StoreState dirty until Flush writes it. A file is taken only
 * if its version, its three typed sections and its checksum all hold. Without a successful Open,
 * changes stay in memory and Flush writes nothing.
 */
#include "platform/data/Store.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "platform/core/Log.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/JsonFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;

// Decode accepts exactly this number, so raising it makes existing files count as corrupt unless
// Decode learns to read them.
constexpr int kVersion = 1;
constexpr const char* kFileName = "store.json";
/// Preferences and progress take a few kilobytes; a save past this is refused, so every saved file loads.
constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

struct StoreState {
  fs::path folder;
  Values values;
  // Set only by an Open that found a writable folder; Flush writes nothing without it.
  bool persistent = false;
  // True while the values differ from what was last loaded or saved.
  bool dirty = false;
  // Remembers that the last save failed, so that a lasting failure is logged once.
  bool failing = false;
};

// Created on first use, so getters and setters work even before Open. Nothing here locks it, so
// calls must not overlap between threads.
StoreState& State() {
  static StoreState state;
  return state;
}

// Adds to the full name and does not replace the extension: "store.json" with ".bak" gives
// "store.json.bak".
fs::path WithSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.string() + suffix); }
fs::path MainFile(const fs::path& folder) { return folder / kFileName; }
fs::path BackupFile(const fs::path& folder) { return WithSuffix(MainFile(folder), ".bak"); }
// Must be called right after the failing call, before another one can change errno.
std::string ErrnoText() { return std::strerror(errno); }

// ---- Encoding -------------------------------------------------------------------------------

const char* SectionOf(int) { return "ints"; }
// The held type picks the overload. The names must match those in kSections, or saved values would
// not be found on loading.
const char* SectionOf(float) { return "floats"; }
const char* SectionOf(const std::string&) { return "strings"; }

Json MapsOf(const Values& values) {
  // All three maps are written even when empty, because DecodeSection refuses a document that
  // lacks one.
  Json maps = {{"ints", Json::object()}, {"floats", Json::object()}, {"strings", Json::object()}};
  for (const auto& [key, value] : values) {
    const std::string& name = key;  // clang 14 lambdas cannot capture a structured binding
    std::visit([&maps, &name](const auto& held) { maps[SectionOf(held)][name] = held; }, value);
  }
  return maps;
}

// Detects garbage that still parses as JSON, such as a half-synced block from another file.
std::string Checksum(const Json& maps) {
  std::uint64_t hash = 14695981039346656037ull;
  // Hashes the compact dump, whose keys are sorted, so equal values give the same sum whatever
  // order they were set in. The multiplication is meant to wrap at 64 bits.
  for (unsigned char byte : maps.dump()) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  // Sixteen hex digits and the closing null; zero padding keeps the length fixed.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string Serialize(const Values& values) {
  Json document = MapsOf(values);
  // Taken before the version and the checksum are added, since Decode computes it from the three
  // maps alone.
  const std::string checksum = Checksum(document);
  document["version"] = kVersion;
  document["checksum"] = checksum;
  // The indentation does not affect the checksum, which is computed from the unindented form.
  return document.dump(2) + "\n";
}

// Text the JSON writer would have to mend cannot come back as it went in, and would fail the checksum.
bool IsUtf8(const std::string& text) {
  // Invalid bytes are replaced by a marker in one dump and dropped in the other, so the two agree
  // only when there are none. The default error handling would throw instead.
  const Json probe = text;
  return probe.dump(-1, ' ', false, Json::error_handler_t::replace) ==
         probe.dump(-1, ' ', false, Json::error_handler_t::ignore);
}

// Returns "" for a value that can be stored. Put asks this first, so a bad value is refused when
// it is set and cannot spoil a later save of all the others.
std::string Unstorable(const std::string& key, const Value& value) {
  if (!IsUtf8(key)) return "a key that is not valid UTF-8";
  if (const auto* text = std::get_if<std::string>(&value); text && !IsUtf8(*text)) {
    return "text for \"" + key + "\" that is not valid UTF-8";
  }
  // JSON has no infinity or NaN: the writer would put null, which DecodeFloat refuses, and the
  // whole file would then be rejected.
  if (const auto* number = std::get_if<float>(&value); number && !std::isfinite(*number)) {
    return "a float for \"" + key + "\" that is not finite";
  }
  return "";
}

// ---- Decoding -------------------------------------------------------------------------------

std::optional<Value> DecodeInt(const Json& json) {
  // Tested first because unsigned numbers also count as integers. 3000000000 is above INT_MAX and
  // is refused here, not wrapped to a negative int.
  if (json.is_number_unsigned()) {
    const auto number = json.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(number);
  } else if (json.is_number_integer()) {
    const auto number = json.get<std::int64_t>();
    if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
  }
  return std::nullopt;
}

std::optional<Value> DecodeFloat(const Json& json) {
  if (!json.is_number()) return std::nullopt;
  const auto number = json.get<double>();
  // Converting a double beyond float's range is undefined, so 1e39 is refused, the largest float
  // being about 3.4e38.
  if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return std::nullopt;
  // Gives back the exact float that was saved, since saving widened it to double. The recomputed
  // checksum depends on this.
  return static_cast<float>(number);
}

std::optional<Value> DecodeString(const Json& json) {
  if (!json.is_string()) return std::nullopt;
  return json.get<std::string>();
}

struct Section {
  const char* name;
  const char* typeName;
  std::optional<Value> (*decode)(const Json&);
};

// Decoded in this order, so the first bad section is the one reported.
constexpr Section kSections[] = {
    {"ints", "an int", DecodeInt}, {"floats", "a float", DecodeFloat}, {"strings", "a string", DecodeString}};

std::string DecodeSection(const Json& document, const Section& section, Values& values) {
  const auto map = document.find(section.name);
  if (map == document.end() || !map->is_object()) return std::string("no \"") + section.name + "\" map";
  for (const auto& [key, json] : map->items()) {
    std::optional<Value> value = section.decode(json);
    if (!value) return std::string("\"") + section.name + "\" entry \"" + key + "\" is not " + section.typeName;
    // All sections fill the same map, and a key holds one value of one type. "level" under both
    // "ints" and "floats" is refused, as there is no telling which is meant.
    if (!values.emplace(key, std::move(*value)).second) return "key \"" + key + "\" is stored twice";
  }
  return "";
}

// Returns what is wrong with the document, or "" when it is sound.
std::string Decode(const Json& document, Values& values) {
  if (!document.is_object()) return "not a JSON object";
  const auto version = document.find("version");
  if (version == document.end()) return "no version";
  // The type is tested as well because 1.0 compares equal to 1 in this library.
  if (!version->is_number_integer() || *version != kVersion) {
    return "unsupported version " + (version->is_number() ? version->dump() : JsonFile::Describe(*version));
  }
  for (const Section& section : kSections) {
    if (std::string problem = DecodeSection(document, section, values); !problem.empty()) return problem;
  }
  const auto checksum = document.find("checksum");
  if (checksum == document.end() || !checksum->is_string()) return "no checksum";
  // Computed from the decoded values and not from the file's text, so spacing and key order do not
  // matter.
  if (*checksum != Checksum(MapsOf(values))) return "checksum mismatch";
  return "";
}

// The values count only when the status is Sound; the problem text is for Corrupt.
struct Loaded {
  enum class Status { Sound, Missing, Corrupt };
  Status status = Status::Sound;
  std::string problem;
  Values values;
};

Loaded Corrupt(std::string problem) { return {Loaded::Status::Corrupt, std::move(problem), {}}; }

Loaded LoadFile(const fs::path& path) {
  std::string text;
  std::string problem;
  // Uses the same size limit as Save. A file that exists but is refused is treated as corrupt,
  // which later gets it set aside.
  switch (JsonFile::ReadText(path, kMaxBytes, text, problem)) {
    case JsonFile::Status::Read: break;
    case JsonFile::Status::Missing: return {Loaded::Status::Missing, "", {}};
    case JsonFile::Status::Refused: return Corrupt(problem);
  }
  if (text.empty()) return Corrupt("empty");
  Json document;
  if (!JsonFile::Parse(text, document, problem)) return Corrupt(problem);
  Loaded loaded;
  loaded.problem = Decode(document, loaded.values);
  // Returns a fresh result, so values decoded before the problem was found are dropped.
  if (!loaded.problem.empty()) return Corrupt(std::move(loaded.problem));
  return loaded;
}

// Keeps the bad file for inspection; the next save must not overwrite it.
std::string SetAside(const fs::path& path) {
  const fs::path base = WithSuffix(path, ".corrupt-" + std::to_string(std::time(nullptr)));
  fs::path target = base;
  std::error_code error;
  // Renaming would replace an existing file, so a free name is sought first: the plain time stamp,
  // then "-2", "-3" and so on, each added to the base name.
  for (int copy = 2; fs::exists(target, error); ++copy) target = WithSuffix(base, "-" + std::to_string(copy));
  if (std::rename(path.c_str(), target.c_str()) != 0) return "could not be set aside (" + ErrnoText() + ")";
  return "set aside as " + target.string();
}

// Does more than describe: a corrupt file is renamed on the way. Call it once per file, and only
// after the file has been read.
std::string DescribeDamage(const fs::path& path, const Loaded& loaded) {
  if (loaded.status == Loaded::Status::Missing) return "Store file " + path.string() + " is missing";
  return "Store file " + path.string() + " is corrupt (" + loaded.problem + "); " + SetAside(path);
}

void LoadInto(StoreState& state) {
  const fs::path main = MainFile(state.folder);
  Loaded current = LoadFile(main);
  if (current.status == Loaded::Status::Sound) {
    state.values = std::move(current.values);
    return;
  }
  const fs::path backup = BackupFile(state.folder);
  // The backup is read only when the main file gave nothing usable.
  Loaded previous = LoadFile(backup);
  // Neither file exists, as on a first run, so the store starts empty without logging an error.
  if (current.status == Loaded::Status::Missing && previous.status == Loaded::Status::Missing) return;
  const std::string damage = DescribeDamage(main, current);
  if (previous.status == Loaded::Status::Sound) {
    state.values = std::move(previous.values);
    // The main file is now missing or set aside, so the next Flush has to write the recovered
    // values back.
    state.dirty = true;
    Log::Error(damage + "; using the previous copy");
  } else if (previous.status == Loaded::Status::Missing) {
    Log::Error(damage + "; there is no previous copy; using the defaults");
  } else {
    Log::Error(damage + "; " + DescribeDamage(backup, previous) + "; using the defaults");
  }
}

// ---- Writing --------------------------------------------------------------------------------

std::string Save(const fs::path& folder, const Values& values) {
  const std::string text = Serialize(values);
  // Checked before anything is written, so the file already on disk stays as it is. The limit is 4
  // << 20, or 4194304 bytes.
  if (text.size() > kMaxBytes) return "the values take over " + JsonFile::SizeText(kMaxBytes);
  const fs::path backup = BackupFile(folder);
  return AtomicFile::Write(MainFile(folder), text, &backup);
}

enum class FolderUse { Writable, ReadOnly, Unusable };

// `problem` says why the folder cannot be written to.
FolderUse PrepareFolder(const fs::path& folder, std::string& problem) {
  std::error_code error;
  fs::create_directories(folder, error);
  // Judges by whether the folder is there, not by what creation returned. A file of that name
  // lands here too.
  if (std::error_code ignored; !fs::is_directory(folder, ignored)) {
    problem = error ? error.message() : "not a folder";
    return FolderUse::Unusable;
  }
  // Creating and renaming files in a folder needs both write and search permission on it.
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return FolderUse::Writable;
  // Read before the second access call, which may overwrite errno.
  problem = ErrnoText();
  return ::access(folder.c_str(), R_OK | X_OK) == 0 ? FolderUse::ReadOnly : FolderUse::Unusable;
}

// A save cut short by a kill leaves AtomicFile's temporary file beside the main one: never read, it would only
// mislead whoever looks into the folder.
void RemoveLeftoverSave(const fs::path& folder) {
  const fs::path temporary = WithSuffix(MainFile(folder), ".tmp");
  // Failure is ignored, since usually there is simply no such file.
  if (::unlink(temporary.c_str()) == 0) Log::Info("Store removed " + temporary.string() + ", left by a save cut short");
}

void Put(const std::string& key, Value value) {
  if (std::string problem = Unstorable(key, value); !problem.empty()) {
    Log::Warning("Store ignored " + problem);
    return;
  }
  StoreState& state = State();
  // Passes a copy, because the value is still needed below when the key already exists.
  const auto [entry, inserted] = state.values.try_emplace(key, value);
  if (!inserted) {
    // Setting the same value again causes no save. The type counts too: replacing the int 1 with
    // the float 1 is a change.
    if (entry->second == value) return;
    entry->second = std::move(value);
  }
  state.dirty = true;
}

template <typename T>
T Fetch(const std::string& key, const T& defaultValue) {
  const Values& values = State().values;
  const auto entry = values.find(key);
  if (entry == values.end()) return defaultValue;
  // A value held under another type gives the default and is not converted: after SetInt("a", 1),
  // GetFloat("a", 0.5) returns 0.5.
  const T* held = std::get_if<T>(&entry->second);
  return held ? *held : defaultValue;
}

}  // namespace

bool Store::Open(const fs::path& folder) {
  // Saves and clears what an earlier Open left, while the state still names the old folder.
  Close();
  StoreState& state = State();
  state.folder = folder;
  std::string problem;
  const FolderUse use = PrepareFolder(folder, problem);
  if (use == FolderUse::Unusable) {
    Log::Error("Store folder " + folder.string() + " cannot be used (" + problem + "); values are kept in memory only");
    return false;
  }
  // Done for a read-only folder too, so saved values can still be read there.
  LoadInto(state);
  if (use == FolderUse::ReadOnly) {
    Log::Warning("Store folder " + folder.string() + " is read-only (" + problem +
                 "); saved values are loaded, changes are kept in memory only");
    return false;
  }
  RemoveLeftoverSave(folder);
  // From here on Flush may write, including values just recovered from the backup.
  state.persistent = true;
  return true;
}

void Store::Close() {
  // Has to come before the reset, which discards the values along with the folder.
  Flush();
  State() = StoreState();
}

fs::path Store::DefaultFolder() {
  // The data-home convention ignores relative paths.
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && fs::path(dataHome).is_absolute()) {
    return fs::path(dataHome) / "pathblast";
  }
  // An empty HOME counts as unset, since it would give a path relative to the working directory.
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/pathblast";
  // A service or a cron job may run without HOME; the user still has a home in the user database. Without one
  // there is no folder of the user's own (the folder the game was started from is not one).
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir) {
    return fs::path(user->pw_dir) / ".local/share/pathblast";
  }
  // Empty means the user has no folder, so callers must be ready for that.
  return {};
}

int Store::GetInt(const std::string& key, int defaultValue) { return Fetch(key, defaultValue); }
float Store::GetFloat(const std::string& key, float defaultValue) { return Fetch(key, defaultValue); }
std::string Store::GetString(const std::string& key, const std::string& defaultValue) {
  return Fetch(key, defaultValue);
}

void Store::SetInt(const std::string& key, int value) { Put(key, value); }
void Store::SetFloat(const std::string& key, float value) { Put(key, value); }
void Store::SetString(const std::string& key, const std::string& value) { Put(key, value); }

// Ignores the type, so it can be true while a getter for another type returns its default.
bool Store::HasKey(const std::string& key) { return State().values.count(key) > 0; }

void Store::DeleteKey(const std::string& key) {
  // Deleting an absent key changes nothing and causes no save.
  if (State().values.erase(key) > 0) State().dirty = true;
}

void Store::DeleteAll() {
  StoreState& state = State();
  if (state.values.empty()) return;
  state.values.clear();
  state.dirty = true;
}

// Returns false only when a save was tried and failed. True also covers having nothing to save and
// running in memory only.
bool Store::Flush() {
  StoreState& state = State();
  if (!state.dirty) return true;
  if (!state.persistent) {
    // Clears only the mark; the values remain in memory and can still be read.
    state.dirty = false;
    return true;
  }
  const std::string problem = Save(state.folder, state.values);
  if (!problem.empty()) {
    // Retried every frame while it lasts; one line says it started.
    if (!state.failing) Log::Error("Store could not save " + MainFile(state.folder).string() + " (" + problem + ")");
    // The dirty mark stays set, so the next call tries again.
    state.failing = true;
    return false;
  }
  if (state.failing) Log::Info("Store saved " + MainFile(state.folder).string() + " again");
  state.failing = false;
  state.dirty = false;
  return true;
}

// Refers to the live state, so what it shows changes with the next Open or Close.
const fs::path& Store::Folder() { return State().folder; }

}  // namespace platform
