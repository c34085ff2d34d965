/*
 * Builds the clip record and describes its fields for data, limiting volume to 0 to 1 and keeping
 * the lowest pitch above zero.
 */
#include "utilities/SFXAudioClip.h"

#include <utility>

namespace TeskUtilities {

SFXAudioClip::SFXAudioClip(std::shared_ptr<platform::AudioClip> clip, FloatRange volumeRange, FloatRange pitchRange)
    : Clip(std::move(clip)), VolumeRange(volumeRange), PitchRange(pitchRange) {}

void SFXAudioClip::Describe(platform::RecordBuilder<SFXAudioClip>& r) {
  r.Field("Clip", &SFXAudioClip::Clip)
      .Field("VolumeRange", &SFXAudioClip::VolumeRange, {0, 1})
      .Field("PitchRange", &SFXAudioClip::PitchRange, {0.01, 100});
}

}  // namespace TeskUtilities
