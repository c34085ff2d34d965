/*
 * Tries numbered compositions of a recipe one after another and returns the first that passes.
 * Each is written to a temporary folder, checked as a scene in a forked process, played by the
 * solver, and checked again with the solver's proof; a failure at any step drops it and leaves its
 * reason in a tally shared by the whole run. The tally becomes the explanation when the budget is
 * spent. One deadline, set at the start, limits the solver's time and ends the loop.
 */
#include "generator/LevelGenerator.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/LevelChecker.h"
#include "generator/Composer.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/JsonLayout.h"
#include "shared/LevelProof.h"
#include "solver/ForkedProcess.h"
#include "solver/LevelSolver.h"
#include "solver/MessagePipe.h"
#include "solver/TempFolder.h"

namespace generator {
namespace {

using Clock = std::chrono::steady_clock;

// The game's own random seed, which a proof is replayed with.
constexpr unsigned kGameSeed = 1;
// Loading a composition and letting it stand three seconds takes a fraction of a second.
constexpr auto kCheckTimeout = std::chrono::minutes(2);

std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100.0))) + "%"; }

// What --check-levels finds wrong with a scene file (`proof` empty) or with its proof, in a process of its own: a
// level leaves the engine's global state behind, and the run must outlive a composition that takes its world down.
std::vector<std::string> Problems(const std::filesystem::path& scene, const std::filesystem::path& proof) {
  solver::MessagePipe reply;
  // The child sends its findings through the pipe, and its exit code tells only whether sending
  // worked. Parent and child each close the end they don't use.
  solver::ForkedProcess check([&] {
    reply.CloseReading();
    const std::vector<std::string> problems =
        proof.empty() ? app::LevelChecker::Check(scene, true) : app::LevelChecker::CheckProof(proof);
    return reply.Send({{"problems", problems}}) ? 0 : 1;
  });
  reply.CloseWriting();
  nlohmann::json message;
  // A child that crashes, hangs past the timeout or sends nothing usable counts as a problem of
  // the scene, not as an error of the run. Killing it first keeps Wait from blocking on one that
  // still runs.
  if (reply.Receive(message, Clock::now() + kCheckTimeout) != solver::MessagePipe::Status::Message) {
    check.Kill();
    return {"the check ended with code " + std::to_string(check.Wait()) + " and no result"};
  }
  check.Wait();
  return message.at("problems").get<std::vector<std::string>>();
}

}  // namespace

// Why compositions were passed over, and the figure that came nearest the band.
struct LevelGenerator::Tally {
  int tried = 0;
  // Also counts files that couldn't be written, compositions the solver couldn't measure and
  // proofs that failed their check; each of these sets `lastFault` too.
  int faulty = 0;      // broke a rule of --check-levels
  int outOfBand = 0;   // measured outside the band
  int unproven = 0;    // no win within the solver's candidates
  std::optional<double> nearest;
  std::string lastFault;

  // Leaves out the counts that are zero, so a run may read "30 outside the band, 10 not won by the
  // solver".
  std::string Describe(const Band& band) const {
    std::string text;
    const auto add = [&text](int count, const std::string& what) {
      if (count > 0) text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + what;
    };
    add(outOfBand, "outside the band");
    add(unproven, "not won by the solver");
    add(faulty, "broke a level rule (the last: " + lastFault + ")");
    if (nearest) text += "; nearest figure " + Percent(*nearest) + " for " + band.Describe();
    return text;
  }
};

LevelGenerator::LevelGenerator(GeneratorSettings settings) : mySettings(std::move(settings)) {}

std::optional<GeneratedLevel> LevelGenerator::Generate(const LevelRecipe& recipe, std::string& why) {
  myDeadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(mySettings.seconds));
  const solver::TempFolder folder("pathblast-generate", mySettings.folder);
  if (folder.Path().empty()) {
    why = "no temporary folder could be made";
    return std::nullopt;
  }
  Tally tally;
  for (int attempt = 0; attempt < mySettings.compositions; ++attempt) {
    bool timedOut = false;
    // A finished level is returned before the clock is looked at, so one completed just past the
    // deadline still counts.
    std::optional<GeneratedLevel> level = Try(recipe, attempt, folder.Path(), tally, timedOut);
    if (mySettings.progress) mySettings.progress->Clear();
    if (level) return level;
    if (timedOut || SecondsLeft() <= 0.0) {
      why = "out of time after " + std::to_string(tally.tried) + " of " + std::to_string(mySettings.compositions) +
            " compositions (the limit of " + std::to_string(static_cast<int>(mySettings.seconds)) + " s)";
      return std::nullopt;
    }
  }
  why = "no composition fits within the budget of " + std::to_string(mySettings.compositions) + ": " +
        tally.Describe(recipe.Wanted());
  return std::nullopt;
}

// Every exit without a level adds to one of the tally's three counts, except running out of time,
// which says nothing about the composition and is reported through `timedOut`.
std::optional<GeneratedLevel> LevelGenerator::Try(const LevelRecipe& recipe, int attempt,
                                                  const std::filesystem::path& folder, Tally& tally, bool& timedOut) {
  ++tally.tried;
  const Band band = recipe.Wanted();
  GeneratedLevel level;
  level.name = recipe.Name();
  level.composition = attempt + 1;
  level.scene = platform::JsonLayout::Format(Composer::Compose(recipe, attempt));
  const std::filesystem::path scene = folder / (level.name + ".json");
  if (const std::string error = platform::AtomicFile::Write(scene, level.scene); !error.empty()) {
    tally.lastFault = error;
    ++tally.faulty;
    return std::nullopt;
  }
  Show(recipe, tally, "checking");
  if (const std::vector<std::string> problems = Problems(scene, {}); !problems.empty()) {
    tally.lastFault = problems.front();
    ++tally.faulty;
    return std::nullopt;
  }
  Show(recipe, tally, "measuring and proving");
  solver::SolverOptions options;
  options.scene = scene.string();
  options.seed = kGameSeed;
  options.workers = mySettings.workers;
  options.candidates = mySettings.candidates;
  // The check may have used up the remaining time; the floor keeps the budget above zero.
  options.budget = std::max(SecondsLeft(), 0.001);
  options.runnerFigure = true;
  const solver::TempFolder work("solve", folder);
  solver::LevelSolver solver(options, work.Path(), mySettings.progress);
  // The lambda holds `band` by reference, so `band` must outlive the solver.
  solver.KeepOnly([&](const solver::Difficulty& difficulty) { return band.Holds(difficulty.Figure()); });
  // Names the composition in the solver's own progress; it is taken off right after the run,
  // before any return.
  if (mySettings.progress) mySettings.progress->SetPrefix("composition " + std::to_string(tally.tried) + ": ");
  std::stringstream said;
  const bool won = solver.Run(said) == 0;
  if (mySettings.progress) mySettings.progress->SetPrefix("");
  if (solver.CutShort()) {
    timedOut = true;
    return std::nullopt;
  }
  const std::optional<solver::Difficulty>& measured = solver.Measured();
  if (!measured) {
    tally.lastFault = "the solver could not play it";
    ++tally.faulty;
    return std::nullopt;
  }
  level.figure = measured->Figure();
  level.difficulty = measured->Describe();
  // Recorded before the band is tested, so a level inside the band that later fails also counts,
  // at distance 0. On a tie the earlier figure stays.
  if (!tally.nearest || band.Distance(level.figure) < band.Distance(*tally.nearest)) tally.nearest = level.figure;
  // Comes before the test of `won`, so a composition outside the band is counted as that and not
  // as unproven.
  if (!band.Holds(level.figure)) {
    ++tally.outOfBand;
    return std::nullopt;
  }
  if (!won) {
    ++tally.unproven;
    return std::nullopt;
  }
  level.proof = solver.ProofText();
  const std::filesystem::path proof = folder / (level.name + ".proof.json");
  std::vector<std::string> problems;
  if (const std::string error = platform::AtomicFile::Write(proof, level.proof); !error.empty()) problems = {error};
  // Skipped when the proof couldn't be written; the write error is then the problem reported.
  if (problems.empty()) problems = Problems(scene, proof);
  if (!problems.empty()) {
    tally.lastFault = problems.front();
    ++tally.faulty;
    return std::nullopt;
  }
  LevelProof read;
  std::string error;
  level.par = read.Load(proof, error) ? read.Par() : 0;
  // The solver's last line: "<scene>: won with 1 of 3 rockets; ...".
  std::string line;
  // Leaves the last line in `line`. The cut below drops the name and the ": " after it, 19
  // characters for "sling-20-35-day-3"; the min keeps substr from throwing when the line is
  // shorter.
  for (std::string next; std::getline(said, next);) line = next;
  level.won = line.substr(std::min(line.size(), level.name.size() + 2));
  level.replayFrames = solver.ReplayFrames();
  return level;
}

void LevelGenerator::Show(const LevelRecipe& recipe, const Tally& tally, const std::string& doing) const {
  if (!mySettings.progress || !mySettings.progress->Shown()) return;
  std::string line = recipe.Name() + ": composition " + std::to_string(tally.tried) + " of " +
                     std::to_string(mySettings.compositions) + ", " + doing;
  if (tally.nearest) line += "; nearest figure so far " + Percent(*tally.nearest) + " for " + recipe.Wanted().Describe();
  line += "; " + std::to_string(static_cast<int>(SecondsLeft())) + " s left";
  mySettings.progress->Show(line, true);
}

double LevelGenerator::SecondsLeft() const { return std::chrono::duration<double>(myDeadline - Clock::now()).count(); }

}  // namespace generator
