/*
 * Carries a level's facts across as one JSON object and rebuilds them from it; the two functions
 * must agree on every key, and the points go through the vec2 serializer in GlmJson.h.
 */
#include "solver/LevelFacts.h"

#include "solver/GlmJson.h"

namespace solver {

nlohmann::json LevelFacts::ToJson() const {
  // Starting from an array keeps a level without targets as [] rather than null.
  nlohmann::json list = nlohmann::json::array();
  for (const Target& target : targets) list.push_back(target.ToJson());
  return {{"scene", scene},
          {"buildIndex", buildIndex},
          {"rockets", rockets},
          {"bonusLevel", bonusLevel},
          {"timeLeft", timeLeft},
          {"hero", hero},
          {"heroDied", heroDied},
          {"start", start},
          {"viewMin", viewMin},
          {"viewMax", viewMax},
          {"targets", list},
          {"standing", standing.ToJson()},
          {"frame", frame},
          {"sling", sling ? sling->ToJson() : nlohmann::json()}};
}

// A missing key or a value of the wrong type throws, so the struct's defaults never stand in for a
// lost field.
LevelFacts LevelFacts::FromJson(const nlohmann::json& json) {
  LevelFacts facts;
  facts.scene = json.at("scene").get<std::string>();
  facts.buildIndex = json.at("buildIndex").get<int>();
  facts.rockets = json.at("rockets").get<int>();
  facts.bonusLevel = json.at("bonusLevel").get<bool>();
  facts.timeLeft = json.at("timeLeft").get<float>();
  facts.hero = json.at("hero").get<bool>();
  facts.heroDied = json.at("heroDied").get<bool>();
  // The key must be there even without a sling: null leaves the optional empty.
  if (const nlohmann::json& sling = json.at("sling"); !sling.is_null()) facts.sling = SlingFacts::FromJson(sling);
  facts.start = json.at("start").get<glm::vec2>();
  facts.viewMin = json.at("viewMin").get<glm::vec2>();
  facts.viewMax = json.at("viewMax").get<glm::vec2>();
  for (const nlohmann::json& target : json.at("targets")) facts.targets.push_back(Target::FromJson(target));
  facts.standing = Standing::FromJson(json.at("standing"));
  facts.frame = json.at("frame").get<int>();
  return facts;
}

}  // namespace solver
