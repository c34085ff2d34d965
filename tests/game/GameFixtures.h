#pragma once
// The game tests' fixture scenes and templates in tests/game/fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace game_fixtures {

inline const std::filesystem::path kFolder = PATHBLAST_GAME_FIXTURES;

// The text of "<name>.json".
inline std::string Text(const std::string& name) {
  std::ifstream in(kFolder / (name + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline nlohmann::json Json(const std::string& name) { return nlohmann::json::parse(Text(name)); }

// The top-level object node of a scene with that name; a missing one fails the test.
inline nlohmann::json& Node(nlohmann::json& scene, const std::string& name) {
  for (nlohmann::json& node : scene["objects"]) {
    if (node["name"] == name) return node;
  }
  ADD_FAILURE() << "the fixture has no object \"" << name << "\"";
  scene["objects"].push_back({{"name", name}});
  return scene["objects"].back();
}

}  // namespace game_fixtures
