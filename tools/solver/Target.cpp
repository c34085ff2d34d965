#include "solver/Target.h"

#include "solver/GlmJson.h"

namespace solver {

nlohmann::json Target::ToJson() const {
  return {{"kind", static_cast<int>(kind)}, {"name", name}, {"min", min}, {"max", max}};
}

Target Target::FromJson(const nlohmann::json& json) {
  return {static_cast<Kind>(json.at("kind").get<int>()), json.at("name").get<std::string>(),
          json.at("min").get<glm::vec2>(), json.at("max").get<glm::vec2>()};
}

}  // namespace solver
