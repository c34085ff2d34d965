#pragma once
// What a branch of the search reports once it stands where its next stroke is drawn: the level, the hero, the
// targets in view and the standing so far.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "solver/Standing.h"
#include "solver/Target.h"

namespace solver {

struct LevelFacts {
  std::string scene;
  int rockets = 0;  // the level's own count
  bool bonusLevel = false;
  bool hero = false;  // the level manager found a hero who can draw
  // Where strokes are pressed: the centre of the hero's safe zone, on the drawing plane.
  glm::vec2 start{0.0f};
  // The part of the drawing plane on screen.
  glm::vec2 viewMin{0.0f};
  glm::vec2 viewMax{0.0f};
  std::vector<Target> targets;
  Standing standing;
  int frame = 0;

  nlohmann::json ToJson() const;
  static LevelFacts FromJson(const nlohmann::json& json);
};

}  // namespace solver
