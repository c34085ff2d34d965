#pragma once
// What --check-levels runs: every scene of the build list loaded headless and left alone for a few seconds, with
// what is wrong with each reported by level. A level needs a hero, a level manager, something to kill, rockets,
// camera bounds, no error or warning line, no dynamic bodies inside each other at the start, nothing that falls out
// of the world or dies or goes off on its own before the first stroke, its file in the data layout, and a proof
// whose par is the number of shots it takes (a bonus level's with the runners it stops, which its stars follow).
#include <filesystem>
#include <string>
#include <vector>

namespace app {

class LevelChecker {
 public:
  // Seconds of play with no input.
  static constexpr float kWatchSeconds = 3.0f;
  // Metres two dynamic bodies may start inside each other: bricks laid snug, a body resting on another.
  static constexpr float kPenetrationTolerance = 0.05f;

  // What the build list's levels are to the game manager, and what is wrong with them.
  struct LevelList {
    int firstLevel = 1;
    std::vector<std::string> problems;
  };

  // Prints a line for the build list and one for each scene, its problems below it; the process exit code: 0 when
  // everything is clean.
  static int Run();
  static LevelList CheckLevelList(const std::vector<std::string>& scenes);
  // What is wrong with one scene; empty when nothing is. `level` is false for scenes that are no level (the
  // splash): they are held to loading cleanly and the data layout only.
  static std::vector<std::string> Check(const std::filesystem::path& scene, bool level);
  // What is wrong with a level's proof (assets/proofs/<scene>.json): none, one that does not read, a par other
  // than the shots its events take, or a bonus level's without its runners; empty when nothing is.
  static std::vector<std::string> CheckProof(const std::filesystem::path& proof, bool bonusLevel = false);
  // Whether a level file's level manager is a bonus level's; false for a file that does not read.
  static bool IsBonusLevel(const std::filesystem::path& scene);
};

}  // namespace app
