#pragma once
// The search for strokes that win a level. From where the level stands it tries strokes aimed at every target,
// straight and arced, then at points around them, then close to the best ones; it keeps the few that leave the
// level best (enemies killed, a boss's hit points in part, the hero alive) and searches on from the state each
// leaves, rocket by rocket, until a win or the end of the budget. A quick greedy pass (aimed strokes only, the one
// best kill each rocket) comes before the full search. A win is replayed in a fresh process before it is written.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "solver/Branch.h"
#include "solver/Interruption.h"
#include "solver/SolverCommandLine.h"
#include "solver/Standing.h"
#include "solver/StrokeSampler.h"

namespace solver {

class LevelSolver {
 public:
  // `folder` holds the run's temporary files.
  LevelSolver(const SolverOptions& options, const std::filesystem::path& folder);

  // Prints the difficulty and one summary line, or one line on what stood in the way; the process's exit code.
  int Run(std::ostream& out);

 private:
  using Clock = Branch::Clock;
  enum class Effort { Quick, Full };
  // The strokes tried from one branch; each result's id is its stroke's index.
  struct Tried {
    std::vector<Stroke> strokes;
    std::vector<TrialResult> results;
  };

  bool Search(const std::vector<Stroke>& prefix, Branch& branch, const LevelFacts& facts, Effort effort);
  // Plays each stroke from the branch, stopping at the first win, which it returns.
  std::optional<Stroke> Try(Branch& branch, const std::vector<Stroke>& strokes, Tried& tried);
  std::vector<Stroke> Refinements(const Tried& tried, StrokeSampler& sampler, float spread) const;
  // The strokes to search on from. Quick: the best one, if it killed. Full: the best of each standing reached, then
  // the best of different misses.
  std::vector<Stroke> Promising(const Tried& tried, const Standing& before, Effort effort) const;
  std::unique_ptr<Branch> Open(const std::vector<Stroke>& prefix, LevelFacts& facts,
                               const std::filesystem::path& script = {});
  int Publish(std::ostream& out, const std::string& scene);
  // Why the level cannot be searched at all; empty when it can.
  static std::string Unplayable(const LevelFacts& facts);
  // Prints the one line of a run that ends without a win; its exit code.
  static int Refuse(std::ostream& out, const std::string& line);
  void Note(const Standing& standing);
  bool OutOfTime() const { return Clock::now() >= myDeadline || Interruption::Requested(); }
  std::string Elapsed() const;
  std::string ReplayCommand(int frames) const;

  SolverOptions myOptions;
  std::filesystem::path myFolder;
  int myWorkers = 1;
  int myRockets = 0;
  Clock::time_point myStart;
  Clock::time_point myDeadline;
  int myCandidates = 0;
  std::optional<Standing> myBest;
  std::vector<Stroke> myWin;
  std::string myError;
};

}  // namespace solver
