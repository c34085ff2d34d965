#pragma once
// A request to stop (Ctrl-C or a termination signal) that the search winds down for, so its processes are ended and
// its temporary files removed instead of left behind.
#include <csignal>

namespace solver {

class Interruption {
 public:
  // Catches SIGINT and SIGTERM from here on, without restarting interrupted waits.
  static void Catch();
  // Forked processes take the default again: they are ended by their parent, not wound down.
  static void Release();
  static bool Requested() { return ourRequested != 0; }

 private:
  static void Note(int signal);

  static inline volatile std::sig_atomic_t ourRequested = 0;
};

}  // namespace solver
