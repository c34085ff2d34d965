/*
 * Turns the command line into one GeneratorOptions. Parse looks each argument up in a static table
 * that pairs an option's name with a function; that function checks the value's text and writes it
 * straight into the options. Checks that involve several options wait until the loop is over, so
 * the order of the arguments doesn't matter: the band's unit depends on the kind, and a band rules
 * out a difficulty. The first failure ends parsing with one line of error.
 */
#include "generator/GeneratorCommandLine.h"

#include "generator/Bands.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <functional>

namespace generator {
namespace {

// Takes the text only as a whole: from_chars stops at the first character it can't use, so "12x"
// leaves `end` short and is refused, as are an empty text, a leading space and a number too big
// for long long. `out` may already be overwritten when the range check fails, so callers must not
// use it after false.
bool ParseNumber(const std::string& text, long long min, long long max, long long& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

// from_chars also reads "inf" and "nan" as doubles, hence the isfinite test; zero is refused as
// well as negative times.
bool ParseSeconds(const std::string& text, double& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out > 0.0 && out <= 1e6;
}

// "20-35": whole numbers, the first no greater than the second; read as percents or runners a minute once the kind
// is known.
bool ParseBand(const std::string& text, std::optional<Band>& out) {
  // Splits at the first dash, so a negative end can't get through: "-5" leaves an empty first
  // half, and "20--5" gives -5 for the second, below the minimum of 0. Equal ends such as "20-20"
  // pass.
  const size_t dash = text.find('-');
  long long low = 0;
  long long high = 0;
  if (dash == std::string::npos || !ParseNumber(text.substr(0, dash), 0, 100000, low) ||
      !ParseNumber(text.substr(dash + 1), 0, 100000, high) || low > high) {
    return false;
  }
  out = Band{static_cast<double>(low), static_cast<double>(high)};
  return true;
}

// Leaves `out` as it was when the enumeration has no such name.
template <class E>
bool ParseName(const std::string& text, E& out) {
  const std::optional<E> value = FromName<E>(text);
  if (value) out = *value;
  return value.has_value();
}

// Builds the table entry for an int two levels down: `group` picks the struct inside
// GeneratorOptions and `field` the int inside that struct. The lambda copies the bounds and both
// member pointers, since it outlives this call. `max` must fit an int, because the parsed long
// long is cast to one.
template <class T>
std::function<bool(const std::string&, GeneratorOptions&)> Whole(long long min, long long max,
                                                                 T GeneratorOptions::*group, int T::*field) {
  return [=](const std::string& text, GeneratorOptions& options) {
    long long value = 0;
    if (!ParseNumber(text, min, max, value)) return false;
    options.*group.*field = static_cast<int>(value);
    return true;
  };
}

struct Option {
  const char* name;
  std::function<bool(const std::string&, GeneratorOptions&)> apply;  // false for a value it cannot take
};

// Returns a reference to one table built on the first call. Parse relies on that: it takes begin()
// and end() from separate calls, and they must belong to the same vector.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--seed",
       [](const std::string& text, GeneratorOptions& options) {
         long long value = 0;
         if (!ParseNumber(text, 0, UINT_MAX, value)) return false;
         options.recipe.seed = static_cast<unsigned>(value);
         return true;
       }},
      {"--kind", [](const std::string& text, GeneratorOptions& o) { return ParseName(text, o.recipe.kind); }},
      {"--difficulty", [](const std::string& text, GeneratorOptions& o) { return ParseName(text, o.recipe.tier); }},
      {"--band", [](const std::string& text, GeneratorOptions& o) { return ParseBand(text, o.recipe.band); }},
      {"--look", [](const std::string& text, GeneratorOptions& o) { return ParseName(text, o.recipe.look); }},
      {"--out",
       [](const std::string& text, GeneratorOptions& o) {
         o.out = text;
         return !text.empty();
       }},
      {"--budget", Whole(1, 100000, &GeneratorOptions::settings, &GeneratorSettings::compositions)},
      {"--candidates", Whole(1, 1000000, &GeneratorOptions::settings, &GeneratorSettings::candidates)},
      {"--workers", Whole(1, 256, &GeneratorOptions::settings, &GeneratorSettings::workers)},
      {"--time", [](const std::string& text, GeneratorOptions& o) { return ParseSeconds(text, o.settings.seconds); }},
  };
  return options;
}

std::optional<GeneratorOptions> Fail(std::string& error, std::string line) {
  error = std::move(line);
  return std::nullopt;
}

}  // namespace

// A repeated option overwrites the earlier value. --help and --bands don't stop the loop, so a bad
// argument after them is still an error, but they do skip the demands for a seed and a folder.
// `seeded` and `tiered` record that an option was given, which the values can't show: seed 0 and
// the medium tier are also the defaults.
std::optional<GeneratorOptions> GeneratorCommandLine::Parse(const std::vector<std::string>& args,
                                                            std::string& error) {
  GeneratorOptions options;
  bool seeded = false;
  bool tiered = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "--bands") {
      (arg == "--help" ? options.help : options.bands) = true;
      continue;
    }
    const auto option =
        std::find_if(Options().begin(), Options().end(), [&](const Option& o) { return arg == o.name; });
    if (option == Options().end()) return Fail(error, "unknown option " + arg);
    if (i + 1 >= args.size()) return Fail(error, arg + " needs a value");
    const std::string& value = args[++i];
    if (!option->apply(value, options)) return Fail(error, arg + ": malformed value \"" + value + "\"");
    seeded = seeded || arg == "--seed";
    tiered = tiered || arg == "--difficulty";
  }
  if (options.help || options.bands) return options;
  if (tiered && options.recipe.band) return Fail(error, "--difficulty and --band both given: a level has one band");
  // The pointer reaches into the optional, so the band is changed in place. A share is typed in
  // percent but measured from 0 to 1: 20-35 becomes 0.20 to 0.35, and the fresh Band has the Share
  // unit and both ends included by default. Runners a minute stay as typed and may exceed 100.
  if (Band* band = options.recipe.band ? &*options.recipe.band : nullptr) {
    band->unit = Bands::UnitOf(options.recipe.kind);
    if (band->unit == Band::Unit::Share && band->high > 100.0) return Fail(error, "--band: a percent above 100");
    if (band->unit == Band::Unit::Share) *band = Band{band->low / 100.0, band->high / 100.0};
  }
  if (!seeded) return Fail(error, "no --seed given");
  if (options.out.empty()) return Fail(error, "no --out folder given");
  return options;
}

// The names come from the enumerations, but the defaults are typed out here and repeat the initial
// values in GeneratorSettings and LevelRecipe, so a change there needs one here too.
std::string GeneratorCommandLine::Usage() {
  return "usage: pathblast-generate --seed N --out DIR [options]\n"
         "  --seed N             the composition's seed, 0 to 4294967295: the same seed and options make the same\n"
         "                       level, byte for byte, with any number of workers\n"
         "  --kind KIND          " + NamesOf<LevelKind>() + " (default strokes)\n"
         "  --difficulty NAME    " + NamesOf<Tier>() + " (default medium): the band its difficulty figure\n"
         "                       must fall in, from the shipped levels' first group (easy) to their last (expert)\n"
         "  --band LOW-HIGH      the band in whole numbers instead (20-35): the percent of random attempts that\n"
         "                       win, in a bonus level the runners a minute they let through\n"
         "  --look LOOK          " + NamesOf<Look>() + " (default day)\n"
         "  --out DIR            writes DIR/scenes/NAME.json and its proof DIR/proofs/NAME.json\n"
         "  --budget N           compositions tried before the seed is given up (default 40)\n"
         "  --candidates N       candidate shots the solver tries on each composition (default 400)\n"
         "  --time SECONDS       give up after this long (default 1800); the clock never decides which\n"
         "                       composition is kept, it only ends a run that takes too long\n"
         "  --workers N          trials played at once, each in a process of its own (default: one per CPU it may\n"
         "                       run on)\n"
         "  --bands              make no level: measure the shipped levels and print the bands they give\n"
         "  --help               show this help and exit\n";
}

}  // namespace generator
