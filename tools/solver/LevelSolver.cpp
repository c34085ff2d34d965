#include "solver/LevelSolver.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/data/AtomicFile.h"
#include "solver/Difficulty.h"
#include "solver/ScriptVerifier.h"

namespace solver {
namespace {

// Refinement rounds around the best strokes so far, each closer than the one before.
constexpr float kSpreads[] = {0.8f, 0.4f, 0.2f};
constexpr int kRefineSeeds = 6;
constexpr int kRefineCount = 8;
// Strokes searched on from at each rocket.
constexpr size_t kBeam = 3;
// Misses closer than this count as the same blast.
constexpr float kSameMiss = 0.5f;
// A miss past this is no miss at all: nothing blew up near anybody.
constexpr float kFarMiss = 50.0f;
// Replaying a prefix takes a few seconds at most.
constexpr auto kReadyTimeout = std::chrono::minutes(2);
// The replay runs on after the script's end until the outcome is final.
constexpr int kReplayTail = 20 * 60;

// Kills first, a boss's hits in part, then how close the blast came; a loss is worth nothing.
float Rank(const TrialResult& result) {
  if (result.failed || result.standing.verdict == Standing::Verdict::Lost) {
    return -std::numeric_limits<float>::infinity();
  }
  return result.standing.progress * 100.0f - std::min(result.miss, kFarMiss);
}

std::vector<const TrialResult*> Ranked(const std::vector<TrialResult>& results) {
  std::vector<const TrialResult*> ranked;
  for (const TrialResult& result : results) {
    if (std::isfinite(Rank(result))) ranked.push_back(&result);
  }
  std::sort(ranked.begin(), ranked.end(), [](const TrialResult* a, const TrialResult* b) {
    return Rank(*a) > Rank(*b) || (Rank(*a) == Rank(*b) && a->id < b->id);
  });
  return ranked;
}

bool SameStanding(const TrialResult& a, const TrialResult& b) {
  return a.standing.alive == b.standing.alive && a.standing.progress == b.standing.progress;
}

std::string Rockets(int count) { return std::to_string(count) + (count == 1 ? " rocket" : " rockets"); }

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

}  // namespace

LevelSolver::LevelSolver(const SolverOptions& options, const std::filesystem::path& folder)
    : myOptions(options), myFolder(folder) {
  myWorkers = options.workers > 0 ? options.workers : std::max(1, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
}

int LevelSolver::Run(std::ostream& out) {
  myStart = Clock::now();
  LevelFacts facts;
  std::unique_ptr<Branch> first = Open({}, facts);
  if (!first) return Refuse(out, "pathblast-solve: " + myOptions.scene + ": " + myError);
  if (const std::string problem = Unplayable(facts); !problem.empty()) return Refuse(out, facts.scene + ": " + problem);
  myRockets = myOptions.rockets > 0 ? std::min(myOptions.rockets, facts.rockets) : facts.rockets;
  const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(myOptions.budget));
  out << facts.scene << ": "
      << Difficulty::Measure(*first, facts, myRockets, myWorkers, myOptions.seed, Clock::now() + budget).Describe()
      << std::endl;
  myDeadline = Clock::now() + budget;
  if (Search({}, *first, facts, Effort::Quick) || Search({}, *first, facts, Effort::Full)) {
    first.reset();
    return Publish(out, facts.scene);
  }
  const std::string ended =
      Interruption::Requested() ? "interrupted" : "no win found within the budget of " + Seconds(myOptions.budget);
  return Refuse(out, facts.scene + ": " + ended + " (" +
                         Rockets(myRockets) + ", " + std::to_string(myCandidates) + " candidates in " + Elapsed() +
                         "); best reached: " + (myBest ? *myBest : facts.standing).Describe());
}

std::string LevelSolver::Unplayable(const LevelFacts& facts) {
  if (facts.standing.enemies == 0) {
    return std::string("nothing to kill: no enemy and no boss") +
           (facts.bonusLevel ? " (a bonus level, which its timer ends)" : "");
  }
  if (!facts.hero) return "nothing can be shot: no hero to draw from";
  if (facts.rockets <= 0) return "nothing can be shot: the level has no rockets";
  return "";
}

int LevelSolver::Refuse(std::ostream& out, const std::string& line) {
  out << line << "\n";
  return 1;
}

bool LevelSolver::Search(const std::vector<Stroke>& prefix, Branch& branch, const LevelFacts& facts, Effort effort) {
  Note(facts.standing);
  const int rocketsLeft = std::min(facts.standing.rocketsLeft, myRockets - static_cast<int>(prefix.size()));
  if (rocketsLeft <= 0 || facts.standing.verdict != Standing::Verdict::Playing) return false;
  StrokeSampler sampler(facts, myOptions.seed + static_cast<unsigned>(prefix.size()));
  Tried tried;
  std::optional<Stroke> win = Try(branch, sampler.Aimed(), tried);
  if (effort == Effort::Full) {
    if (!win) win = Try(branch, sampler.Around(), tried);
    for (float spread : kSpreads) {
      if (!win) win = Try(branch, Refinements(tried, sampler, spread), tried);
    }
  }
  if (win) {
    myWin = prefix;
    myWin.push_back(*win);
    return true;
  }
  if (rocketsLeft <= 1) return false;
  for (const Stroke& pick : Promising(tried, facts.standing, effort)) {
    if (OutOfTime()) return false;
    std::vector<Stroke> longer = prefix;
    longer.push_back(pick);
    LevelFacts next;
    const std::unique_ptr<Branch> child = Open(longer, next);
    if (child && Search(longer, *child, next, effort)) return true;
  }
  return false;
}

std::optional<Stroke> LevelSolver::Try(Branch& branch, const std::vector<Stroke>& strokes, Tried& tried) {
  if (strokes.empty() || OutOfTime()) return std::nullopt;
  std::vector<Branch::Task> tasks;
  for (const Stroke& stroke : strokes) tasks.push_back({stroke});
  const auto won = [](const TrialResult& result) { return result.standing.verdict == Standing::Verdict::Won; };
  const std::vector<TrialResult> results = branch.Run(tasks, myWorkers, myDeadline, won);
  const int base = static_cast<int>(tried.strokes.size());
  tried.strokes.insert(tried.strokes.end(), strokes.begin(), strokes.end());
  std::optional<Stroke> win;
  for (TrialResult result : results) {
    ++myCandidates;
    Note(result.standing);
    if (won(result) && !win) win = strokes[static_cast<size_t>(result.id)];
    result.id += base;
    tried.results.push_back(result);
  }
  return win;
}

std::vector<Stroke> LevelSolver::Refinements(const Tried& tried, StrokeSampler& sampler, float spread) const {
  std::vector<Stroke> strokes;
  const std::vector<const TrialResult*> ranked = Ranked(tried.results);
  for (size_t i = 0; i < ranked.size() && i < kRefineSeeds; ++i) {
    const std::vector<Stroke> near =
        sampler.Near(tried.strokes[static_cast<size_t>(ranked[i]->id)], kRefineCount, spread);
    strokes.insert(strokes.end(), near.begin(), near.end());
  }
  return strokes;
}

std::vector<Stroke> LevelSolver::Promising(const Tried& tried, const Standing& before, Effort effort) const {
  const std::vector<const TrialResult*> ranked = Ranked(tried.results);
  if (effort == Effort::Quick) {
    if (ranked.empty() || ranked.front()->standing.progress <= before.progress) return {};
    return {tried.strokes[static_cast<size_t>(ranked.front()->id)]};
  }
  std::vector<const TrialResult*> picks;
  const auto pick = [&](const auto& isNew) {
    for (const TrialResult* result : ranked) {
      if (picks.size() >= kBeam) return;
      if (std::find(picks.begin(), picks.end(), result) == picks.end() &&
          std::all_of(picks.begin(), picks.end(), [&](const TrialResult* other) { return isNew(*result, *other); })) {
        picks.push_back(result);
      }
    }
  };
  pick([](const TrialResult& a, const TrialResult& b) { return !SameStanding(a, b); });
  pick([](const TrialResult& a, const TrialResult& b) { return std::fabs(a.miss - b.miss) > kSameMiss; });
  std::vector<Stroke> strokes;
  for (const TrialResult* result : picks) strokes.push_back(tried.strokes[static_cast<size_t>(result->id)]);
  return strokes;
}

std::unique_ptr<Branch> LevelSolver::Open(const std::vector<Stroke>& prefix, LevelFacts& facts,
                                          const std::filesystem::path& script) {
  auto branch = std::make_unique<Branch>(Branch::Plan{myOptions.scene, myOptions.seed, myFolder, prefix, script});
  std::optional<LevelFacts> ready = branch->Ready(Clock::now() + kReadyTimeout, myError);
  if (!ready) return nullptr;
  facts = *ready;
  return branch;
}

int LevelSolver::Publish(std::ostream& out, const std::string& scene) {
  const std::filesystem::path script = myFolder / "script.json";
  LevelFacts end;
  if (!Open(myWin, end, script)) {
    return Refuse(out, scene + ": the winning strokes could not be played again: " + myError);
  }
  const ScriptVerifier::Replay replay =
      ScriptVerifier::Run(myOptions.scene, myOptions.seed, script, end.frame + kReplayTail);
  if (!replay.won) {
    return Refuse(out, scene + ": the winning strokes did not replay to a win" +
                           (replay.error.empty() ? "" : ": " + replay.error));
  }
  if (!myOptions.out.empty()) {
    std::ifstream in(script, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (const std::string error = platform::AtomicFile::Write(myOptions.out, text.str()); !error.empty()) {
      return Refuse(out, scene + ": " + error);
    }
  }
  const int used = static_cast<int>(myWin.size());
  out << scene << ": won with " << used << " of " << Rockets(myRockets) << "; " << myCandidates << " candidates in "
      << Elapsed() << " (" << myWorkers << " workers)"
      << (myOptions.out.empty() ? "" : "; replay: " + ReplayCommand(replay.frame)) << "\n";
  return 0;
}

void LevelSolver::Note(const Standing& standing) {
  if (standing.verdict == Standing::Verdict::Lost) return;
  if (!myBest || standing.progress > myBest->progress) myBest = standing;
}

std::string LevelSolver::Elapsed() const {
  return Seconds(std::chrono::duration<double>(Clock::now() - myStart).count());
}

std::string LevelSolver::ReplayCommand(int frames) const {
  return "pathblast --headless --scene " + myOptions.scene + " --frames " + std::to_string(frames) +
         (myOptions.seed == 1 ? "" : " --seed " + std::to_string(myOptions.seed)) + " --input-script " + myOptions.out;
}

}  // namespace solver
