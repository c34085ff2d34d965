#pragma once
// The search for shots that win a level: strokes drawn from the hero, or aims dragged at the sling. From where the
// level stands it tries shots aimed at every target (strokes straight and arced, throws flat to lobbed), then at
// points around them, then close to the best ones; it keeps the few that leave the level best (enemies killed, a
// boss's hit points in part, the hero alive) and searches on from the state each leaves, rocket by rocket, until a
// win or the end of the budget. A quick greedy pass (aimed shots only, the one best kill each rocket) comes before
// the full search. A win counts only once it replays to a win in a fresh process, again with its shots played a few
// frames earlier and later, and with the level reached through the game's own flow from the one before it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shared/LevelProof.h"
#include "solver/Branch.h"
#include "solver/Difficulty.h"
#include "solver/Interruption.h"
#include "solver/ProgressLine.h"
#include "solver/ShotSampler.h"
#include "solver/SolverCommandLine.h"
#include "solver/Standing.h"

namespace solver {

class LevelSolver {
 public:
  // Whether to search a level whose difficulty was just measured.
  using Keep = std::function<bool(const Difficulty&)>;

  // `folder` holds the run's temporary files; `progress`, when given, shows how the search goes.
  LevelSolver(const SolverOptions& options, const std::filesystem::path& folder, ProgressLine* progress = nullptr);

  // Prints the difficulty and one summary line, or one line on what stood in the way; the process's exit code.
  int Run(std::ostream& out);
  // From then on a level is searched only when `keep` takes its difficulty; one it refuses ends the run (code 1)
  // with nothing printed after the difficulty.
  void KeepOnly(Keep keep) { myKeep = std::move(keep); }

  // What the run found, for a program that runs the solver in its own process.
  const std::optional<Difficulty>& Measured() const { return myDifficulty; }
  // The winning script's text (in the data layout, with its par), empty when the run found no win.
  std::string ProofText() const;
  // The frame at which the game replaying the proof has its final outcome.
  int ReplayFrames() const { return myVerified ? myVerified->frame : 0; }
  int Candidates() const { return myCandidates; }
  // The clock (the budget's seconds) or an interruption cut something short: another run may end otherwise. A run
  // held to --candidates and ended within its seconds depends on nothing but the level and the seed.
  bool CutShort() const { return myCutShort; }

 private:
  using Clock = Branch::Clock;
  enum class Effort { Quick, Full };
  // The shots tried from one branch; each result's id is its shot's index.
  struct Tried {
    std::vector<Shot> shots;
    std::vector<TrialResult> results;
  };

  // A level won by killing: its difficulty, then the quick search and the full one.
  int Solve(std::ostream& out, std::unique_ptr<Branch> first, const LevelFacts& facts);
  // Measures and prints the difficulty from the level's start; false when the run should end there: `keep` refused
  // it, or the clock cut the measure it waits on short.
  bool Measure(std::ostream& out, Branch& first, const LevelFacts& facts);
  // A bonus level, won when its timer runs out whatever was shot, so the hunt is for kills alone: shot by shot it
  // takes the best of the shots aimed at the runners in view and goes on from there until the timer runs out.
  // Whatever the budget or --rockets leaves of the hunt, the timer then wins the level.
  int Hunt(std::ostream& out, std::unique_ptr<Branch> branch, LevelFacts facts);
  // The shot from `branch` that kills most, in the fewest frames (the runners keep coming while the next rocket
  // waits); nothing when no trial came back.
  std::optional<Shot> NextKill(Branch& branch, const LevelFacts& facts);
  bool Search(const std::vector<Shot>& prefix, Branch& branch, const LevelFacts& facts, Effort effort);
  // Whether a shot that won from the branch counts as a win.
  using Accept = std::function<bool(const Shot&)>;
  // Plays each shot from the branch, stopping at the first win that `accept` takes (every win without it), which
  // it returns; the shots after a win it refused are played on.
  std::optional<Shot> Try(Branch& branch, const std::vector<Shot>& shots, Tried& tried, const Accept& accept = {});
  // The level played from its first frame through `shots` replays to a win in fresh processes: as it is, with its
  // events shifted by a few frames either way, and reached from the level before it. The script stays in the run's
  // folder, what the replays found in myVerified, or why not in myError.
  // With `played`, a script of screen pixels, that script is played instead of the shots.
  bool Survives(const std::vector<Shot>& shots, const std::filesystem::path& played = {});
  std::vector<Shot> Refinements(const Tried& tried, ShotSampler& sampler, float spread) const;
  // The shots to search on from. Quick: the best one, if it killed. Full: the best of each standing reached, then
  // the best of different misses.
  std::vector<Shot> Promising(const Tried& tried, const Standing& before, Effort effort) const;
  std::unique_ptr<Branch> Open(const std::vector<Shot>& prefix, LevelFacts& facts,
                               const std::filesystem::path& script = {}, const std::filesystem::path& played = {});
  int Publish(std::ostream& out, const LevelFacts& facts);
  // "won with 1 of 3 rockets", or in a bonus level the runners killed; `end` stands after the winning shots.
  std::string Won(const LevelFacts& facts, const LevelFacts& end) const;
  // Writes the verified script to --out; what went wrong, or empty.
  std::string Write(const LevelFacts& facts) const;
  // Why the level cannot be searched at all; empty when it can.
  static std::string Unplayable(const LevelFacts& facts);
  // Prints the one line of a run that ends without a win; its exit code.
  int Refuse(std::ostream& out, const std::string& line);
  void Note(const Standing& standing);
  // The budget's time or its candidates are spent (or an interruption came); the first two are noted as cut short.
  bool OutOfBudget();
  bool PastDeadline();
  // At most the candidates the budget still allows of `shots`.
  std::vector<Shot> WithinBudget(const std::vector<Shot>& shots) const;
  // Prints a line of results on a line of its own, clear of the progress line.
  void Say(std::ostream& out, const std::string& line);
  void ShowProgress(const std::string& text, bool now = false);
  Clock::duration Budget() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(myOptions.budget));
  }
  std::string Elapsed() const;
  std::string BestReached(const LevelFacts& facts) const;
  std::string ReplayCommand(int frames) const;

  SolverOptions myOptions;
  std::filesystem::path myFolder;
  ProgressLine* myProgress = nullptr;
  Keep myKeep;
  std::optional<Difficulty> myDifficulty;
  bool myCutShort = false;
  int myWorkers = 1;
  int myRockets = 0;
  Clock::time_point myStart;
  Clock::time_point myDeadline;
  int myCandidates = 0;
  std::optional<Standing> myBest;
  std::vector<Shot> myWin;
  // The shots Survives took last, with the level as they leave it and the frame the unshifted replay was won at.
  struct Verified {
    std::vector<Shot> shots;
    LevelFacts end;
    int frame = 0;
    int used = 0;  // the shots the script takes
    LevelProof::Runners runners;  // a bonus level's, when the plain replay ended
  };
  std::optional<Verified> myVerified;
  int myFragileWins = 0;  // wins found that lost another way of replaying them
  std::string myError;
};

}  // namespace solver
