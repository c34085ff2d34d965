/*
 * Turns an argument list into an Options value, and prints the options, keys, environment and exit
 * codes as plain text or roff. Parse looks each argument up in a table of rows, reads from the
 * row's placeholder whether a value follows, and calls the row's function, which checks the value
 * and writes its field. Rules that join two options wait until the loop has ended, so the order of
 * the arguments does not matter to them. The text form goes through AppendEntry, which keeps the
 * columns, and the page through Roff, which escapes.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "platform/sdk/AdMode.h"

namespace app {
namespace {

// from_chars takes no leading space or plus sign, fails on empty text and reports overflow in ec;
// ptr == end refuses anything left over, so "12x" is malformed. out may already hold a number when
// the range test fails, so it counts only after true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// min and max must fit an int: the range is tested in long long before the cast, which then loses
// nothing. Unlike the overload above, this one leaves out untouched on failure.
bool ParseInt(const std::string& text, long long min, long long max, int& out) {
  long long value = 0;
  if (!ParseInt(text, min, max, value)) return false;
  out = static_cast<int>(value);
  return true;
}

// Splits at the first lower-case x: "1280x720" gives 1280 and 720, while "1280" has no x and
// "1280x" an empty second half, so both fail. width may be written before height turns out
// malformed; Parse discards the whole Options then.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  return x != std::string::npos && ParseInt(text.substr(0, x), 64, 16384, width) &&
         ParseInt(text.substr(x + 1), 64, 16384, height);
}

// Reads exactly four whole numbers; x and y may be 0, width and height may not. rect may be partly
// filled when this returns false.
bool ParseRect(const std::string& text, std::array<float, 4>& rect) {
  size_t start = 0;
  for (size_t i = 0; i < rect.size(); ++i) {
    // The first three numbers end at a comma, the last at the end of the text. For
    // "0,40,1080,1800" the pieces start at 0, 2, 5 and 10; a fifth number would leave a comma in
    // the last piece, which ParseInt refuses, and a missing one makes find return npos.
    const size_t end = i + 1 < rect.size() ? text.find(',', start) : text.size();
    if (end == std::string::npos) return false;
    long long value = 0;
    if (!ParseInt(text.substr(start, end - start), 0, 16384, value)) return false;
    rect[i] = static_cast<float>(value);
    start = end + 1;
  }
  return rect[2] > 0 && rect[3] > 0;
}

// An empty value counts as malformed, so `--scene ""` is refused rather than read as the default
// that an empty field stands for.
bool SetText(std::string& field, const std::string& value) {
  field = value;
  return !value.empty();
}

// One option: its name, the placeholder of its value (empty for a switch; in brackets when it may be left out),
// its help in lines as --help prints them, and what it sets (false for a malformed value).
struct OptionSpec {
  std::string_view name;
  std::string_view value;
  std::string_view help;
  // A plain pointer is enough because the rows' lambdas capture nothing. A switch returns the
  // value of its own assignment, which is true, so it cannot be malformed.
  bool (*apply)(Options& options, const std::string& value);
};

// Rows are shown in this order by --help and the manual page. A repeated option runs its function
// again, so `--frames 5 --frames 9` leaves 9. A line break in a help text is kept by --help and
// becomes a space on the page.
const OptionSpec kOptions[] = {
    {"--help", "", "show this help and exit", [](Options& o, const std::string&) { return o.help = true; }},
    {"--version", "", "print the version and exit", [](Options& o, const std::string&) { return o.version = true; }},
    {"--manual", "", "print this help as a manual page (roff) and exit",
     [](Options& o, const std::string&) { return o.manual = true; }},
    {"--headless", "", "no window or audio; fixed frame time of 1/60 s",
     [](Options& o, const std::string&) { return o.headless = true; }},
    {"--frames", "N", "stop after N frames",
     [](Options& o, const std::string& v) { return ParseInt(v, 0, INT_MAX, o.frames); }},
    {"--scene", "INDEX|NAME|PATH", "start at a build index, a scene of assets/scenes by name, or a scene file",
     [](Options& o, const std::string& v) { return SetText(o.scene, v); }},
    {"--data-dir", "DIR", "folder of the saved progress (default: the per-user data folder)",
     [](Options& o, const std::string& v) { return SetText(o.dataDir, v); }},
    {"--seed", "N", "seed of the random source (default 1)",
     [](Options& o, const std::string& v) {
       long long seed = 0;
       if (!ParseInt(v, 0, 0xFFFFFFFFLL, seed)) return false;
       o.seed = static_cast<unsigned>(seed);
       return true;
     }},
    {"--input-script", "FILE",
     "play pointer and key events from a JSON script (fixed 1/60 s frames, also in a\n"
     "window, so a script plays to the same outcome every time)",
     [](Options& o, const std::string& v) { return SetText(o.inputScript, v); }},
    {"--events", "FILE", "write log lines, scene loads and analytics as JSON lines",
     [](Options& o, const std::string& v) { return SetText(o.eventsFile, v); }},
    {"--record", "FILE",
     "write this run's pointer, key and text events as an input script at its end\n"
     "(frames of a fixed 1/60 s, so the script replays to the same outcome)",
     [](Options& o, const std::string& v) { return SetText(o.recordFile, v); }},
    {"--window", "WxH", "window size in pixels (default: portrait, fitted to the desktop)",
     [](Options& o, const std::string& v) { return ParseSize(v, o.windowWidth, o.windowHeight); }},
    {"--fullscreen", "", "full screen for this run, whatever the game remembered (F11 or Alt+Enter switch)",
     [](Options& o, const std::string&) { return o.fullscreen = true; }},
    {"--fps-cap", "N", "at most N frames a second (default: the display's rate)",
     [](Options& o, const std::string& v) { return ParseInt(v, 10, 1000, o.fpsCap); }},
    {"--safe-area", "X,Y,W,H",
     "pretend the screen's safe area is this rectangle (pixels from bottom-left); it keeps\n"
     "its distance from each edge when the window is resized",
     [](Options& o, const std::string& v) {
       std::array<float, 4> rect{};
       if (!ParseRect(v, rect)) return false;
       o.safeArea = rect;
       return true;
     }},
    {"--screenshot", "FILE", "write the last frame as a PNG (with --frames; fixed 1/60 s frames)",
     [](Options& o, const std::string& v) { return SetText(o.screenshot, v); }},
    {"--ads", "off|sim|fail",
     "the publisher's service: none at all (off), simulated advertisements and a\n"
     "consent prompt (sim), or advertisements that always fail (fail); default: sim\n"
     "in a window, off headless",
     [](Options& o, const std::string& v) {
       o.ads = v;
       return platform::ParseAdMode(v).has_value();
     }},
    {"--dev", "",
     "the level designer's tools: the level test panel, and a level scene file\n"
     "saved while the game runs reloads in place",
     [](Options& o, const std::string&) { return o.developer = true; }},
    {"--describe", "[TYPE]", "list the component types, or one type's fields: what they take, defaults, ranges",
     [](Options& o, const std::string& v) {
       // An empty string still engages the optional, which tells a bare --describe from none at
       // all. A type name is not checked here.
       o.describe = v;
       return true;
     }},
    {"--format-data", "", "write every JSON file of assets/ in the data layout (tools/format-data)",
     [](Options& o, const std::string&) { return o.formatData = true; }},
    {"--check-levels", "",
     "load and run every level of the build list headless and report what is wrong;\n"
     "exit code 0 only when every level is clean",
     [](Options& o, const std::string&) { return o.checkLevels = true; }},
};

// A term and what it means: a key of the window, an environment variable, an exit code, a file.
struct HelpEntry {
  std::string_view term;
  std::string_view text;
};

const HelpEntry kKeys[] = {
    {"mouse, finger", "draw a path from the character; on release a rocket flies it"},
    {"e", "one more rocket"},
    {"F11, Alt+Enter", "switch between the window and full screen; the game remembers the choice"},
    {"F3", "show the colliders as wireframes"},
    {"left Alt", "tapped on its own: show or hide a hand that follows the pointer, for recording videos"},
};

const HelpEntry kEnvironment[] = {
    {"PATHBLAST_ASSETS",
     "the assets folder (default: \"assets\" beside the executable, else \"../share/pathblast\" from\n"
     "its folder, where the game is installed, else the source tree's)"},
    {"XDG_DATA_HOME", "the data folder is $XDG_DATA_HOME/pathblast when this is an absolute path"},
    {"HOME", "else ~/.local/share/pathblast, in the user database's home folder when HOME is unset"},
    {"SDL_VIDEODRIVER",
     "\"offscreen\" draws without a display (screenshots, tests); without a display and\n"
     "without it, a window cannot open and the game exits with code 3"},
    {"DISPLAY", "the X11 display the window opens on (WAYLAND_DISPLAY: the Wayland one)"},
};

const HelpEntry kExitCodes[] = {
    {"0", "a normal end"},
    {"1",
     "the game could not start: a broken first scene, an unreadable input script, its font\n"
     "missing from the assets; or --check-levels or --format-data found a file at fault"},
    {"2", "an unknown option or a malformed value (or --describe of no such type)"},
    {"3", "no display to open a window on, or no GL ES 3.0 or desktop GL 3.3 context to draw with"},
    {"4",
     "the run ended but its saved progress, its --events, --record or --screenshot file could\n"
     "not be written (a full disk): said once"},
};

// The manual page's own: what --help has no room for.
const HelpEntry kFiles[] = {
    {"~/.local/share/pathblast/store.json",
     "the saved progress and switches (in $XDG_DATA_HOME/pathblast where that is set, or in --data-dir),\n"
     "written whole; store.json.bak is the previous copy"},
    {"../share/pathblast/", "the assets of an installed game, from the folder of its executable"},
};

constexpr std::string_view kSummary = "draw a path; a rocket flies it and blows things up";
constexpr std::string_view kDescription =
    "Pathblast is a single-player 3D physics action game. Draw a path from your character with a finger or the\n"
    "mouse; on release a rocket flies it and explodes at first contact, throwing walls, crates and enemies about.\n"
    "Without options it opens a window and starts at the splash screen; the options below also run it headless,\n"
    "script its input and record what happens, for tests and bots.";

// Help lines: the term in a column of its own, the text after it, its further lines under the first.
constexpr size_t kTextColumn = 23;

void AppendEntry(std::string& out, std::string_view term, std::string_view text) {
  std::string left = "  " + std::string(term);
  // "  --help" has 8 characters and gets 15 spaces to reach column 23. "  --scene INDEX|NAME|PATH"
  // has 25, too many to leave a gap of two, so it gets two spaces and its text starts further
  // right.
  left.append(left.size() + 2 <= kTextColumn ? kTextColumn - left.size() : 2, ' ');
  out += left;
  for (char c : text) out += c == '\n' ? "\n" + std::string(kTextColumn, ' ') : std::string(1, c);
  out += '\n';
}

template <size_t N>
std::string Section(std::string_view title, const HelpEntry (&entries)[N]) {
  std::string out = std::string(title) + ":\n";
  for (const HelpEntry& entry : entries) AppendEntry(out, entry.term, entry.text);
  return out;
}

std::string Term(const OptionSpec& option) {
  return std::string(option.name) + (option.value.empty() ? "" : " " + std::string(option.value));
}

// roff: a backslash is written \e, a hyphen \- (so that options can be copied from the page), a line break is
// a space, and a line that starts with a dot or a quote is not a request.
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else if (c == '\n') out += ' ';
    else out += c;
  }
  // \& prints nothing but takes the first place on the line. Line breaks are already spaces here,
  // so the front is the one spot where a request could begin: "../share" becomes "\&../share".
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

template <size_t N>
std::string RoffSection(std::string_view title, const HelpEntry (&entries)[N]) {
  std::string out = ".SH " + std::string(title) + "\n";
  // .TP takes the next line as the tag and what follows as its indented text, so a term has to
  // stay on one line; Roff's replacing of line breaks ensures that.
  for (const HelpEntry& entry : entries) out += ".TP\n.B " + Roff(entry.term) + "\n" + Roff(entry.text) + "\n";
  return out;
}

}  // namespace

// args holds no program name. Parsing stops at the first fault, so error names that one alone, and
// a fault is reported even when --help came before it; on success error is left as it was.
std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    // Both branches give a temporary string, which the reference keeps alive for this round. arg
    // therefore still names the option after i has moved on to its value, as the messages below
    // need.
    const std::string& arg = args[i] == "-h" ? std::string("--help") : args[i];
    const auto option =
        std::find_if(std::begin(kOptions), std::end(kOptions), [&](const OptionSpec& o) { return o.name == arg; });
    if (option == std::end(kOptions)) {
      error = "unknown option '" + args[i] + "'";
      return std::nullopt;
    }
    std::string value;
    if (option->value.starts_with('[')) {
      // The value may be left out: a following option is not one.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
    } else if (!option->value.empty()) {
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return std::nullopt;
      }
      value = args[++i];
    }
    if (!option->apply(options, value)) {
      error = "option " + arg + " has a malformed value '" + value + "'";
      return std::nullopt;
    }
  }
  if (options.headless && !options.screenshot.empty()) {
    error = "option --screenshot needs a window: leave out --headless (SDL_VIDEODRIVER=offscreen draws without a display)";
    return std::nullopt;
  }
  // The default of -1 fails this test too, so --screenshot without --frames is refused as well as
  // `--frames 0`: a run without a set end has no known last frame.
  if (!options.screenshot.empty() && options.frames < 1) {
    error = "option --screenshot needs --frames N with N at least 1: the last of those frames is written";
    return std::nullopt;
  }
  return options;
}

std::string CommandLine::Usage() {
  std::string out = "usage: pathblast [options]\n";
  for (const OptionSpec& option : kOptions) AppendEntry(out, Term(option), option.help);
  return out;
}

std::string CommandLine::Help() {
  return Usage() + Section("keys in a window", kKeys) + Section("environment", kEnvironment) +
         Section("exit codes", kExitCodes);
}

std::string CommandLine::ManualPage(std::string_view version, std::string_view date) {
  // No hyphenation: paths and options are read as they are written.
  std::string out =
      ".TH PATHBLAST 6 \"" + std::string(date) + "\" \"pathblast " + std::string(version) + "\" \"Games\"\n.nh\n";
  out += ".SH NAME\npathblast \\- " + Roff(kSummary) + "\n";
  out += ".SH SYNOPSIS\n.B pathblast\n[\\fIoptions\\fR]\n";
  out += ".SH DESCRIPTION\n" + Roff(kDescription) + "\n";
  out += ".SH OPTIONS\n";
  for (const OptionSpec& option : kOptions) {
    // Name and placeholder are escaped apart from the font codes around them, whose backslashes
    // must survive: --frames N becomes \fB\-\-frames\fR \fIN\fR.
    out += ".TP\n\\fB" + Roff(option.name) + "\\fR";
    if (!option.value.empty()) out += " \\fI" + Roff(option.value) + "\\fR";
    out += "\n" + Roff(option.help) + "\n";
  }
  return out + RoffSection("KEYS", kKeys) + RoffSection("ENVIRONMENT", kEnvironment) + RoffSection("FILES", kFiles) +
         RoffSection("EXIT STATUS", kExitCodes);
}

}  // namespace app
