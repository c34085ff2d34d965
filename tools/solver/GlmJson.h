#pragma once
// Plane points in the solver's messages as [x, y].
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace nlohmann {

template <>
struct adl_serializer<glm::vec2> {
  static void to_json(json& out, const glm::vec2& point) { out = json::array({point.x, point.y}); }
  static void from_json(const json& in, glm::vec2& point) { point = {in.at(0).get<float>(), in.at(1).get<float>()}; }
};

}  // namespace nlohmann
