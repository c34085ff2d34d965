#pragma once
// Candidate strokes for the next rocket, made from what a branch reports: aimed at each target straight and in arcs
// over whatever stands in between, at points on and around each target, close to a promising stroke, or at random.
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "solver/LevelFacts.h"
#include "solver/Stroke.h"

namespace solver {

class StrokeSampler {
 public:
  StrokeSampler(const LevelFacts& facts, unsigned seed);

  // Every shape at the middle of each target, in the order of the facts.
  std::vector<Stroke> Aimed() const;
  // Every shape at points on and around each target: its top, its base, its sides, the ground before and behind it.
  std::vector<Stroke> Around() const;
  // `count` strokes like `stroke`, each waypoint moved by up to `spread` world units each way.
  std::vector<Stroke> Near(const Stroke& stroke, int count, float spread);
  // To a point of the play area, through another one half the time.
  Stroke Random();

 private:
  // Straight; lobbed over the highest thing in between at three heights; over the tallest obstacle; dropped from
  // above the end point.
  void AddShapes(glm::vec2 aimedAt, const Target& aim, std::vector<Stroke>& strokes) const;
  const Target* TallestBetween(float fromX, float toX, const Target& aim) const;
  void AddIfReaching(Stroke stroke, std::vector<Stroke>& strokes) const;
  bool Reaches(const Stroke& stroke) const;
  glm::vec2 InView(glm::vec2 point) const;
  glm::vec2 InPlayArea(float extraHeight);

  LevelFacts myFacts;
  std::mt19937 myRandom;
  // Where the level's things stand, from the ground to a little above the highest of them.
  glm::vec2 myPlayMin{0.0f};
  glm::vec2 myPlayMax{0.0f};
};

}  // namespace solver
