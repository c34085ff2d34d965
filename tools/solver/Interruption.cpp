/*
 * Points both stop signals at one handler, which only sets a flag.
 */
#include "solver/Interruption.h"

namespace solver {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

void Handle(void (*handler)(int)) {
  // Zeroed flags leave out SA_RESTART, so a blocking wait fails with EINTR.
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void Interruption::Catch() { Handle(&Interruption::Note); }

void Interruption::Release() { Handle(SIG_DFL); }

void Interruption::Note(int) { ourRequested = 1; }

}  // namespace solver
