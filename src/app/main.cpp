// The pathblast executable: parses the options and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/DataFormatter.h"
#include "app/LevelChecker.h"
#include "app/TypeCatalog.h"
#include "platform/data/Assets.h"

// Parse failures and the modes that only print text return before the executable path is set; the
// process exit code is 2 for options that do not parse.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<app::Options> options = app::CommandLine::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "pathblast: %s\n%s", error.c_str(), app::CommandLine::Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::CommandLine::Help().c_str(), stdout);
    return 0;
  }
  if (options->manual) {
    std::fputs(app::CommandLine::ManualPage(PATHBLAST_VERSION, PATHBLAST_RELEASE_DATE).c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::puts("pathblast " PATHBLAST_VERSION);
    return 0;
  }
  // Set ahead of the describe, format and check modes as well as the game. If several of them are
  // given, the first one tested here wins.
  platform::Assets::SetExecutablePath(argv[0]);
  if (options->describe) return app::TypeCatalog::Print(*options->describe);
  if (options->formatData) return app::DataFormatter::Run();
  if (options->checkLevels) return app::LevelChecker::Run();
  // Moves the options out, so nothing after this line may read them.
  app::Application application(std::move(*options));
  return application.Run();
}
