#pragma once
// What a branch of the search reports once it stands where its next shot is taken: the level, the hero or the
// sling, the targets in view and the standing so far.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "solver/SlingFacts.h"
#include "solver/Standing.h"
#include "solver/Target.h"

namespace solver {

struct LevelFacts {
  std::string scene;
  int buildIndex = -1;  // where the scene stands in the build list; -1 outside it
  int rockets = 0;  // the level's own count; Standing::kUnlimited in a bonus level
  bool bonusLevel = false;
  float timeLeft = 0.0f;            // seconds on a bonus level's timer
  bool hero = false;                // the level manager found a hero who can draw
  bool heroDied = false;            // the level manager's hero died
  std::optional<SlingFacts> sling;  // the level manager counts a sling's shots
  // Where strokes are pressed: the centre of the hero's safe zone, on the drawing plane.
  glm::vec2 start{0.0f};
  // The part of the drawing plane on screen at every shape: the level camera's bounds, within what the screen shows.
  glm::vec2 viewMin{0.0f};
  glm::vec2 viewMax{0.0f};
  std::vector<Target> targets;
  Standing standing;
  int frame = 0;

  // What a shot and a round of the level are called: a stroke and a rocket, at a sling an aim and a throwable.
  std::string ShotName() const { return sling ? (hero ? "shot" : "aim") : "stroke"; }
  std::string RoundName() const { return sling && !hero ? "throwable" : "rocket"; }
  nlohmann::json ToJson() const;
  static LevelFacts FromJson(const nlohmann::json& json);
};

}  // namespace solver
