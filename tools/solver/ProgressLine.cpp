/*
 * Draws one status line in place on a terminal. Show rewrites the line and marks it dirty, Clear
 * wipes it only while that mark is set, and both go through Write; with a descriptor of -1 they
 * return at once.
 */
#include "solver/ProgressLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace solver {
namespace {

constexpr auto kInterval = std::chrono::milliseconds(100);
// Carriage return, the text, then erase to the end of the line: the line is rewritten in place.
constexpr const char* kEraseToEnd = "\033[K";

size_t Columns(int fd) {
  // One column stays free so that a full line does not wrap, which a carriage return could not
  // undo: 120 columns give 119.
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) return size.ws_col - 1u;
  return 79;
}

}  // namespace

ProgressLine ProgressLine::ForTerminal() {
  if (isatty(STDERR_FILENO)) return ProgressLine(STDERR_FILENO);
  return ProgressLine(isatty(STDOUT_FILENO) ? STDOUT_FILENO : -1);
}

ProgressLine::ProgressLine(int fd) : myFd(fd >= 0 && isatty(fd) ? fd : -1) {}

ProgressLine::ProgressLine(ProgressLine&& other) noexcept
    : myFd(other.myFd), myPrefix(std::move(other.myPrefix)), myDirty(other.myDirty) {
  // Keeps the moved-from object's destructor from clearing a line that now belongs to this one.
  other.myFd = -1;
}

ProgressLine::~ProgressLine() { Clear(); }

void ProgressLine::Show(const std::string& text, bool now) {
  if (!Shown()) return;
  const Clock::time_point at = Clock::now();
  // A line just cleared is redrawn without waiting, since myDirty is then false.
  if (!now && myDirty && at - myLast < kInterval) return;
  myLast = at;
  myDirty = true;
  Write("\r" + (myPrefix + text).substr(0, Columns(myFd)) + kEraseToEnd);
}

void ProgressLine::Clear() {
  if (!Shown() || !myDirty) return;
  myDirty = false;
  Write(std::string("\r") + kEraseToEnd);
}

void ProgressLine::Write(const std::string& text) const {
  // What the program printed before must reach the terminal first.
  std::cout.flush();
  std::fflush(stdout);
  for (size_t done = 0; done < text.size();) {
    const ssize_t wrote = write(myFd, text.data() + done, text.size() - done);
    if (wrote <= 0) return;
    done += static_cast<size_t>(wrote);
  }
}

}  // namespace solver
