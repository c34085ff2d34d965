/*
 * Rates wins against a level's proof and keeps the best rating per position as a string of digits.
 * Record reads through Stored, so a damaged value is mended before a new result is merged into it.
 */
#include "flow/LevelStars.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/data/Store.h"

// With par 4, four shots earn 3 stars, five earn 2 and six or more earn 1.
int LevelStars::ForShots(int shots, int par) {
  if (shots <= par) return kMost;
  return shots <= par + 1 ? 2 : 1;
}

// Shares are compared as products of whole numbers: no rounding puts a player's equal share below the proof's.
int LevelStars::ForRunners(int stopped, int runners, const LevelProof::Runners& proof) {
  if (stopped <= 0) return 0;
  // Each count is multiplied by the other side's total, with totals below 1 taken as 1. Stopping 6
  // of 10 against a proof of 8 of 10 compares 60 with 80; as 180 is at least 160, that earns 2
  // stars.
  const long long share = static_cast<long long>(stopped) * std::max(proof.of, 1);
  const long long proofShare = static_cast<long long>(proof.stopped) * std::max(runners, 1);
  if (share >= proofShare) return kMost;
  return 3 * share >= 2 * proofShare ? 2 : 1;
}

int LevelStars::ForWin(const std::optional<LevelProof>& proof, int shots, bool bonusLevel, int stopped, int runners) {
  if (!proof) return kMost;
  if (bonusLevel) return proof->StoppedRunners() ? ForRunners(stopped, runners, *proof->StoppedRunners()) : kMost;
  return ForShots(shots, proof->Par());
}

std::vector<int> LevelStars::Stored(int levels) {
  const std::string stored = platform::Store::GetString(kStoredKey);
  std::vector<int> stars(static_cast<size_t>(std::max(levels, 0)), 0);
  std::string mended;
  bool damaged = stored.size() > stars.size();
  // Positions past the end of a short value keep their 0, which does not count as damage.
  for (size_t i = 0; i < std::min(stored.size(), stars.size()); ++i) {
    const char digit = stored[i];
    const bool valid = digit >= '0' && digit <= '0' + kMost;
    damaged = damaged || !valid;
    stars[i] = valid ? digit - '0' : 0;
    mended += static_cast<char>('0' + stars[i]);
  }
  if (damaged) {
    platform::Log::Warning("Stored " + std::string(kStoredKey) + " is not one digit from 0 to " +
                           std::to_string(kMost) + " for each of the " + std::to_string(levels) +
                           " levels; it is now \"" + mended + "\"");
    platform::Store::SetString(kStoredKey, mended);
  }
  return stars;
}

int LevelStars::Record(int levels, int position, int stars) {
  std::vector<int> best = Stored(levels);
  if (position < 0 || position >= static_cast<int>(best.size())) return 0;
  // Only the improvement counts: 3 stars over a stored 2 gain 1, and a worse win changes nothing.
  const int gained = std::max(std::clamp(stars, 0, kMost) - best[static_cast<size_t>(position)], 0);
  if (gained == 0) return 0;
  best[static_cast<size_t>(position)] += gained;
  // Written up to the last position that has stars: a short value reads the same.
  const auto last = std::find_if(best.rbegin(), best.rend(), [](int each) { return each > 0; });
  std::string text;
  // The base of the reverse iterator lies just past the last starred position, so 3, 0, 1, 0 is
  // stored as "301".
  for (auto it = best.begin(); it != last.base(); ++it) text += static_cast<char>('0' + *it);
  platform::Store::SetString(kStoredKey, text);
  return gained;
}
