#pragma once
// A clip with the ranges its random volume and pitch are drawn from; set by the data inside other records.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipSerializer.h"
#include "utilities/FloatRange.h"

namespace TeskUtilities {

struct SFXAudioClip {
  SFXAudioClip() = default;
  SFXAudioClip(std::shared_ptr<platform::AudioClip> clip, FloatRange volumeRange, FloatRange pitchRange);

  static void Describe(platform::RecordBuilder<SFXAudioClip>& r);

  // May be empty: then nothing is played.
  std::shared_ptr<platform::AudioClip> Clip;
  FloatRange VolumeRange{1.0f, 1.0f};
  FloatRange PitchRange{1.0f, 1.0f};
};

}  // namespace TeskUtilities
