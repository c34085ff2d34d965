// pathblast-generate: composes a level from the shipped templates, proves it winnable and writes it with its proof.
#include <signal.h>

#include <filesystem>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "generator/Bands.h"
#include "generator/GeneratorCommandLine.h"
#include "generator/LevelGenerator.h"
#include "platform/data/AtomicFile.h"
#include "solver/Interruption.h"
#include "solver/LevelSolver.h"
#include "solver/TempFolder.h"

namespace {

using generator::Bands;

// A row's place in the derived table is taken as its Tier value, so the table's order has to
// follow that enum. A problem from the derivation doesn't suppress the bands; it is appended to
// the same line.
void PrintBands(const std::string& family, const std::vector<Bands::Figure>& figures, generator::LevelKind kind) {
  std::string problem;
  // The kind picks the unit because the two families' figures don't compare: levels won by killing
  // give a share of wins from 0 to 1, bonus levels give runners let through a minute.
  const Bands::Table table = Bands::Derive(figures, Bands::UnitOf(kind), problem);
  std::cout << family << ":";
  for (size_t tier = 0; tier < table.size(); ++tier) {
    std::cout << (tier == 0 ? " " : "; ") << generator::NameOf(static_cast<generator::Tier>(tier)) << " "
              << table[tier].Describe() << " (from " << table[tier].low << " to " << table[tier].high << ")";
  }
  std::cout << (problem.empty() ? "" : "; " + problem) << "\n";
}

// Every level of the build list measured as the solver measures it (seed 1, its random attempts), and the bands
// the rule gives.
int MeasureBands(const generator::GeneratorSettings& settings) {
  std::vector<Bands::Figure> killing;
  std::vector<Bands::Figure> bonus;
  solver::ProgressLine progress = solver::ProgressLine::ForTerminal();
  // The loop has no upper bound of its own: it ends at the first level number for which the solver
  // has no measurement.
  for (int level = 1;; ++level) {
    // Made anew for every level and declared before the solver, so the solver is destroyed before
    // the folder it works in.
    const solver::TempFolder folder("pathblast-generate", settings.folder);
    solver::SolverOptions options;
    options.scene = std::to_string(level);
    options.workers = settings.workers;
    options.runnerFigure = true;
    options.budget = settings.seconds;
    solver::LevelSolver solver(options, folder.Path(), &progress);
    solver.KeepOnly([](const solver::Difficulty&) { return false; });
    // The solver's own report goes into a stream nobody reads, which keeps standard output to the
    // lines printed here.
    std::ostringstream quiet;
    solver.Run(quiet);
    if (!solver.Measured()) break;  // past the build list's last level
    const solver::Difficulty& difficulty = *solver.Measured();
    // Stops the whole run before any band is printed, since bands derived from a list that lacks a
    // level would be misleading.
    if (solver.CutShort()) {
      std::cout << "Level" << level << ": not measured within " << settings.seconds << " s\n";
      return 1;
    }
    (difficulty.bonusLevel ? bonus : killing).push_back({level, difficulty.Figure()});
    // Flushed after every level, because measuring the next one may take up to the whole time
    // budget.
    std::cout << "Level" << level << " (" << generator::NameOf(Bands::TierOf(level)) << "): " << difficulty.Describe()
              << std::endl;
  }
  PrintBands("levels won by killing (strokes, sling, boss)", killing, generator::LevelKind::Strokes);
  PrintBands("bonus levels", bonus, generator::LevelKind::Bonus);
  return 0;
}

// Returns 0 once both the scene and its proof are written, and 1 when the generator found no level
// or a write failed.
int MakeLevel(const generator::GeneratorOptions& options) {
  solver::ProgressLine progress = solver::ProgressLine::ForTerminal();
  generator::GeneratorSettings settings = options.settings;
  // The settings are copied because the options are const, and the pointer leads to a local that
  // has to outlive the Generate call.
  settings.progress = &progress;
  const std::string name = options.recipe.Name();
  std::string why;
  const std::optional<generator::GeneratedLevel> level = generator::LevelGenerator(settings).Generate(options.recipe, why);
  // An interruption takes precedence over the generator's own reason, which is printed just when
  // nobody asked to stop.
  if (!level) {
    std::cout << name << ": " << (solver::Interruption::Requested() ? "interrupted" : why) << "\n";
    return 1;
  }
  // Scene and proof share one file name and differ by folder: a level named X goes to
  // scenes/X.json and proofs/X.json under the output folder.
  const std::filesystem::path out = options.out;
  const std::filesystem::path scene = out / "scenes" / (name + ".json");
  const std::filesystem::path proof = out / "proofs" / (name + ".json");
  // The scene goes first and a failed write ends the loop, so no proof is written after its scene
  // failed.
  for (const auto& [file, text] : {std::pair{scene, level->scene}, std::pair{proof, level->proof}}) {
    // An error in making the folder is dropped here, as the write that follows reports its own
    // failure.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (const std::string error = platform::AtomicFile::Write(file, text); !error.empty()) {
      std::cout << name << ": " << error << "\n";
      return 1;
    }
  }
  std::cout << name << ": " << level->difficulty << "; " << level->won << "; composition " << level->composition
            << " of " << settings.compositions << "; replay: pathblast --headless --scene " << scene.string()
            << " --frames " << level->replayFrames << " --input-script " << proof.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<generator::GeneratorOptions> options =
      generator::GeneratorCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "pathblast-generate: " << error << "\n" << generator::GeneratorCommandLine::Usage();
    return 2;
  }
  if (options->help) {
    std::cout << generator::GeneratorCommandLine::Usage();
    return 0;
  }
  // A process of the search that ended must not take the others down with a broken pipe.
  signal(SIGPIPE, SIG_IGN);
  // Set up before either mode starts its search, so that MakeLevel can ask afterwards whether it
  // was interrupted. The ignored SIGPIPE is inherited by forked processes, where a write to a
  // closed pipe then returns an error.
  solver::Interruption::Catch();
  return options->bands ? MeasureBands(options->settings) : MakeLevel(*options);
}
