/*
 * Converts a shot to and from JSON, where the single key, "aim" or "stroke", tells which form the
 * variant holds.
 */
#include "solver/Shot.h"

#include <nlohmann/json.hpp>

namespace solver {

nlohmann::json Shot::ToJson() const {
  if (const Aim* aim = std::get_if<Aim>(&form)) return {{"aim", aim->ToJson()}};
  return {{"stroke", std::get<Stroke>(form).ToJson()}};
}

Shot Shot::FromJson(const nlohmann::json& json) {
  if (json.contains("aim")) return {Aim::FromJson(json.at("aim"))};
  return {Stroke::FromJson(json.at("stroke"))};
}

}  // namespace solver
