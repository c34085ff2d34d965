#pragma once
// What one trial (shots played on from a branch's state) came to.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "solver/Standing.h"

namespace solver {

struct TrialResult {
  int id = -1;
  // The trial's process ended without reporting: the shots count as a loss.
  bool failed = false;
  Standing standing;
  std::vector<int> kills;  // per shot played
  // From the last blast to the nearest enemy that stood before it, in world units: how close a miss came.
  float miss = 0.0f;
  int frames = 0;  // simulated

  nlohmann::json ToJson() const;
  static TrialResult FromJson(const nlohmann::json& json);
};

}  // namespace solver
