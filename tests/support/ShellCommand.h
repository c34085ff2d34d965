#pragma once
// Runs a shell command line to its end and keeps what it printed, for tests of the executables.
#include <string>

namespace testing_support {

struct ShellCommand {
  // The command's exit code, or -1 when it did not exit normally.
  int exitCode = -1;
  std::string output;

  static ShellCommand Run(const std::string& command);
};

}  // namespace testing_support
