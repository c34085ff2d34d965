/*
 * Carries a trial's result through JSON, leaving the nested standing to its own conversion;
 * FromJson throws if a key is missing, so a new field must be added to both methods.
 */
#include "solver/TrialResult.h"

#include <nlohmann/json.hpp>

namespace solver {

nlohmann::json TrialResult::ToJson() const {
  return {{"id", id},       {"failed", failed}, {"standing", standing.ToJson()},
          {"kills", kills}, {"miss", miss},     {"frames", frames}};
}

TrialResult TrialResult::FromJson(const nlohmann::json& json) {
  TrialResult result;
  result.id = json.at("id").get<int>();
  result.failed = json.at("failed").get<bool>();
  result.standing = Standing::FromJson(json.at("standing"));
  result.kills = json.at("kills").get<std::vector<int>>();
  result.miss = json.at("miss").get<float>();
  result.frames = json.at("frames").get<int>();
  return result;
}

}  // namespace solver
