/*
 * Puts a standing into words and into JSON and back, where FromJson throws on a missing key, so
 * both directions must name the same ones.
 */
#include "solver/Standing.h"

#include <nlohmann/json.hpp>

namespace solver {

std::string Standing::Describe() const {
  std::string text = std::to_string(alive) + (alive == 1 ? " enemy left" : " enemies left");
  // The first boss opens the bracket and the return closes it, so the text has none without
  // bosses.
  for (size_t i = 0; i < bosses.size(); ++i) {
    text += (i == 0 ? " (" : ", ") + std::string("a boss at ") + std::to_string(bosses[i].left) + " of " +
            std::to_string(bosses[i].max) + " hit points";
  }
  return bosses.empty() ? text : text + ")";
}

nlohmann::json Standing::ToJson() const {
  nlohmann::json health = nlohmann::json::array();
  // Each boss becomes a pair, [2, 3] for 2 of 3 hit points, which FromJson reads back by position.
  for (const BossHealth& boss : bosses) health.push_back({boss.left, boss.max});
  return {{"verdict", static_cast<int>(verdict)},
          {"enemies", enemies},
          {"alive", alive},
          {"kills", kills},
          {"runners", runners},
          {"progress", progress},
          {"rocketsLeft", rocketsLeft},
          {"bosses", health}};
}

Standing Standing::FromJson(const nlohmann::json& json) {
  Standing standing;
  // The verdict travels as its number, so writer and reader must agree on the order of the enum.
  standing.verdict = static_cast<Verdict>(json.at("verdict").get<int>());
  standing.enemies = json.at("enemies").get<int>();
  standing.alive = json.at("alive").get<int>();
  standing.kills = json.at("kills").get<int>();
  standing.runners = json.at("runners").get<int>();
  standing.progress = json.at("progress").get<float>();
  standing.rocketsLeft = json.at("rocketsLeft").get<int>();
  for (const nlohmann::json& boss : json.at("bosses")) standing.bosses.push_back({boss.at(0), boss.at(1)});
  return standing;
}

}  // namespace solver
