#pragma once
// Plays one named clip of a rig at a time, switching at once or cross-fading (the simple clip player).
#include <string>
#include <string_view>

#include "platform/anim/PoseMixer.h"
#include "platform/anim/PoseSource.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class Animation : public Component, public PoseSource {
  PLATFORM_TYPE(Animation)
 public:
  static void Describe(TypeBuilder<Animation>& t);

  std::string clips;  // file name under assets/animations/
  std::string defaultClip;
  bool playAutomatically = true;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Starts the clip from its beginning. An unknown name is logged and the current clip plays on.
  void Play(std::string_view name);
  // Fades into the clip from the current pose; a clip already playing just plays on.
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  // A clip that does not loop stops playing at its end and holds its last pose.
  bool IsPlaying(std::string_view name) const;
  bool IsPlaying() const { return myPlaying; }
  void Stop() { myPlaying = false; }
  // Reads the clips again, after code has changed the fields.
  void Rebind();

  void AdvancePose(float deltaTime) override;

 private:
  void EnsureBound();
  void StartClip(int clip, float fadeLength);

  PoseMixer myMixer;
  bool myBound = false;
  int myClip = -1;
  bool myPlaying = false;
  float myTime = 0.0f;
};

}  // namespace platform
