#include "solver/LevelSolver.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/HeadlessWorld.h"
#include "platform/data/AtomicFile.h"
#include "shared/LevelProof.h"
#include "solver/Difficulty.h"
#include "solver/ScriptVerifier.h"
#include "solver/TrialRanking.h"

namespace solver {
namespace {

// Refinement rounds around the best shots so far, each closer than the one before.
constexpr float kSpreads[] = {0.8f, 0.4f, 0.2f};
constexpr int kRefineSeeds = 6;
constexpr int kRefineCount = 8;
// Replaying a prefix takes a few seconds at most.
constexpr auto kReadyTimeout = std::chrono::minutes(2);
// The replay runs on after the script's end until the outcome is final.
constexpr int kReplayTail = 20 * 60;
// A win must hold with its events played this many frames earlier or later, and every count of frames between:
// reached through the game's flow, a level's physics steps fall on other frames than in a direct start.
constexpr int kShiftFrames = 3;

std::string Count(int count, const std::string& name) {
  return std::to_string(count) + " " + name + (count == 1 ? "" : "s");
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

// A budget as it was given: "60 s", "2.5 s", "0.001 s".
std::string GivenSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", seconds);
  return text;
}

// The CPUs this process may run on (a `taskset` narrows them), else the machine's.
int UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Every way a win must replay, the plain replay first (on the phone's screen): it gives the frame the replay command
// runs to. Then the other screens a proof must win on; a level of the build list is also reached from the one before
// it.
std::vector<ScriptVerifier::Way> Ways(int buildIndex) {
  std::vector<ScriptVerifier::Way> ways = {{}};
  for (size_t i = 1; i < LevelProof::kScreens.size(); ++i) ways.push_back({0, false, LevelProof::kScreens[i]});
  for (int shift = 1; shift <= kShiftFrames; ++shift) {
    ways.push_back({-shift, false});
    ways.push_back({shift, false});
  }
  if (buildIndex >= 1) ways.push_back({0, true});
  return ways;
}

}  // namespace

LevelSolver::LevelSolver(const SolverOptions& options, const std::filesystem::path& folder, ProgressLine* progress)
    : myOptions(options), myFolder(folder), myProgress(progress) {
  myWorkers = options.workers > 0 ? options.workers : UsableCpus();
}

int LevelSolver::Run(std::ostream& out) {
  myStart = Clock::now();
  LevelFacts facts;
  std::unique_ptr<Branch> first = Open({}, facts);
  if (!first) return Refuse(out, "pathblast-solve: " + myOptions.scene + ": " + myError);
  if (const std::string problem = Unplayable(facts); !problem.empty()) return Refuse(out, facts.scene + ": " + problem);
  myRockets = myOptions.rockets > 0 ? std::min(myOptions.rockets, facts.rockets) : facts.rockets;
  if (!myOptions.restate.empty()) {
    first.reset();
    if (!Survives({}, myOptions.restate)) return Refuse(out, facts.scene + ": " + myOptions.restate + ": " + myError);
    return Publish(out, facts);
  }
  return facts.bonusLevel ? Hunt(out, std::move(first), facts) : Solve(out, std::move(first), facts);
}

bool LevelSolver::Measure(std::ostream& out, Branch& first, const LevelFacts& facts) {
  ShowProgress(facts.scene + ": measuring the difficulty (" + std::to_string(Difficulty::kAttempts) +
                   " random attempts)",
               true);
  myDifficulty = Difficulty::Measure(first, facts, myRockets, myWorkers, myOptions.seed, Clock::now() + Budget());
  Say(out, facts.scene + ": " + myDifficulty->Describe());
  if (!myDifficulty->Whole()) myCutShort = true;
  // A measure the clock cut short decides nothing: the search goes on, unless it waits on the figure.
  return !myKeep || (myDifficulty->Whole() && myKeep(*myDifficulty));
}

int LevelSolver::Solve(std::ostream& out, std::unique_ptr<Branch> first, const LevelFacts& facts) {
  if (!Measure(out, *first, facts)) return 1;
  myDeadline = Clock::now() + Budget();
  if (Search({}, *first, facts, Effort::Quick) || Search({}, *first, facts, Effort::Full)) {
    first.reset();
    return Publish(out, facts);
  }
  const std::string ended =
      Interruption::Requested() ? "interrupted"
      : myCutShort || myOptions.candidates == 0
          ? "no win found within the budget of " + GivenSeconds(myOptions.budget)
          : "no win found within the budget of " + Count(myOptions.candidates, "candidate");
  return Refuse(out, facts.scene + ": " + ended + " (" + Count(myRockets, facts.RoundName()) + ", " +
                         std::to_string(myCandidates) + " candidates in " + Elapsed() +
                         "); best reached: " + BestReached(facts));
}

int LevelSolver::Hunt(std::ostream& out, std::unique_ptr<Branch> branch, LevelFacts facts) {
  if (!myOptions.runnerFigure) {
    Say(out, facts.scene + ": difficulty: not applicable (a bonus level, won when its timer runs out)");
  } else if (!Measure(out, *branch, facts)) {
    return 1;
  }
  myDeadline = Clock::now() + Budget();
  const LevelFacts start = facts;
  const bool armed = facts.hero || facts.sling;
  while (armed && branch && facts.standing.verdict == Standing::Verdict::Playing && !OutOfBudget() &&
         static_cast<int>(myWin.size()) < myRockets) {
    const std::optional<Shot> next = NextKill(*branch, facts);
    if (!next) break;
    myWin.push_back(*next);
    branch.reset();  // one level in memory at a time however long the hunt
    branch = Open(myWin, facts);
    if (!branch) myWin.pop_back();
  }
  branch.reset();
  if (Interruption::Requested()) return Refuse(out, facts.scene + ": interrupted");
  return Publish(out, start);
}

// With no runner in view a shot anywhere lets the time pass until the next ones come. Trials stop at the first
// that sees the timer run out, as at a win.
std::optional<Shot> LevelSolver::NextKill(Branch& branch, const LevelFacts& facts) {
  ShotSampler sampler(facts, myOptions.seed + static_cast<unsigned>(myWin.size()));
  std::vector<Shot> shots = sampler.Aimed();
  if (shots.empty()) shots.push_back(sampler.Random());
  shots = WithinBudget(shots);
  Tried tried;
  Try(branch, shots, tried);
  const TrialResult* best = TrialRanking::Quickest(tried.results);
  if (!best) return std::nullopt;
  return tried.shots[static_cast<size_t>(best->id)];
}

// A bonus level is won by waiting its timer out, with or without anything to shoot.
std::string LevelSolver::Unplayable(const LevelFacts& facts) {
  if (facts.bonusLevel) return "";
  if (facts.standing.enemies == 0) return "nothing to kill: no enemy and no boss";
  if (facts.heroDied) {
    return "nothing can be shot: the hero died before the first " + facts.ShotName() + " (during the level's first " +
           Seconds(facts.frame * app::HeadlessWorld::kFrameTime) + ")";
  }
  if (!facts.hero && !facts.sling) return "nothing can be shot: no hero to draw from and no sling";
  if (facts.rockets <= 0) return "nothing can be shot: the level has no rockets";
  return "";
}

int LevelSolver::Refuse(std::ostream& out, const std::string& line) {
  Say(out, line);
  return 1;
}

bool LevelSolver::Search(const std::vector<Shot>& prefix, Branch& branch, const LevelFacts& facts, Effort effort) {
  Note(facts.standing);
  const int rocketsLeft = std::min(facts.standing.rocketsLeft, myRockets - static_cast<int>(prefix.size()));
  if (rocketsLeft <= 0 || facts.standing.verdict != Standing::Verdict::Playing) return false;
  ShotSampler sampler(facts, myOptions.seed + static_cast<unsigned>(prefix.size()));
  Tried tried;
  const Accept survives = [&](const Shot& shot) {
    std::vector<Shot> shots = prefix;
    shots.push_back(shot);
    return Survives(shots);
  };
  std::optional<Shot> win = Try(branch, sampler.Aimed(), tried, survives);
  if (effort == Effort::Full) {
    if (!win) win = Try(branch, sampler.Around(), tried, survives);
    for (float spread : kSpreads) {
      if (!win) win = Try(branch, Refinements(tried, sampler, spread), tried, survives);
    }
  }
  if (win) {
    myWin = prefix;
    myWin.push_back(*win);
    return true;
  }
  if (rocketsLeft <= 1) return false;
  for (const Shot& pick : Promising(tried, facts.standing, effort)) {
    if (OutOfBudget()) return false;
    std::vector<Shot> longer = prefix;
    longer.push_back(pick);
    LevelFacts next;
    const std::unique_ptr<Branch> child = Open(longer, next);
    if (child && Search(longer, *child, next, effort)) return true;
  }
  return false;
}

std::optional<Shot> LevelSolver::Try(Branch& branch, const std::vector<Shot>& shots, Tried& tried,
                                     const Accept& accept) {
  const auto won = [](const TrialResult& result) { return result.standing.verdict == Standing::Verdict::Won; };
  // Each run stops at its first win; after a refused one the shots behind it are played on.
  for (size_t first = 0; first < shots.size() && !OutOfBudget();) {
    const std::vector<Shot> rest =
        WithinBudget(std::vector<Shot>(shots.begin() + static_cast<std::ptrdiff_t>(first), shots.end()));
    std::vector<Branch::Task> tasks;
    for (const Shot& shot : rest) tasks.push_back({shot});
    const std::string& scene = myOptions.scene;
    int done = 0;
    const std::vector<TrialResult> results = branch.Run(tasks, myWorkers, myDeadline, [&](const TrialResult& result) {
      ++done;
      const std::string of = myOptions.candidates > 0 ? " of " + std::to_string(myOptions.candidates) : "";
      ShowProgress(scene + ": " + std::to_string(myCandidates + done) + of + " candidates tried");
      return won(result);
    });
    // Trials the deadline dropped may have held the win that counts.
    if (PastDeadline()) return std::nullopt;
    const int base = static_cast<int>(tried.shots.size());
    tried.shots.insert(tried.shots.end(), rest.begin(), rest.end());
    std::optional<int> win;
    for (TrialResult result : results) {
      ++myCandidates;
      Note(result.standing);
      if (won(result) && !win) win = result.id;
      result.id += base;
      tried.results.push_back(result);
    }
    if (!win) return std::nullopt;
    const Shot& shot = rest[static_cast<size_t>(*win)];
    if (!accept || accept(shot)) return shot;
    ++myFragileWins;
    first += static_cast<size_t>(*win) + 1;
  }
  return std::nullopt;
}

std::vector<Shot> LevelSolver::Refinements(const Tried& tried, ShotSampler& sampler, float spread) const {
  std::vector<Shot> shots;
  const std::vector<const TrialResult*> ranked = TrialRanking::Ranked(tried.results);
  for (size_t i = 0; i < ranked.size() && i < kRefineSeeds; ++i) {
    const std::vector<Shot> near = sampler.Near(tried.shots[static_cast<size_t>(ranked[i]->id)], kRefineCount, spread);
    shots.insert(shots.end(), near.begin(), near.end());
  }
  return shots;
}

std::vector<Shot> LevelSolver::Promising(const Tried& tried, const Standing& before, Effort effort) const {
  std::vector<const TrialResult*> picks = TrialRanking::Beam(tried.results);
  if (effort == Effort::Quick) {
    // A quick search goes on from its best shot only, and only when that shot gained something.
    if (picks.empty() || picks.front()->standing.progress <= before.progress) return {};
    picks.resize(1);
  }
  std::vector<Shot> shots;
  for (const TrialResult* result : picks) shots.push_back(tried.shots[static_cast<size_t>(result->id)]);
  return shots;
}

std::unique_ptr<Branch> LevelSolver::Open(const std::vector<Shot>& prefix, LevelFacts& facts,
                                          const std::filesystem::path& script, const std::filesystem::path& played) {
  auto branch =
      std::make_unique<Branch>(Branch::Plan{myOptions.scene, myOptions.seed, myFolder, prefix, script, played});
  std::optional<LevelFacts> ready = branch->Ready(Clock::now() + kReadyTimeout, myError);
  if (!ready) return nullptr;
  facts = *ready;
  return branch;
}

bool LevelSolver::Survives(const std::vector<Shot>& shots, const std::filesystem::path& played) {
  myVerified.reset();
  LevelFacts end;
  const std::filesystem::path script = myFolder / "script.json";
  if (!Open(shots, end, script, played)) {
    myError = (played.empty() ? "the winning shots could not be played again: " : "") + myError;
    return false;
  }
  LevelProof proof;
  if (!proof.Load(script, myError)) return false;
  // A bonus level's timer runs on after the last shot.
  const int timer = static_cast<int>(std::ceil(end.timeLeft / app::HeadlessWorld::kFrameTime));
  const std::vector<ScriptVerifier::Way> ways = Ways(end.buildIndex);
  const std::vector<ScriptVerifier::Replay> replays = ScriptVerifier::Run(
      {myOptions.scene, end.buildIndex, myOptions.seed}, script, end.frame + timer + kReplayTail, ways, myWorkers);
  if (replays.size() == ways.size() && replays.back().won) {
    myVerified = Verified{shots, end, replays.front().frame, proof.Par(), replays.front().runners};
    return true;
  }
  const ScriptVerifier::Replay& lost = replays.back();
  const std::string way = lost.way.Describe();
  myError = std::string(played.empty() ? "the winning shots" : "it") + " did not replay to a win" +
            (way.empty() ? "" : " " + way) +
            (lost.error.empty() ? "" : ": " + lost.error);
  return false;
}

int LevelSolver::Publish(std::ostream& out, const LevelFacts& facts) {
  const std::string& scene = facts.scene;
  // A hunt's shots are checked here; a search's were when it took them.
  if (!myVerified && !Survives(myWin)) return Refuse(out, scene + ": " + myError);
  const LevelFacts& end = myVerified->end;
  const std::filesystem::path script = myFolder / "script.json";
  if (!myOptions.out.empty()) {
    if (const std::string error = Write(facts); !error.empty()) return Refuse(out, scene + ": " + error);
  }
  const std::string effort =
      myOptions.restate.empty() ? std::to_string(myCandidates) + " candidates" : "kept from " + myOptions.restate;
  Say(out, scene + ": " + Won(facts, end) + "; " + effort + " in " + Elapsed() + " (" + Count(myWorkers, "worker") +
               ")" + (myOptions.out.empty() ? "" : "; replay: " + ReplayCommand(myVerified->frame)));
  return 0;
}

// A bonus level's proof keeps the runners its plain replay stopped, by which the level's stars are measured.
std::string LevelSolver::Write(const LevelFacts& facts) const {
  const std::filesystem::path script = myFolder / "script.json";
  if (facts.bonusLevel) {
    LevelProof proof;
    std::string error;
    if (!proof.Load(script, error) || !LevelProof::Save(myOptions.out, proof.Events(), error, myVerified->runners)) {
      return error;
    }
    return "";
  }
  std::ifstream in(script, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return platform::AtomicFile::Write(myOptions.out, text.str());
}

std::string LevelSolver::Won(const LevelFacts& facts, const LevelFacts& end) const {
  const int used = myVerified->used;
  if (!facts.bonusLevel) return "won with " + std::to_string(used) + " of " + Count(myRockets, facts.RoundName());
  // A hunt cut short by the budget or --rockets leaves the rest of the timer to wait out.
  const bool rest = end.standing.verdict == Standing::Verdict::Playing;
  const std::string killed = rest ? Count(end.standing.kills, "runner")
                                  : std::to_string(end.standing.kills) + " of " + Count(end.standing.runners, "runner");
  return "won when its timer ran out, with " + killed + " killed by " + Count(used, facts.RoundName()) +
         (rest ? " and the last " + Seconds(end.timeLeft) + " waited out" : "");
}

// Keeps the first standing to reach the highest progress, for the closing line of a search without
// a win.
void LevelSolver::Note(const Standing& standing) {
  if (standing.verdict == Standing::Verdict::Lost) return;
  if (!myBest || standing.progress > myBest->progress) myBest = standing;
}

std::string LevelSolver::BestReached(const LevelFacts& facts) const {
  const std::string best = (myBest ? *myBest : facts.standing).Describe();
  if (myFragileWins == 0) return best;
  return best + ", by " + Count(myFragileWins, "win") + " that lost at another screen shape, with the " +
         facts.ShotName() + "s up to " + std::to_string(kShiftFrames) +
         " frames earlier or later, or with the level reached from the one before it";
}

bool LevelSolver::PastDeadline() {
  if (Clock::now() < myDeadline && !Interruption::Requested()) return false;
  myCutShort = true;
  return true;
}

bool LevelSolver::OutOfBudget() {
  return PastDeadline() || (myOptions.candidates > 0 && myCandidates >= myOptions.candidates);
}

std::vector<Shot> LevelSolver::WithinBudget(const std::vector<Shot>& shots) const {
  if (myOptions.candidates == 0) return shots;
  const size_t left = static_cast<size_t>(std::max(myOptions.candidates - myCandidates, 0));
  return std::vector<Shot>(shots.begin(), shots.begin() + static_cast<std::ptrdiff_t>(std::min(left, shots.size())));
}

void LevelSolver::Say(std::ostream& out, const std::string& line) {
  if (myProgress) myProgress->Clear();
  out << line << std::endl;
}

void LevelSolver::ShowProgress(const std::string& text, bool now) {
  if (!myProgress) return;
  std::string line = text;
  if (myBest) line += "; best: " + myBest->Describe();
  const double left = std::chrono::duration<double>(myDeadline - Clock::now()).count();
  if (myDeadline > Clock::time_point{} && left > 0.0) line += "; " + Seconds(left) + " left";
  myProgress->Show(line, now);
}

std::string LevelSolver::ProofText() const {
  if (!myVerified) return "";
  std::ifstream in(myFolder / "script.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Counted from the start of Run, so it includes loading the level and measuring its difficulty.
std::string LevelSolver::Elapsed() const {
  return Seconds(std::chrono::duration<double>(Clock::now() - myStart).count());
}

std::string LevelSolver::ReplayCommand(int frames) const {
  return "pathblast --headless --scene " + myOptions.scene + " --frames " + std::to_string(frames) +
         (myOptions.seed == 1 ? "" : " --seed " + std::to_string(myOptions.seed)) + " --input-script " + myOptions.out;
}

}  // namespace solver
