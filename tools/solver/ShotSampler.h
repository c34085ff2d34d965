#pragma once
// Candidate shots for the next rocket, of the kinds the level takes: strokes when it has a hero to draw from, aims
// when it has a sling, with the enemies and bosses first among the targets.
#include <optional>
#include <random>
#include <vector>

#include "solver/AimSampler.h"
#include "solver/LevelFacts.h"
#include "solver/Shot.h"
#include "solver/StrokeSampler.h"

namespace solver {

class ShotSampler {
 public:
  ShotSampler(const LevelFacts& facts, unsigned seed);

  // At the middle of each target.
  std::vector<Shot> Aimed() const;
  // At points on and around each target.
  std::vector<Shot> Around() const;
  // `count` shots like `shot`, moved by up to `spread`.
  std::vector<Shot> Near(const Shot& shot, int count, float spread);
  // As someone playing at random would shoot; a stroke or an aim at random where the level takes both.
  Shot Random();

 private:
  std::optional<StrokeSampler> myStrokes;
  std::optional<AimSampler> myAims;
  std::mt19937 myRandom;
};

}  // namespace solver
