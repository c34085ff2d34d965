#pragma once
// A copy of this process that runs one function and ends: the engine keeps global state, so every world of the
// search lives in a process of its own. The copy dies with its parent.
#include <sys/types.h>

#include <functional>
#include <optional>

namespace solver {

class ForkedProcess {
 public:
  // `body` returns the copy's exit code; the copy never comes back into the caller's code. With `ownGroup` the copy
  // leads a process group, so Kill also ends every process it started.
  explicit ForkedProcess(const std::function<int()>& body, bool ownGroup = false);
  // Kills the copy if it still runs and waits for it.
  ~ForkedProcess();
  ForkedProcess(const ForkedProcess&) = delete;
  ForkedProcess& operator=(const ForkedProcess&) = delete;

  // The exit code once it has ended (128 + the signal for a killed one); nothing while it runs.
  std::optional<int> Poll();
  int Wait();
  void Kill();

 private:
  bool Started() const { return myId > 0; }
  static int ExitCode(int status);

  pid_t myId = -1;
  bool myOwnGroup = false;
  std::optional<int> myExit;
};

}  // namespace solver
