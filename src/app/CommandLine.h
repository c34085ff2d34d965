#pragma once
// The options of the pathblast executable.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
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
  std::string screenshot;     // write the last frame as a PNG
  std::optional<std::array<float, 4>> safeArea;  // x, y, width, height in pixels from the bottom-left
  int fpsCap = 0;             // 0: vsync only
  std::string ads;            // simulated advertisements: off, sim or fail; empty: sim in a window, none headless
};

class CommandLine {
 public:
  // Nothing (with `error` set to a one-line message) for an unknown option or a malformed value.
  static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace app
