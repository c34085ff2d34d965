#pragma once
// Replays an input script in a fresh process, the way `pathblast --headless --input-script` plays it, up to the
// game manager's final outcome.
#include <filesystem>
#include <string>

namespace solver {

class ScriptVerifier {
 public:
  struct Replay {
    bool won = false;
    int frame = 0;      // the frame the outcome became final, or the last one run
    std::string error;  // the replay could not run
  };

  // Runs at most `maxFrames` frames.
  static Replay Run(const std::string& scene, unsigned seed, const std::filesystem::path& script, int maxFrames);
};

}  // namespace solver
