#pragma once
// What the search needs of a level's sling to aim it: where its throws start, the velocities a drag can set and
// the ballistic model its preview follows (the throwable flies the previewed points, cut at the first obstacle).
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "slingshot/Trajectory.h"

namespace solver {

struct SlingFacts {
  glm::vec2 launch{0.0f};
  glm::vec2 initialVelocity{0.0f};
  glm::vec2 minVelocity{0.0f};
  glm::vec2 maxVelocity{0.0f};
  float gravity = 10.0f;
  float lowestY = 0.0f;
  float horizon = 3.0f;

  // The throw at `velocity`, as the sling previews it.
  Trajectory Throw(glm::vec2 velocity) const;
  glm::vec2 ClampVelocity(glm::vec2 velocity) const;
  nlohmann::json ToJson() const;
  static SlingFacts FromJson(const nlohmann::json& json);
};

}  // namespace solver
