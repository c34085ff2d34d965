/*
 * Finds aiming points around a target's box and carries the target through JSON.
 */
#include "solver/Target.h"

#include "solver/GlmJson.h"

namespace solver {

std::vector<glm::vec2> Target::AroundPoints(glm::vec2 from) const {
  const glm::vec2 centre = Center();
  // Side points toward the far side, and is 1 for a target straight above. Seen from x = 0, a box
  // from (4, 0) to (6, 2) has its near side point at (3.8, 1) and ground points at x = 3.1 and
  // 6.9.
  const float side = centre.x >= from.x ? 1.0f : -1.0f;
  const float nearX = side > 0.0f ? min.x : max.x;
  const float farX = side > 0.0f ? max.x : min.x;
  return {{centre.x, max.y + 0.3f},
          {centre.x, min.y + 0.2f},
          {nearX - side * 0.2f, centre.y},
          {farX + side * 0.4f, min.y + 0.4f},
          {nearX - side * 0.9f, min.y + 0.1f},
          {farX + side * 0.9f, min.y + 0.1f}};
}

nlohmann::json Target::ToJson() const {
  return {{"kind", static_cast<int>(kind)}, {"name", name}, {"min", min}, {"max", max}};
}

Target Target::FromJson(const nlohmann::json& json) {
  return {static_cast<Kind>(json.at("kind").get<int>()), json.at("name").get<std::string>(),
          json.at("min").get<glm::vec2>(), json.at("max").get<glm::vec2>()};
}

}  // namespace solver
