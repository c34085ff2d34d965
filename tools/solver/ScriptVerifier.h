#pragma once
// Replays an input script in fresh processes, the way `pathblast --headless --input-script` plays it, up to the
// game manager's final outcome: with the level opened on its own, at other screen shapes, with the script's events a
// few frames earlier or later, and with the level reached through the game's own flow, where its physics steps fall
// on other frames and the physics world has seen the level before it.
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "shared/LevelProof.h"

namespace solver {

class ScriptVerifier {
 public:
  // How one replay reaches the level and plays the script, which counts its frames from the level's first one.
  struct Way {
    int shift = 0;  // the events played this many frames later (earlier when negative)
    // Loaded by NEXT on the level before it (the splash's load of the stored level for the first level).
    bool fromTheLevelBefore = false;
    glm::ivec2 screen = LevelProof::kScreens.front();  // pixels
    // "with its events 2 frames later", "reached from the level before it", "at 1920x1080"; empty for the plain
    // replay on the phone's screen.
    std::string Describe() const;
  };
  struct Replay {
    Way way;
    bool won = false;
    int frame = 0;      // the frame the outcome became final, or the last one run
    std::string error;  // the replay could not run
    // A bonus level's runners by then: those stopped (every kill) and those that came.
    LevelProof::Runners runners;
  };
  struct Level {
    std::string scene;    // as --scene names it
    int buildIndex = -1;  // where it stands in the build list; a way from the level before needs one from 1
    unsigned seed = 1;
  };

  // One replay for each way, `workers` at a time, in the ways' order, up to the first that did not win: the ways
  // after it are not played. Each runs at most `maxFrames` frames from the level's first.
  static std::vector<Replay> Run(const Level& level, const std::filesystem::path& script, int maxFrames,
                                 const std::vector<Way>& ways, int workers);
};

}  // namespace solver
