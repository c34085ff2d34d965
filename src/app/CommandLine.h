#pragma once
// The options of the pathblast executable, and what its help and its manual page say about it: one table of
// options serves the parser, --help and the page, so none of them can disagree with another.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool manual = false;        // --manual: print the manual page (roff) and exit
  bool headless = false;
  bool developer = false;     // --dev: the level designer's tools
  // Tool modes, run instead of the game.
  std::optional<std::string> describe;  // --describe [TYPE]: empty lists every component type
  bool formatData = false;              // --format-data: lay out every data file of assets/
  bool checkLevels = false;             // --check-levels: load and run every level of the build list
  int frames = -1;            // stop after this many frames; -1 runs until quit
  std::string scene;          // a build index or a scene file; empty: build index 0
  std::string dataDir;        // store folder; empty: the per-user folder
  std::optional<unsigned> seed;
  std::string inputScript;
  std::string eventsFile;
  std::string recordFile;     // write the run's input as a script, replayable with --input-script
  int windowWidth = 0;        // 0 x 0: the portrait default fitted to the desktop
  int windowHeight = 0;
  bool fullscreen = false;    // full screen for this run, whatever was remembered
  std::string screenshot;     // write the last frame as a PNG
  std::optional<std::array<float, 4>> safeArea;  // x, y, width, height in pixels from the bottom-left
  int fpsCap = 0;             // 0: vsync only
  std::string ads;            // simulated advertisements: off, sim or fail; empty: sim in a window, none headless
};

class CommandLine {
 public:
  // Nothing (with `error` set to a one-line message) for an unknown option or a malformed value.
  static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
  // The options, as a bad one shows them.
  static std::string Usage();
  // --help: the options, then the keys of a window, the environment variables and the exit codes.
  static std::string Help();
  // The same as a manual page in roff (section 6), which the build installs as pathblast.6.
  static std::string ManualPage(std::string_view version, std::string_view date);
};

}  // namespace app
