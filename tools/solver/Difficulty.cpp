/*
 * Plays random attempts from a branch and sums their results into counts, from which a line of
 * text and a single figure are worked out. Measure draws the shots of every attempt beforehand
 * from a seeded sampler, so the worker count doesn't change what is played. Bonus levels are
 * judged by runners let through a minute, the others by the share of wins.
 */
#include "solver/Difficulty.h"

#include <cmath>
#include <cstdio>

#include "solver/ShotSampler.h"

namespace solver {
namespace {

// A shot in a bonus level takes half a second at least (drawn, launched a quarter second later, flown): a random
// attempt holds enough of them for the whole timer, and its trial ends when the timer does.
constexpr float kShortestShotSeconds = 0.5f;

// Multiplying by 100.0 keeps the division in floating point before rounding: 2 of 48 is 4.17 and
// gives 4.
int Percent(int count, int of) { return of > 0 ? static_cast<int>(std::lround(100.0 * count / of)) : 0; }

std::string Share(int count, int of, const std::string& what) {
  return std::to_string(count) + " of " + std::to_string(of) + " " + what + " (" + std::to_string(Percent(count, of)) +
         "%)";
}

}  // namespace

Difficulty Difficulty::Measure(Branch& branch, const LevelFacts& facts, int rockets, int workers, unsigned seed,
                               Branch::Clock::time_point deadline) {
  ShotSampler sampler(facts, seed);
  // Rounded up so the shots last until the timer ends: 60.2 s left gives 120.4, hence 121 shots.
  const int shots = facts.bonusLevel ? static_cast<int>(std::ceil(facts.timeLeft / kShortestShotSeconds)) : rockets;
  std::vector<Branch::Task> tasks(kAttempts);
  for (Branch::Task& task : tasks) {
    for (int shot = 0; shot < shots; ++shot) task.push_back(sampler.Random());
  }
  Difficulty difficulty;
  difficulty.shotName = facts.ShotName();
  difficulty.bonusLevel = facts.bonusLevel;
  // A trial whose process crashed comes back as lost without kills and still counts as an attempt;
  // one cut off by the deadline is missing.
  for (const TrialResult& result : branch.Run(tasks, workers, deadline)) {
    ++difficulty.attempts;
    difficulty.killingFirstShots += !result.kills.empty() && result.kills.front() > 0;
    difficulty.wins += result.standing.verdict == Standing::Verdict::Won;
    difficulty.runners += result.standing.runners;
    difficulty.runnersKilled += result.standing.kills;
    difficulty.minutes += facts.bonusLevel ? facts.timeLeft / 60.0 : 0.0;
  }
  return difficulty;
}

std::string Difficulty::Describe() const {
  if (bonusLevel) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", Figure());
    return "difficulty: random attempts let " + std::to_string(runners - runnersKilled) + " of " +
           std::to_string(runners) + " runners through, " + rate + " a minute";
  }
  return "difficulty: " + Share(killingFirstShots, attempts, "random first " + shotName + "s kill") + ", " +
         Share(wins, attempts, "random attempts win");
}

double Difficulty::Figure() const {
  // With 420 runners, 120 of them killed, over 12 minutes, the figure is 300 / 12 = 25. No time
  // played gives 0.
  if (bonusLevel) return minutes > 0.0 ? (runners - runnersKilled) / minutes : 0.0;
  return attempts > 0 ? static_cast<double>(wins) / attempts : 0.0;
}

}  // namespace solver
