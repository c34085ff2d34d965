#pragma once
// The stars a won level earns and the best of them kept per level position. A level's stars measure a win against
// its proof (proofs/<scene>.json): 3 within its par, 2 within par + 1, 1 beyond; a bonus level's against the share
// of runners its proof stopped: 3 at that share or better, 2 at two thirds of it, 1 below, none when it stopped no
// runner at all. A boss level counts its shots like any other.
//
// Stored under kStoredKey as one digit, 0 to 3, per level position from the first: "3210" is 3 stars at position 1,
// none at 4. Positions past its end have none. A value with any other character, or longer than the game's levels,
// is mended (one log line) when read.
#include <optional>
#include <string>
#include <vector>

#include "shared/LevelProof.h"

class LevelStars {
 public:
  static constexpr const char* kStoredKey = "LEVEL_STARS";
  static constexpr int kMost = 3;

  // Stars for a win in `shots` against the proof's `par`.
  static int ForShots(int shots, int par);
  // Stars for a bonus level that stopped `stopped` of `runners` against the proof's runners; 0 for none stopped.
  static int ForRunners(int stopped, int runners, const LevelProof::Runners& proof);
  // Stars for a win, measured against the level's proof; kMost when there is no proof to measure by (the level
  // checker names such a level).
  static int ForWin(const std::optional<LevelProof>& proof, int shots, bool bonusLevel, int stopped, int runners);

  // The best stars of each of `levels` positions, as stored; a damaged value is mended in the store first.
  static std::vector<int> Stored(int levels);
  // Keeps `stars` for the 0-based `position` when they beat the stored ones; the stars gained (0 when none).
  static int Record(int levels, int position, int stars);
};
