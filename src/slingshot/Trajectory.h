#pragma once
// The slingshot's ballistic model: where a throw from `start` at `velocity` is after t seconds with `gravity`
// pulling along world -y, and when it comes down to the floor height. Every input gives a finite answer.
#include <glm/glm.hpp>

struct Trajectory {
  glm::vec3 PositionInTrajectory(float t) const;
  // The later time at which the throw is at `lowestY`; `horizon` when it never comes down to it (launched below
  // the floor without the rise to reach it, no gravity and not falling, pulled upwards) or is there at once.
  float TimeToFloor() const;

  glm::vec3 start{0.0f};
  glm::vec3 velocity{0.0f};
  float gravity = 10.0f;
  float lowestY = 0.0f;
  float horizon = 3.0f;
};
