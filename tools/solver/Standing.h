#pragma once
// Where an attempt at a level stands, as the solver scores it.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace solver {

struct Standing {
  // Won and Lost are the game manager's final outcomes; a pending win still counts as playing.
  enum class Verdict { Playing, Won, Lost };
  struct BossHealth {
    int left = 0;
    int max = 0;
  };

  Verdict verdict = Verdict::Playing;
  int enemies = 0;  // the roster, bosses included
  int alive = 0;
  // Enemies killed, plus each living boss's share of hit points taken.
  float progress = 0.0f;
  int rocketsLeft = 0;
  std::vector<BossHealth> bosses;  // the living ones

  // "1 enemy left (a boss at 2 of 3 hit points)"
  std::string Describe() const;
  nlohmann::json ToJson() const;
  static Standing FromJson(const nlohmann::json& json);
};

}  // namespace solver
