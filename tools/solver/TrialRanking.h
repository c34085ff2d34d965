#pragma once
// How the search weighs its trials: the shots worth searching on from, and the shot that kills the most soonest.
#include <cstddef>
#include <vector>

#include "solver/TrialResult.h"

namespace solver {

class TrialRanking {
 public:
  // Shots searched on from at each rocket.
  static constexpr size_t kBeam = 3;
  // Misses closer than this count as the same blast.
  static constexpr float kSameMiss = 0.5f;
  // A miss past this is no miss at all: nothing blew up near anybody.
  static constexpr float kFarMiss = 50.0f;

  // Kills first, a boss's hits in part, then how close the blast came; a loss is worth nothing (minus infinity).
  static float Rank(const TrialResult& result);
  // The results not lost, best first; equal ranks in the order they were tried.
  static std::vector<const TrialResult*> Ranked(const std::vector<TrialResult>& results);
  // Up to kBeam of the ranked results to search on from: the best of each standing first, then the best of each
  // miss distance, so the beam holds different ways forward. Wins have nothing left to search.
  static std::vector<const TrialResult*> Beam(const std::vector<TrialResult>& results);
  // The most kills, in the fewest frames; null when every trial failed.
  static const TrialResult* Quickest(const std::vector<TrialResult>& results);
};

}  // namespace solver
