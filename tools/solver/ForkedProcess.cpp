#include "solver/ForkedProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "solver/Interruption.h"

namespace solver {

ForkedProcess::ForkedProcess(const std::function<int()>& body, bool ownGroup) : myOwnGroup(ownGroup) {
  // Output still buffered here would be written twice, once by each process.
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t parent = getpid();
  myId = fork();
  if (myId != 0) {
    if (myId > 0 && ownGroup) setpgid(myId, myId);  // set on both sides, whichever runs first
    return;
  }
  if (ownGroup) setpgid(0, 0);
  Interruption::Release();
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);  // the parent died before the request took hold
  const int code = body();
  std::cout.flush();
  std::fflush(nullptr);
  // No destructors or exit handlers: they belong to the parent's copy of the state.
  _exit(code);
}

ForkedProcess::~ForkedProcess() {
  if (!Started() || myExit) return;
  Kill();
  Wait();
}

std::optional<int> ForkedProcess::Poll() {
  if (myExit || !Started()) return myExit;
  int status = 0;
  if (waitpid(myId, &status, WNOHANG) == myId) myExit = ExitCode(status);
  return myExit;
}

int ForkedProcess::Wait() {
  if (myExit || !Started()) return myExit.value_or(-1);
  int status = 0;
  while (waitpid(myId, &status, 0) < 0) {
    if (errno != EINTR) return *(myExit = -1);
  }
  return *(myExit = ExitCode(status));
}

void ForkedProcess::Kill() {
  if (Started() && !myExit) kill(myOwnGroup ? -myId : myId, SIGKILL);
}

int ForkedProcess::ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace solver
