#pragma once
// One drawn path on the drawing plane (z = 0) in world units: pressed at the hero's chest, drawn in straight legs
// through each waypoint, lifted at the last one.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace solver {

struct Stroke {
  std::vector<glm::vec2> waypoints;

  nlohmann::json ToJson() const;
  static Stroke FromJson(const nlohmann::json& json);
};

}  // namespace solver
