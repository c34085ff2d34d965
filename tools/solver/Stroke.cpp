/*
 * Carries a stroke through JSON as the bare list of its waypoints.
 */
#include "solver/Stroke.h"

#include "solver/GlmJson.h"

namespace solver {

nlohmann::json Stroke::ToJson() const { return waypoints; }

Stroke Stroke::FromJson(const nlohmann::json& json) { return {json.get<std::vector<glm::vec2>>()}; }

}  // namespace solver
