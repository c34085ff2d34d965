#pragma once
// Sends the props scene's blasts on a timetable ("ExplodeNow" to a barrel, "TakeHit" to the boss), so the props
// and the boss can be watched at work without playing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"

class ScriptedBlasts : public platform::Component {
  PLATFORM_TYPE(ScriptedBlasts)
 public:
  struct Cue {
    static void Describe(platform::RecordBuilder<Cue>& r);

    float time = 0.0f;  // seconds of game time after the scene starts
    platform::Ref<platform::Object> target;
    std::string message;
  };

  static void Describe(platform::TypeBuilder<ScriptedBlasts>& t);

  void Start() override;
  void Update() override;

  // In any order; each is sent once.
  std::vector<Cue> cues;

 private:
  float myStart = 0.0f;
  std::vector<bool> mySent;
};
