#pragma once
// How hard a level is for someone playing at random: the share of random first shots (strokes, or aims at a sling)
// that kill at least one enemy, and the share of random complete attempts (a random shot for every rocket) that win.
#include <string>

#include "solver/Branch.h"

namespace solver {

class Difficulty {
 public:
  // The number of random attempts sampled on each run, so figures of different levels compare.
  static constexpr int kAttempts = 48;

  // Samples from `branch`, standing at the level's start; attempts still running at `deadline` are not counted.
  static Difficulty Measure(Branch& branch, const LevelFacts& facts, int rockets, int workers, unsigned seed,
                            Branch::Clock::time_point deadline);
  // "difficulty: 12 of 48 random first strokes kill (25%), 2 of 48 random attempts win (4%)"
  std::string Describe() const;

  std::string shotName = "stroke";
  int attempts = 0;
  int killingFirstShots = 0;
  int wins = 0;
};

}  // namespace solver
