// pathblast-solve: searches headless for shots that win a level, and writes them as a replayable input script.
#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "solver/Interruption.h"
#include "solver/LevelSolver.h"
#include "solver/ProgressLine.h"
#include "solver/SolverCommandLine.h"
#include "solver/TempFolder.h"

int main(int argc, char** argv) {
  std::string error;
  const std::optional<solver::SolverOptions> options =
      solver::SolverCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "pathblast-solve: " << error << "\n" << solver::SolverCommandLine::Usage();
    return 2;
  }
  if (options->help) {
    std::cout << solver::SolverCommandLine::Usage();
    return 0;
  }
  // A process of the search that ended must not take the others down with a broken pipe.
  signal(SIGPIPE, SIG_IGN);
  solver::Interruption::Catch();
  const solver::TempFolder folder("pathblast-solve");
  if (folder.Path().empty()) {
    std::cerr << "pathblast-solve: no temporary folder could be made\n";
    return 1;
  }
  solver::ProgressLine progress = solver::ProgressLine::ForTerminal();
  return solver::LevelSolver(*options, folder.Path(), &progress).Run(std::cout);
}
