#pragma once
// The options of pathblast-solve.
#include <optional>
#include <string>
#include <vector>

namespace solver {

struct SolverOptions {
  bool help = false;
  std::string scene;     // a build index, a scene of assets/scenes by name, or a scene file
  int rockets = 0;       // at most this many; 0: the level's own count
  double budget = 60.0;  // seconds of search
  // At most this many candidate shots; 0: as many as the budget's time allows. A search held to a count of
  // candidates ends the same way on any machine, since no trial is cut short by the clock.
  int candidates = 0;
  std::string out;       // the winning script; empty: none written
  int workers = 0;       // trials at once; 0: one per CPU the process may run on
  unsigned seed = 1;     // the game's random seed, as pathblast --seed
  std::string restate;   // a script of screen pixels (as pathblast --record writes it) to keep as a proof; no search
  // A bonus level's figure is measured too (the share of runners random attempts kill) instead of none.
  bool runnerFigure = false;
};

class SolverCommandLine {
 public:
  // Nothing, with `error` set to one line, for an unknown option, a malformed value or a missing scene.
  static std::optional<SolverOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace solver
