#include "app/CommandLine.h"

#include <charconv>
#include <climits>
#include <functional>
#include <map>

#include "platform/sdk/AdMode.h"

namespace app {
namespace {

bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= min && out <= max;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  long long w = 0;
  long long h = 0;
  if (x == std::string::npos || !ParseInt(text.substr(0, x), 64, 16384, w) || !ParseInt(text.substr(x + 1), 64, 16384, h))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool ParseRect(const std::string& text, std::array<float, 4>& rect) {
  size_t start = 0;
  for (size_t i = 0; i < rect.size(); ++i) {
    const size_t end = i + 1 < rect.size() ? text.find(',', start) : text.size();
    if (end == std::string::npos) return false;
    long long value = 0;
    if (!ParseInt(text.substr(start, end - start), 0, 16384, value)) return false;
    rect[i] = static_cast<float>(value);
    start = end + 1;
  }
  return rect[2] > 0 && rect[3] > 0;
}

}  // namespace

std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  Options options;
  using Setter = std::function<bool(const std::string&)>;
  long long number = 0;
  const std::map<std::string, Setter> withValue = {
      {"--frames", [&](const std::string& v) {
         if (!ParseInt(v, 0, INT_MAX, number)) return false;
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
      {"--record", [&](const std::string& v) { options.recordFile = v; return !v.empty(); }},
      {"--screenshot", [&](const std::string& v) { options.screenshot = v; return !v.empty(); }},
      {"--window", [&](const std::string& v) { return ParseSize(v, options.windowWidth, options.windowHeight); }},
      {"--safe-area", [&](const std::string& v) {
         std::array<float, 4> rect{};
         if (!ParseRect(v, rect)) return false;
         options.safeArea = rect;
         return true;
       }},
      {"--ads", [&](const std::string& v) {
         options.ads = v;
         return platform::ParseAdMode(v).has_value();
       }},
      {"--fps-cap", [&](const std::string& v) {
         if (!ParseInt(v, 10, 1000, number)) return false;
         options.fpsCap = static_cast<int>(number);
         return true;
       }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--dev") {
      options.developer = true;
    } else if (arg == "--describe") {
      // The type is optional: a following option is not one.
      const bool named = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
      options.describe = named ? args[++i] : std::string();
    } else if (arg == "--format-data") {
      options.formatData = true;
    } else if (arg == "--check-levels") {
      options.checkLevels = true;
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
  if (options.headless && !options.screenshot.empty()) {
    error = "option --screenshot needs a window: leave out --headless (SDL_VIDEODRIVER=offscreen draws without a display)";
    return std::nullopt;
  }
  if (!options.screenshot.empty() && options.frames < 1) {
    error = "option --screenshot needs --frames N with N at least 1: the last of those frames is written";
    return std::nullopt;
  }
  return options;
}

std::string CommandLine::Usage() {
  return "usage: pathblast [options]\n"
         "  --help               show this help and exit\n"
         "  --version            print the version and exit\n"
         "  --headless           no window or audio; fixed frame time of 1/60 s\n"
         "  --frames N           stop after N frames\n"
         "  --scene INDEX|NAME|PATH  start at a build index, a scene of assets/scenes by name, or a scene file\n"
         "  --data-dir DIR       folder of the saved progress (default: the per-user data folder)\n"
         "  --seed N             seed of the random source (default 1)\n"
         "  --input-script FILE  play pointer and key events from a JSON script (fixed 1/60 s frames, also in a\n"
         "                       window, so a script plays to the same outcome every time)\n"
         "  --events FILE        write log lines, scene loads and analytics as JSON lines\n"
         "  --record FILE        write this run's pointer, key and text events as an input script at its end\n"
         "                       (frames of a fixed 1/60 s, so the script replays to the same outcome)\n"
         "  --window WxH         window size in pixels (default: portrait, fitted to the desktop)\n"
         "  --fps-cap N          at most N frames a second (default: the display's rate)\n"
         "  --safe-area X,Y,W,H  pretend the screen's safe area is this rectangle (pixels from bottom-left); it keeps\n"
         "                       its distance from each edge when the window is resized\n"
         "  --screenshot FILE    write the last frame as a PNG (with --frames; fixed 1/60 s frames)\n"
         "  --ads off|sim|fail   the publisher's service: none at all (off), simulated advertisements and a\n"
         "                       consent prompt (sim), or advertisements that always fail (fail); default: sim\n"
         "                       in a window, off headless\n"
         "  --dev                the level designer's tools: the level test panel, and a level scene file\n"
         "                       saved while the game runs reloads in place\n"
         "  --describe [TYPE]    list the component types, or one type's fields: what they take, defaults, ranges\n"
         "  --format-data        write every JSON file of assets/ in the data layout (tools/format-data)\n"
         "  --check-levels       load and run every level of the build list headless and report what is wrong;\n"
         "                       exit code 0 only when every level is clean\n";
}

}  // namespace app
