#pragma once
// Candidate aims for the sling's next shot, made from what a branch reports: velocities whose ballistic arcs pass
// through the middle of each target, through points on and around it, close to a promising aim, or at random
// within what a drag can set.
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "solver/Aim.h"
#include "solver/LevelFacts.h"
#include "solver/SlingFacts.h"

namespace solver {

class AimSampler {
 public:
  // `facts` must have a sling.
  AimSampler(const LevelFacts& facts, unsigned seed);

  // Arcs from flat to lobbed through the middle of each target, in the order of the facts.
  std::vector<Aim> Aimed() const;
  // Arcs through the points on and around each target.
  std::vector<Aim> Around() const;
  // `count` aims like `aim`, each velocity component moved by up to `spread` each way (over a flight of about a
  // second, the throw comes down about as far from where it did).
  std::vector<Aim> Near(const Aim& aim, int count, float spread);
  // Anywhere in the velocities a drag can set.
  Aim Random();

 private:
  // The arcs that reach `point` before the throw comes down, spread evenly over their flight times.
  void AddArcs(glm::vec2 point, std::vector<Aim>& aims) const;

  SlingFacts mySling;
  std::vector<Target> myTargets;
  std::mt19937 myRandom;
};

}  // namespace solver
