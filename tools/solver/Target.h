#pragma once
// Something in the level a shot may aim at, by the box its colliders fill on the drawing plane.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace solver {

struct Target {
  enum class Kind { Enemy, Boss, Prop, Structure };

  Kind kind = Kind::Enemy;
  std::string name;
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool IsCharacter() const { return kind == Kind::Enemy || kind == Kind::Boss; }
  // Points on and around it, seen from `from`: its top, its base, its near side, the ground before and behind it.
  std::vector<glm::vec2> AroundPoints(glm::vec2 from) const;
  nlohmann::json ToJson() const;
  static Target FromJson(const nlohmann::json& json);
};

}  // namespace solver
