#pragma once
// A small box in a blast's reach that answers the blast messages as the characters and props do, by noting them in
// one journal, with the blast's own report beside them.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "shared/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace game_tests {

std::vector<std::string>& BlastJournal();
const char* HitName(HitType type);

class BlastVictim : public platform::Component {
  PLATFORM_TYPE(BlastVictim)
 public:
  static void Describe(platform::TypeBuilder<BlastVictim>& t) {
    t.Method("Die", &BlastVictim::Die).Method("TakeHit", &BlastVictim::TakeHit).Method("ExplodeNow",
                                                                                     &BlastVictim::ExplodeNow);
  }
  void Die() { Note("Die"); }
  void TakeHit() { Note("TakeHit"); }
  void ExplodeNow() { Note("ExplodeNow"); }
  void Note(const std::string& what) { BlastJournal().push_back(GetObject().Name() + "." + what); }
};

constexpr int kVictimLayer = 8;

// A 0.3 box on `layer` carrying the tag and a BlastVictim.
nlohmann::json Victim(const std::string& name, const std::string& tag, glm::vec3 position, int layer = kVictimLayer);

}  // namespace game_tests
