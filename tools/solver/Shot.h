#pragma once
// One shot at a level, of the kind the level takes: a stroke drawn from the hero, or an aim dragged at the sling.
#include <nlohmann/json_fwd.hpp>
#include <variant>

#include "solver/Aim.h"
#include "solver/Stroke.h"

namespace solver {

struct Shot {
  std::variant<Stroke, Aim> form;

  // {"stroke": [[x, y], ...]} or {"aim": [vx, vy]}
  nlohmann::json ToJson() const;
  static Shot FromJson(const nlohmann::json& json);
};

}  // namespace solver
