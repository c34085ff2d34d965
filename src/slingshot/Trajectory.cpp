/*
 * Evaluates the throw in closed form, so any time can be asked for directly without stepping.
 */
#include "slingshot/Trajectory.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTiny = 1e-6f;
}  // namespace

glm::vec3 Trajectory::PositionInTrajectory(float t) const {
  return start + glm::vec3(velocity.x * t, velocity.y * t - 0.5f * gravity * t * t, velocity.z * t);
}

float Trajectory::TimeToFloor() const {
  const float drop = start.y - lowestY;
  float time = 0.0f;
  if (std::abs(gravity) < kTiny) {
    if (velocity.y < -kTiny) time = drop / -velocity.y;
  } else {
    // With drop 5, velocity.y 0 and gravity 10 this is 100, so the roots are 1 and -1 and the
    // answer is 1 second.
    const float discriminant = velocity.y * velocity.y + 2.0f * gravity * drop;
    if (discriminant >= 0.0f) {
      const float root = std::sqrt(discriminant);
      // Negative gravity swaps the order of the two roots, hence the max.
      time = std::max((velocity.y + root) / gravity, (velocity.y - root) / gravity);
    }
  }
  return time > kTiny && std::isfinite(time) ? time : horizon;
}
