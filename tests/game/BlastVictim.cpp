/*
 * Holds the one journal that BlastVictim components write their messages to, and builds the JSON
 * for a scene object that carries such a component.
 */
#include "BlastVictim.h"

namespace game_tests {

PLATFORM_REGISTER(BlastVictim)

std::vector<std::string>& BlastJournal() {
  // Created on first use and shared by the whole process, so entries stay until a test clears
  // them.
  static std::vector<std::string> journal;
  return journal;
}

const char* HitName(HitType type) {
  switch (type) {
    case HitType::Enemy: return "Enemy";
    case HitType::Player: return "Player";
    case HitType::Explodable: return "Explodable";
    case HitType::Normal: return "Normal";
  }
  // Reached only by a value outside the four names; leaving out a default lets compilers warn when
  // a new hit type has no case.
  return "?";
}

nlohmann::json Victim(const std::string& name, const std::string& tag, glm::vec3 position, int layer) {
  return {{"name", name},
          {"tag", tag},
          {"layer", layer},
          {"position", {position.x, position.y, position.z}},
          {"components", {{{"type", "BoxCollider"}, {"size", {0.3, 0.3, 0.3}}}, {{"type", "BlastVictim"}}}}};
}

}  // namespace game_tests
