/*
 * Drives a looping audio source from a value fed in record by record. Activate opens the gate,
 * RecordMotion turns each value into its growth since the previous one, and Sound plays and tunes
 * the source from that growth. End stops the source and zeroes the motion state, so the next
 * activation measures its first growth from 0.
 */
#include "utilities/MotionToSound.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "utilities/SFXPlayer.h"

namespace TeskUtilities {

PLATFORM_REGISTER(MotionToSound)

void MotionToSound::Describe(platform::TypeBuilder<MotionToSound>& t) {
  t.Field("minimumMotionThreshold", &MotionToSound::minimumMotionThreshold, {0, 1e6})
      .Field("minimumTimeToStop", &MotionToSound::minimumTimeToStop, {0, 3600})
      .Unit("s")
      .Field("pitchRange", &MotionToSound::pitchRange, {0.01, 100})
      .Field("volumeRange", &MotionToSound::volumeRange, {0, 1})
      .Field("maximumChangeInMotion", &MotionToSound::maximumChangeInMotion, {0, 1e6})
      .Field("minimumTimeToLowerPitchVolume", &MotionToSound::minimumTimeToLowerPitchVolume, {0, 3600})
      .Unit("s")
      .Field("endClip", &MotionToSound::endClip)
      .Field("endClipVolume", &MotionToSound::endClipVolume, {0, 1})
      .Field("endClipPitch", &MotionToSound::endClipPitch, {0.01, 100})
      .Method("Activate", &MotionToSound::Activate);
}

void MotionToSound::Awake() {
  myAS = GetComponent<platform::AudioSource>();
  if (!myAS) platform::Log::Error("MotionToSound on '" + GetObject().Name() + "' has no AudioSource; it stays silent");
}

void MotionToSound::Activate() { active = true; }

void MotionToSound::RecordMotion(float motion, bool suddenChange) {
  if (!active) return;
  const float delta = motion - lastMotionValue;
  if (delta > minimumMotionThreshold) {
    Sound(delta, suddenChange);
  } else if (platform::Time::time > sfxLastPlayTime + minimumTimeToStop && Playing()) {
    myAS->Stop();
  }
  // Updated on falls and small changes too, so slow growth never adds up: steps of 0.005 under a
  // threshold of 0.01 stay silent.
  lastMotionValue = motion;
  lastMotionDelta = delta;
}

void MotionToSound::Sound(float delta, bool suddenChange) {
  const float now = platform::Time::time;
  if (myAS && (suddenChange || !myAS->IsPlaying())) {
    if (suddenChange) myAS->Stop();
    myAS->Play();
  }
  if (delta > lastHighestMotionDelta) {
    ApplyPitchAndVolume(delta);
    sfxLastIncreaseTime = now;
    lastHighestMotionDelta = delta;
  } else if (now > sfxLastIncreaseTime + minimumTimeToLowerPitchVolume) {
    // Until the hold runs out, a smaller growth keeps the peak's pitch and volume. Clearing the
    // peak makes the next sounding growth count as a rise, which restarts the hold.
    ApplyPitchAndVolume(delta);
    lastHighestMotionDelta = 0.0f;
  }
  sfxLastPlayTime = now;
}

void MotionToSound::ApplyPitchAndVolume(float delta) {
  // With no largest change set, any change that sounds is the largest.
  const float x = maximumChangeInMotion > 0.0f ? std::clamp(delta / maximumChangeInMotion, 0.0f, 1.0f) : 1.0f;
  if (!myAS) return;
  // With the default ranges and largest change, a growth of 0.02 gives x = 0.4, so pitch 1.2 and
  // volume 0.58.
  myAS->SetPitch(pitchRange.Evaluate(x));
  myAS->SetVolume(volumeRange.Evaluate(x));
}

// Does not check active, so a call without Activate still plays the closing clip.
void MotionToSound::End(bool silent) {
  if (Playing()) myAS->Stop();
  if (!silent && endClip && SFXPlayer::Instance) SFXPlayer::Instance->PlayClip(endClip, endClipVolume, endClipPitch);
  lastMotionValue = lastMotionDelta = lastHighestMotionDelta = 0.0f;
  active = false;
}

}  // namespace TeskUtilities
