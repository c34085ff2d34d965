#pragma once
// How hard a level is for someone playing at random: the share of random first shots (strokes, or aims at a sling)
// that kill at least one enemy, and the share of random complete attempts (a random shot for every rocket) that win.
// A bonus level is won whatever is shot, so its figure is the pressure of its runners: how many of them a minute
// random attempts (a random shot whenever one can be taken, until the timer runs out) let through.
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
  // "difficulty: 12 of 48 random first strokes kill (25%), 2 of 48 random attempts win (4%)"; in a bonus level
  // "difficulty: random attempts let 650 of 1000 runners through, 27.1 a minute"
  std::string Describe() const;
  // The level's figure: the share of random attempts that win (0 to 1), in a bonus level the runners a minute they
  // let through (the more, the harder).
  double Figure() const;
  // Whether every attempt came back before the deadline.
  bool Whole() const { return attempts == kAttempts; }

  std::string shotName = "stroke";
  bool bonusLevel = false;
  int attempts = 0;
  int killingFirstShots = 0;
  int wins = 0;
  int runners = 0;  // in a bonus level: the runners that came in all attempts, and those they killed
  int runnersKilled = 0;
  double minutes = 0.0;  // in a bonus level: the time all attempts were played for
};

}  // namespace solver
