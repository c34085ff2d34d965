#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {
namespace {

bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= min && out <= max;
}

}  // namespace

std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  Options options;
  using Setter = std::function<bool(const std::string&)>;
  long long number = 0;
  const std::map<std::string, Setter> withValue = {
      {"--frames", [&](const std::string& v) {
         if (!ParseInt(v, 0, 1LL << 31, number)) return false;
         options.frames = static_cast<int>(number);
         return true;
       }},
      {"--seed", [&](const std::string& v) {
         if (!ParseInt(v, 0, 0xFFFFFFFFLL, number)) return false;
         options.seed = static_cast<unsigned>(number);
         return true;
       }},
      {"--scene", [&](const std::string& v) { options.scene = v; return !v.empty(); }},
      {"--data-dir", [&](const std::string& v) { options.dataDir = v; return !v.empty(); }},
      {"--input-script", [&](const std::string& v) { options.inputScript = v; return !v.empty(); }},
      {"--events", [&](const std::string& v) { options.eventsFile = v; return !v.empty(); }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (auto it = withValue.find(arg); it != withValue.end()) {
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return std::nullopt;
      }
      const std::string& value = args[++i];
      if (!it->second(value)) {
        error = "option " + arg + " has a malformed value '" + value + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  return options;
}

std::string CommandLine::Usage() {
  return "usage: pathblast [options]\n"
         "  --help               show this help and exit\n"
         "  --headless           no window or audio; fixed frame time of 1/60 s\n"
         "  --frames N           stop after N frames\n"
         "  --scene INDEX|PATH   start at a build index or a scene file instead of the splash\n"
         "  --data-dir DIR       folder of the saved progress (default: the per-user data folder)\n"
         "  --seed N             seed of the random source (default 1)\n"
         "  --input-script FILE  play pointer and key events from a JSON script\n"
         "  --events FILE        write log lines, scene loads and analytics as JSON lines\n";
}

}  // namespace app
