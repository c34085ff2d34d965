#pragma once
// One shot of the sling: the launch velocity on the drawing plane, in world units a second, that a drag sets from
// the sling's initial velocity before it is let go.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace solver {

struct Aim {
  glm::vec2 velocity{0.0f};

  nlohmann::json ToJson() const;
  static Aim FromJson(const nlohmann::json& json);
};

}  // namespace solver
