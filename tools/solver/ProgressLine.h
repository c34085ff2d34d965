#pragma once
// One line that a long run keeps rewriting on the terminal (what it has tried, the best so far, the budget left),
// and that shows nothing when the output goes to a pipe or a file, where only the results belong.
#include <chrono>
#include <string>
#include <utility>

namespace solver {

class ProgressLine {
 public:
  // On standard error if it is a terminal, else on standard output if that is one; otherwise shows nothing.
  static ProgressLine ForTerminal();
  // Writes to `fd` when it is a terminal; -1 shows nothing.
  explicit ProgressLine(int fd);
  ~ProgressLine();
  ProgressLine(ProgressLine&& other) noexcept;
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ProgressLine& operator=(ProgressLine&&) = delete;

  bool Shown() const { return myFd >= 0; }
  // Rewrites the line, cut to the terminal's width; at most ten times a second unless `now` says it must.
  void Show(const std::string& text, bool now = false);
  // Empties the line, so that a result printed next starts at its beginning.
  void Clear();
  // Put before every text shown from now on: where a run that shows its own progress stands in a longer one.
  void SetPrefix(std::string prefix) { myPrefix = std::move(prefix); }

 private:
  using Clock = std::chrono::steady_clock;
  void Write(const std::string& text) const;

  int myFd = -1;
  std::string myPrefix;
  bool myDirty = false;
  Clock::time_point myLast{};
};

}  // namespace solver
