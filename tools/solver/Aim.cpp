/*
 * Writes an aim as its bare velocity and reads it back.
 */
#include "solver/Aim.h"

#include "solver/GlmJson.h"

namespace solver {

nlohmann::json Aim::ToJson() const { return velocity; }

Aim Aim::FromJson(const nlohmann::json& json) { return {json.get<glm::vec2>()}; }

}  // namespace solver
