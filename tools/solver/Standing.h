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

  // The rockets left in a bonus level, whose rockets do not run out.
  static constexpr int kUnlimited = 1 << 30;

  Verdict verdict = Verdict::Playing;
  int enemies = 0;  // the roster, bosses included
  int alive = 0;
  int kills = 0;    // every death reported, a bonus level's runners included
  int runners = 0;  // a bonus level's runners so far
  // Enemies killed, plus each living boss's share of hit points taken; the kills in a bonus level.
  float progress = 0.0f;
  int rocketsLeft = 0;
  std::vector<BossHealth> bosses;  // the living ones

  // "1 enemy left (a boss at 2 of 3 hit points)"
  std::string Describe() const;
  nlohmann::json ToJson() const;
  static Standing FromJson(const nlohmann::json& json);
};

}  // namespace solver
