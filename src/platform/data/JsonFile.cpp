#include "platform/data/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

using nlohmann::json;

constexpr std::size_t kShownLength = 60;
constexpr std::size_t kShownErrorLength = 200;

// One pass over the text before the value is built: it stops at the first syntax error or at too deep a
// nesting, where the library's own parser would build the whole value first.
class Probe : public json::json_sax_t {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    myPosition = position;
    myMessage = error.what();
    return false;
  }

  // What is wrong with the text of `size` bytes, or "" once it parsed.
  std::string Problem(std::size_t size) const {
    if (myTooDeep) return "nested too deeply (over " + std::to_string(JsonFile::kMaxDepth) + " levels)";
    if (myMessage.empty()) return "";
    // The parser stops one past the last byte when the text ends early.
    if (myPosition > size) return "malformed JSON: truncated";
    return "malformed JSON: " + Readable(myMessage);
  }

 private:
  bool Enter() {
    myTooDeep = ++myDepth > JsonFile::kMaxDepth;
    return !myTooDeep;
  }
  bool Leave() {
    --myDepth;
    return true;
  }
  // The library's message without its code, cut short, and with the bytes it quotes kept to printable
  // text: they may not be text at all.
  static std::string Readable(const std::string& message) {
    const std::size_t code = message.starts_with("[json.exception.") ? message.find("] ") : std::string::npos;
    std::string text = code == std::string::npos ? message : message.substr(code + 2);
    if (text.size() > kShownErrorLength) text = text.substr(0, kShownErrorLength) + "...";
    for (char& c : text) {
      if (c < ' ' || c > '~') c = '?';
    }
    return text;
  }

  int myDepth = 0;
  bool myTooDeep = false;
  std::size_t myPosition = 0;
  std::string myMessage;
};

std::string Shown(const std::string& text) {
  const json cut = text.size() > kShownLength ? text.substr(0, kShownLength) : text;
  return cut.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Stops once `out` holds `limit` characters; every level adds at least a bracket, so the walk goes no deeper
// than the limit whatever the value's depth.
void Preview(const json& value, std::string& out, std::size_t limit) {
  if (out.size() >= limit) return;
  if (value.is_string()) {
    out += Shown(value.get_ref<const std::string&>());
  } else if (value.is_object() || value.is_array()) {
    out += value.is_object() ? '{' : '[';
    for (auto item = value.begin(); item != value.end() && out.size() < limit; ++item) {
      if (item != value.begin()) out += ',';
      if (value.is_object()) out += Shown(item.key()) + ':';
      Preview(*item, out, limit);
    }
    out += value.is_object() ? '}' : ']';
  } else {
    out += value.dump();
  }
}

int OpenForReading(const std::filesystem::path& file) {
  int fd = -1;
  do {
    // Without O_NONBLOCK a pipe with no writer would hold the open for ever.
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::string KindProblem(const struct stat& info, std::size_t maxBytes) {
  if (S_ISDIR(info.st_mode)) return "a folder, not a file";
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return "over the " + JsonFile::SizeText(maxBytes) + " size limit";
  return "";
}

// Reads to the end, refusing a file that grows past the limit while it is read.
std::string ReadAll(int fd, std::size_t maxBytes, std::string& text) {
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) return "";
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::string("cannot be read: ") + std::strerror(errno);
    if (text.size() + static_cast<std::size_t>(count) > maxBytes) return "over the " + JsonFile::SizeText(maxBytes) + " size limit";
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace

JsonFile::Status JsonFile::ReadText(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                                    std::string& problem) {
  text.clear();
  const int fd = OpenForReading(file);
  if (fd < 0) {
    if (errno == ENOENT) {
      problem = "not found";
      return Status::Missing;
    }
    problem = std::string("cannot be read: ") + std::strerror(errno);
    return Status::Refused;
  }
  struct stat info {};
  problem = ::fstat(fd, &info) != 0 ? std::string("cannot be read: ") + std::strerror(errno) : KindProblem(info, maxBytes);
  if (problem.empty()) problem = ReadAll(fd, maxBytes, text);
  ::close(fd);
  if (problem.empty()) return Status::Read;
  text.clear();
  return Status::Refused;
}

bool JsonFile::Parse(std::string_view text, json& out, std::string& problem) {
  Probe probe;
  json::sax_parse(text, &probe);
  problem = probe.Problem(text.size());
  if (!problem.empty()) return false;
  out = json::parse(text, nullptr, false);
  if (!out.is_discarded()) return true;
  problem = "malformed JSON";
  return false;
}

bool JsonFile::Load(const std::filesystem::path& file, json& out, std::string& problem, std::size_t maxBytes) {
  std::string text;
  return ReadText(file, maxBytes, text, problem) == Status::Read && Parse(text, out, problem);
}

bool JsonFile::Read(const std::filesystem::path& file, json& out, std::string& error, std::size_t maxBytes) {
  std::string problem;
  if (Load(file, out, problem, maxBytes)) return true;
  error = file.string() + ": " + problem;
  return false;
}

bool JsonFile::IntegerIn(const json& value, long long min, long long max, long long& out) {
  if (value.is_number_unsigned()) {
    const std::uint64_t number = value.get<std::uint64_t>();
    if (max < 0 || number > static_cast<std::uint64_t>(max)) return false;
    out = static_cast<long long>(number);
  } else if (value.is_number_integer()) {
    out = value.get<std::int64_t>();
  } else if (value.is_number_float()) {
    // Compared as doubles first: converting one outside the integer range is undefined.
    const double number = value.get<double>();
    const bool inRange = number > static_cast<double>(min) - 1.0 && number < static_cast<double>(max) + 1.0;
    if (!inRange || number != std::trunc(number)) return false;
    out = static_cast<long long>(number);
  } else {
    return false;
  }
  return out >= min && out <= max;
}

bool JsonFile::FloatIn(const json& value, float& out) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(number);
  return true;
}

std::string JsonFile::Describe(const json& value) {
  std::string text;
  Preview(value, text, kShownLength);
  if (text.size() > kShownLength) text = text.substr(0, kShownLength - 3) + "...";
  return std::string(value.type_name()) + " " + text;
}

std::string JsonFile::SizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace platform
