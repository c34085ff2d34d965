/*
 * Draws the random shots for all attempts up front, hands them to the branch in one batch, and
 * tallies the results that come back into counts that Describe prints as shares.
 */
#include "solver/Difficulty.h"

#include <cmath>

#include "solver/ShotSampler.h"

namespace solver {
namespace {

std::string Share(int count, int of, const std::string& what) {
  // Rounds to the nearest whole percent: 2 of 48 is 4.17 and gives 4. With no attempts counted it
  // gives 0 instead of dividing by zero.
  const int percent = of > 0 ? static_cast<int>(std::lround(100.0 * count / of)) : 0;
  return std::to_string(count) + " of " + std::to_string(of) + " " + what + " (" + std::to_string(percent) + "%)";
}

}  // namespace

Difficulty Difficulty::Measure(Branch& branch, const LevelFacts& facts, int rockets, int workers, unsigned seed,
                               Branch::Clock::time_point deadline) {
  ShotSampler sampler(facts, seed);
  std::vector<Branch::Task> tasks(kAttempts);
  for (Branch::Task& task : tasks) {
    for (int rocket = 0; rocket < rockets; ++rocket) task.push_back(sampler.Random());
  }
  Difficulty difficulty;
  difficulty.shotName = facts.ShotName();
  for (const TrialResult& result : branch.Run(tasks, workers, deadline)) {
    ++difficulty.attempts;
    // The bool adds 0 or 1. An attempt that took no shot has no front element, so emptiness is
    // tested first.
    difficulty.killingFirstShots += !result.kills.empty() && result.kills.front() > 0;
    difficulty.wins += result.standing.verdict == Standing::Verdict::Won;
  }
  return difficulty;
}

std::string Difficulty::Describe() const {
  return "difficulty: " + Share(killingFirstShots, attempts, "random first " + shotName + "s kill") + ", " +
         Share(wins, attempts, "random attempts win");
}

}  // namespace solver
