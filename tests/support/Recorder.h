/*
 * Each lifecycle hook of a Recorder adds one string to the journal, so entries of several objects
 * stand in call order and a test can compare the whole sequence. Nothing here empties the journal,
 * so older entries stay in front of newer ones.
 */
#pragma once
// Test components that write every hook they receive into one shared journal.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/TypeBuilder.h"

namespace core_tests {

std::vector<std::string>& Journal();

class Recorder : public platform::Component {
  PLATFORM_TYPE(Recorder)
 public:
  static void Describe(platform::TypeBuilder<Recorder>& t);
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  // Counted per instance instead of journaled, so fixed steps don't mix with the other hooks'
  // entries.
  void FixedUpdate() override { ++fixedSteps; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Die() { Note("Die"); }
  // Awake on an object named Player adds "Player.Awake".
  void Note(const std::string& what) { Journal().push_back(GetObject().Name() + "." + what); }

  enum class Mood { Calm, Angry };
  // The names stand in enumerator order; a new mood needs its name at the same position.
  friend constexpr auto EnumNames(Mood) { return std::to_array<std::string_view>({"Calm", "Angry"}); }

  std::string label;
  Mood mood = Mood::Calm;
  int count = 3;
  float speed = 1.5f;
  platform::Ref<platform::Object> target;
  platform::Ref<Recorder> peer;
  std::vector<platform::Ref<platform::Transform>> points;
  int fixedSteps = 0;
  platform::Event<int> OnCount;
};

// Overrides no per-frame hook.
class Quiet : public platform::Component {
  PLATFORM_TYPE(Quiet)
 public:
  static void Describe(platform::TypeBuilder<Quiet>& t);
  void Ping() { ++pings; }
  int pings = 0;
};

}  // namespace core_tests
