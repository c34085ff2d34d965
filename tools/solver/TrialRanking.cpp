/*
 * Orders trial results for the search. Rank gives a result one number, Ranked drops the lost ones
 * and sorts the rest by it, and Beam picks a few differing ones from that order. Quickest ignores
 * Rank and goes by kills and frames. The pointers handed back point into the caller's vector,
 * which must outlive them and not reallocate.
 */
#include "solver/TrialRanking.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace solver {
namespace {

bool SameStanding(const TrialResult& a, const TrialResult& b) {
  return a.standing.alive == b.standing.alive && a.standing.progress == b.standing.progress;
}

}  // namespace

float TrialRanking::Rank(const TrialResult& result) {
  if (result.failed || result.standing.verdict == Standing::Verdict::Lost) {
    return -std::numeric_limits<float>::infinity();
  }
  // The cap of 50 keeps a whole kill, worth 100, ahead of any miss: one kill with a miss of 80
  // gives 50, no kill with a miss of 0 gives 0.
  return result.standing.progress * 100.0f - std::min(result.miss, kFarMiss);
}

std::vector<const TrialResult*> TrialRanking::Ranked(const std::vector<TrialResult>& results) {
  std::vector<const TrialResult*> ranked;
  for (const TrialResult& result : results) {
    if (std::isfinite(Rank(result))) ranked.push_back(&result);
  }
  std::sort(ranked.begin(), ranked.end(), [](const TrialResult* a, const TrialResult* b) {
    return Rank(*a) > Rank(*b) || (Rank(*a) == Rank(*b) && a->id < b->id);
  });
  return ranked;
}

std::vector<const TrialResult*> TrialRanking::Beam(const std::vector<TrialResult>& results) {
  std::vector<const TrialResult*> ranked = Ranked(results);
  std::erase_if(ranked, [](const TrialResult* result) { return result->standing.verdict == Standing::Verdict::Won; });
  std::vector<const TrialResult*> picks;
  const auto pick = [&](const auto& isNew) {
    for (const TrialResult* result : ranked) {
      if (picks.size() >= kBeam) return;
      if (std::find(picks.begin(), picks.end(), result) == picks.end() &&
          std::all_of(picks.begin(), picks.end(), [&](const TrialResult* other) { return isNew(*result, *other); })) {
        picks.push_back(result);
      }
    }
  };
  pick([](const TrialResult& a, const TrialResult& b) { return !SameStanding(a, b); });
  // Fills the places left with misses more than 0.5 from every pick so far: with equal standings
  // and misses of 1.0, 1.3 and 4.0, the first pass takes 1.0 and this one 4.0, leaving two picks.
  pick([](const TrialResult& a, const TrialResult& b) { return std::fabs(a.miss - b.miss) > kSameMiss; });
  return picks;
}

const TrialResult* TrialRanking::Quickest(const std::vector<TrialResult>& results) {
  const TrialResult* best = nullptr;
  for (const TrialResult& result : results) {
    if (result.failed) continue;
    // A lost trial still counts here, and a full tie keeps the earlier result.
    if (!best || result.standing.kills > best->standing.kills ||
        (result.standing.kills == best->standing.kills && result.frames < best->frames)) {
      best = &result;
    }
  }
  return best;
}

}  // namespace solver
