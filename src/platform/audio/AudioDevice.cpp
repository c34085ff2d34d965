/*
 * Keeps the voice table shared by the audio back-ends and turns each public call on a voice id
 * into a hook call on a slot number. A call first resolves its id through FindSlot, so a stale id
 * or NoVoice does nothing. Settings are cleaned and stored before the hook runs, which lets the
 * back-end read the new values through SlotSettings.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// An id keeps slot + 1 in its low 16 bits, so this many slots use the values 1 to 0xFFFF and leave
// 0 for NoVoice.
constexpr int MaxSlots = 0xFFFF;
// OpenAL rejects a pitch of zero or below; a near-still voice is the closest the game can ask for.
constexpr float MinPitch = 0.01f;

// NaN and infinity become silence, since clamping would let NaN through.
float SanitizeVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

float SanitizePitch(float pitch) { return std::isfinite(pitch) ? std::max(pitch, MinPitch) : 1.0f; }

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(bool headless) {
  if (!headless) {
    if (std::unique_ptr<AudioDevice> device = OpenAlAudioDevice::Create()) {
      return device;
    }
    Log::Info("No audio device; sound is off for this run.");
  }
  return std::make_unique<NullAudioDevice>();
}

VoiceId AudioDevice::CreateVoice() {
  int slot = -1;
  if (!myFreeSlots.empty()) {
    slot = myFreeSlots.back();
    myFreeSlots.pop_back();
  } else if (SlotCount() < MaxSlots) {
    slot = SlotCount();
    mySlots.emplace_back();
  }
  // When the back-end refuses, the slot returns to the free list with its generation unchanged,
  // because no id for it was handed out.
  if (slot < 0 || !OnCreateVoice(slot)) {
    if (slot >= 0) {
      myFreeSlots.push_back(slot);
    }
    Log::WarningOnce("Audio: no voice left; a sound will not play.");
    return NoVoice;
  }
  mySlots[slot].live = true;
  mySlots[slot].settings = VoiceSettings{};
  return MakeId(slot);
}

void AudioDevice::DestroyVoice(VoiceId voice) {
  const int slot = FindSlot(voice);
  if (slot < 0) {
    return;
  }
  // The hook runs before the settings are cleared, so the back-end can still read the voice's
  // clip.
  OnDestroyVoice(slot);
  Slot& entry = mySlots[slot];
  entry.live = false;
  entry.settings = VoiceSettings{};
  // A new generation makes old ids of this slot stop matching; after 0xFFFF it wraps to 1 and
  // skips 0.
  entry.generation = static_cast<std::uint16_t>(entry.generation == 0xFFFF ? 1 : entry.generation + 1);
  myFreeSlots.push_back(slot);
}

void AudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
  const int slot = FindSlot(voice);
  if (slot < 0) {
    return;
  }
  mySlots[slot].settings.clip = std::move(clip);
  OnClipChanged(slot);
}

void AudioDevice::Play(VoiceId voice) {
  const int slot = FindSlot(voice);
  if (slot < 0) {
    return;
  }
  const std::shared_ptr<const AudioClip>& clip = mySlots[slot].settings.clip;
  // IsEmpty looks at the declared length, so a clip still waiting for its samples goes on to
  // OnPlay. With nothing to play, the previous sound is still cut off.
  if (!clip || clip->IsEmpty()) {
    OnStop(slot);
    return;
  }
  OnPlay(slot);
}

void AudioDevice::Stop(VoiceId voice) {
  const int slot = FindSlot(voice);
  if (slot >= 0) {
    OnStop(slot);
  }
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
  const int slot = FindSlot(voice);
  return slot >= 0 && OnIsPlaying(slot);
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
  const int slot = FindSlot(voice);
  if (slot >= 0) {
    mySlots[slot].settings.volume = SanitizeVolume(volume);
    OnSettingsChanged(slot);
  }
}

void AudioDevice::SetPitch(VoiceId voice, float pitch) {
  const int slot = FindSlot(voice);
  if (slot >= 0) {
    mySlots[slot].settings.pitch = SanitizePitch(pitch);
    OnSettingsChanged(slot);
  }
}

void AudioDevice::SetLoop(VoiceId voice, bool loop) {
  const int slot = FindSlot(voice);
  if (slot >= 0) {
    mySlots[slot].settings.loop = loop;
    OnSettingsChanged(slot);
  }
}

void AudioDevice::SetMute(VoiceId voice, bool mute) {
  const int slot = FindSlot(voice);
  if (slot >= 0) {
    mySlots[slot].settings.mute = mute;
    OnSettingsChanged(slot);
  }
}

// The pointer leads into the slot vector, so a later CreateVoice may invalidate it; use it at once
// and do not keep it.
const VoiceSettings* AudioDevice::Settings(VoiceId voice) const {
  const int slot = FindSlot(voice);
  return slot >= 0 ? &mySlots[slot].settings : nullptr;
}

void AudioDevice::SetListenerGain(float gain) {
  myListenerGain = SanitizeVolume(gain);
  ApplyListener();
}

void AudioDevice::SetListenerEnabled(bool enabled) {
  myListenerEnabled = enabled;
  ApplyListener();
}

// Splits the id into slot and generation: 0x00020003 means slot 2, generation 2. NoVoice gives
// slot -1 and fails the range check.
int AudioDevice::FindSlot(VoiceId voice) const {
  const int slot = static_cast<int>(voice & 0xFFFF) - 1;
  if (slot < 0 || slot >= SlotCount()) {
    return -1;
  }
  const Slot& entry = mySlots[slot];
  return entry.live && entry.generation == (voice >> 16) ? slot : -1;
}

VoiceId AudioDevice::MakeId(int slot) const {
  return (static_cast<VoiceId>(mySlots[slot].generation) << 16) | static_cast<VoiceId>(slot + 1);
}

// Disabling sends a gain of 0 but keeps the stored one, so enabling brings the earlier loudness
// back.
void AudioDevice::ApplyListener() { OnListenerGain(myListenerEnabled ? myListenerGain : 0.0f); }

}  // namespace platform
