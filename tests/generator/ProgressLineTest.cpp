// The progress line rewrites one line on a terminal and writes nothing to a pipe, where only results belong.
#include "solver/ProgressLine.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <string>

namespace solver {
namespace {

std::string Drain(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
  return text;
}

TEST(ProgressLineTest, OneUpdatingLineOnATerminalAndNothingOnAPipe) {
  int terminal = -1;
  int program = -1;
  ASSERT_EQ(openpty(&terminal, &program, nullptr, nullptr, nullptr), 0);
  {
    ProgressLine line(program);
    ASSERT_TRUE(line.Shown());
    line.SetPrefix("composition 2: ");
    line.Show("12 candidates", true);
    line.Show("13 candidates");  // within a tenth of a second of the last: left for the next
    line.Show("14 candidates", true);
    line.Clear();
  }
  close(program);
  EXPECT_EQ(Drain(terminal), "\rcomposition 2: 12 candidates\033[K\rcomposition 2: 14 candidates\033[K\r\033[K");
  close(terminal);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  {
    ProgressLine line(ends[1]);
    EXPECT_FALSE(line.Shown());
    line.Show("12 candidates", true);
  }
  close(ends[1]);
  EXPECT_EQ(Drain(ends[0]), "");
  close(ends[0]);
}

}  // namespace
}  // namespace solver
