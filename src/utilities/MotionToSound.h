#pragma once
// Turns a growing motion value (a stretch, a pull, a speed) into the looping sound of its object's audio source:
// pitch and volume follow how fast the value grows, rising at once and falling only after a hold; a closing clip
// plays when the motion ends.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipSerializer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "utilities/FloatRange.h"

namespace TeskUtilities {

class MotionToSound : public platform::Component {
  PLATFORM_TYPE(MotionToSound)
 public:
  static void Describe(platform::TypeBuilder<MotionToSound>& t);

  void Awake() override;

  void Activate();
  // Typically once a frame with the current value; ignored unless active.
  void RecordMotion(float motion, bool suddenChange = false);
  void End(bool silent = false);
  bool IsActive() const { return active; }

  /// The least growth in one record that sounds.
  float minimumMotionThreshold = 0.01f;
  /// Seconds since the sound was last fed before it stops.
  float minimumTimeToStop = 0.1f;
  FloatRange pitchRange{1.0f, 1.5f};
  FloatRange volumeRange{0.3f, 1.0f};
  /// The growth in one record that gives the highest pitch and volume; 0 makes every sounding growth the highest.
  float maximumChangeInMotion = 0.05f;
  /// Seconds after the last rise before pitch and volume may fall.
  float minimumTimeToLowerPitchVolume = 0.1f;
  std::shared_ptr<platform::AudioClip> endClip;
  FloatRange endClipVolume{1.0f, 1.0f};
  FloatRange endClipPitch{1.0f, 1.0f};

  platform::Ref<platform::AudioSource> myAS;
  bool active = false;
  float lastMotionValue = 0.0f;
  float lastMotionDelta = 0.0f;
  float lastHighestMotionDelta = 0.0f;
  float sfxLastPlayTime = 0.0f;
  float sfxLastIncreaseTime = 0.0f;

 private:
  void Sound(float delta, bool suddenChange);
  void ApplyPitchAndVolume(float delta);
  bool Playing() const { return myAS && myAS->IsPlaying(); }
};

}  // namespace TeskUtilities
