/*
 * Each voice slot has a playing flag and a clip position that only OnUpdate moves forward. The
 * other hooks reset or start a slot, so a stopped voice reports position 0.
 */
#include "platform/audio/NullAudioDevice.h"

#include <cmath>

namespace platform {

void NullAudioDevice::OnUpdate(float deltaTime) {
  for (int slot = 0; slot < static_cast<int>(myPlayback.size()); ++slot) {
    Playback& playback = myPlayback[slot];
    if (!playback.playing) {
      continue;
    }
    const VoiceSettings& settings = SlotSettings(slot);
    const float length = settings.clip ? settings.clip->Length() : 0.0f;
    // At pitch 2 a 3 second clip ends after 1.5 seconds.
    playback.position += deltaTime * settings.pitch;
    if (playback.position < length) {
      continue;
    }
    // Without a clip the length is 0, so even a looping voice ends here instead of dividing by
    // zero. Otherwise the overshoot is kept: 3.1 in a 3 second loop becomes 0.1.
    if (settings.loop && length > 0.0f) {
      playback.position = std::fmod(playback.position, length);
    } else {
      playback = Playback{};
    }
  }
}

bool NullAudioDevice::OnCreateVoice(int slot) {
  if (slot >= static_cast<int>(myPlayback.size())) {
    myPlayback.resize(slot + 1);
  }
  // Clears whatever an earlier voice left in a reused slot.
  myPlayback[slot] = Playback{};
  return true;
}

void NullAudioDevice::OnDestroyVoice(int slot) { myPlayback[slot] = Playback{}; }

void NullAudioDevice::OnClipChanged(int slot) { myPlayback[slot] = Playback{}; }

void NullAudioDevice::OnPlay(int slot) { myPlayback[slot] = Playback{true, 0.0f}; }

void NullAudioDevice::OnStop(int slot) { myPlayback[slot] = Playback{}; }

bool NullAudioDevice::OnIsPlaying(int slot) const { return myPlayback[slot].playing; }

}  // namespace platform
