/*
 * Reads the command's standard output from a popen pipe until it ends, then closes the pipe to
 * wait for the command's status.
 */
#include "support/ShellCommand.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

ShellCommand ShellCommand::Run(const std::string& command) {
  ShellCommand result;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
  const int status = pipe ? pclose(pipe) : -1;
  // WEXITSTATUS has a meaning only after a normal exit.
  result.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace testing_support
