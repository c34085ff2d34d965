/*
 * Turns the arguments of pathblast-solve into a SolverOptions, or into one line of error text.
 * Parse walks the arguments once from the left: one without leading "--" is the scene, and an
 * option other than --help takes the argument after it as its value. Apply checks that value and
 * stores it, using a table of ranges and setters for the integer options. The first mistake ends
 * the parse, so a half-filled result never reaches the caller.
 */
#include "solver/SolverCommandLine.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace solver {
namespace {

bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  // from_chars takes no leading space or plus sign and stops at the first character that does not
  // fit, so comparing end with the end of the text turns down "12x". An empty text fails through
  // error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

bool ParseSeconds(const std::string& text, double& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also reads "inf" and "nan", which isfinite turns down; "1e3" passes as 1000
  // seconds.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out > 0.0 && out <= 1e6;
}

// Each option here needs a branch in Apply or a row in kIntegerOptions: without one, Apply returns
// false and Parse calls the value malformed. An option missing from this list is reported as
// unknown before Apply sees it.
const char* const kOptionsWithValues[] = {"--rockets", "--budget", "--candidates", "--out",
                                          "--workers", "--seed",   "--restate"};

bool TakesValue(const std::string& arg) {
  for (const char* option : kOptionsWithValues) {
    if (arg == option) return true;
  }
  return false;
}

struct IntegerOption {
  const char* name;
  long long min;
  long long max;
  void (*set)(SolverOptions& options, long long value);
};

// Both bounds are inclusive and fit the type the setter casts to, so the casts keep the value.
// Since --rockets, --candidates and --workers start at 1, their default of 0 comes only from
// leaving the option out.
const IntegerOption kIntegerOptions[] = {
    {"--rockets", 1, 100, [](SolverOptions& options, long long value) { options.rockets = static_cast<int>(value); }},
    {"--candidates", 1, 1000000,
     [](SolverOptions& options, long long value) { options.candidates = static_cast<int>(value); }},
    {"--workers", 1, 256, [](SolverOptions& options, long long value) { options.workers = static_cast<int>(value); }},
    {"--seed", 0, UINT_MAX,
     [](SolverOptions& options, long long value) { options.seed = static_cast<unsigned>(value); }},
};

// False for a value the option cannot take.
bool Apply(const std::string& option, const std::string& value, SolverOptions& options) {
  if (option == "--budget") return ParseSeconds(value, options.budget);
  if (option == "--out" || option == "--restate") {
    (option == "--out" ? options.out : options.restate) = value;
    return !value.empty();
  }
  for (const IntegerOption& integer : kIntegerOptions) {
    long long number = 0;
    if (option != integer.name) continue;
    if (!ParseInt(value, integer.min, integer.max, number)) return false;
    integer.set(options, number);
    return true;
  }
  return false;
}

std::optional<SolverOptions> Fail(std::string& error, std::string line) {
  error = std::move(line);
  return std::nullopt;
}

}  // namespace

std::optional<SolverOptions> SolverCommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  SolverOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Ends the parse at once, so help needs no scene and later arguments go unchecked, while a
    // mistake before it still wins.
    if (arg == "--help") {
      options.help = true;
      return options;
    }
    if (arg.rfind("--", 0) != 0) {
      if (!options.scene.empty()) return Fail(error, "more than one scene: " + options.scene + " and " + arg);
      options.scene = arg;
      continue;
    }
    if (!TakesValue(arg)) return Fail(error, "unknown option " + arg);
    if (i + 1 >= args.size()) return Fail(error, arg + " needs a value");
    // Taken whatever it looks like: in "--out --seed" the file name becomes "--seed".
    const std::string& value = args[++i];
    if (!Apply(arg, value, options)) return Fail(error, arg + ": malformed value \"" + value + "\"");
  }
  if (options.scene.empty()) return Fail(error, "no scene given");
  return options;
}

std::string SolverCommandLine::Usage() {
  return "usage: pathblast-solve SCENE [options]\n"
         "  SCENE              a build index, a scene of assets/scenes by name (Level7), or a scene file\n"
         "  --rockets N        use at most N rockets or throwables (default: the level's own count; a bonus\n"
         "                     level's do not run out)\n"
         "  --budget SECONDS   time for the search (default 60)\n"
         "  --candidates N     try at most N candidate shots, so the search ends the same way on any machine\n"
         "  --out FILE         write the winning input script, replayable with pathblast --input-script\n"
         "  --workers N        trials played at once, each in a process of its own (default: one per CPU it may\n"
         "                     run on)\n"
         "  --seed N           the game's random seed, as pathblast --seed (default 1)\n"
         "  --restate FILE     search nothing: play FILE, a script of screen pixels (pathblast --record writes\n"
         "                     one on a 1080x1920 screen), and keep its win as a proof in the level's own\n"
         "                     terms once it replays every way a found win must\n"
         "  --help             show this help and exit\n";
}

}  // namespace solver
