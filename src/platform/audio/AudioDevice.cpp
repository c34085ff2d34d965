/*
 * Manages voices in reusable slots and keeps their mix under the ceiling, while the On... hooks of
 * a derived device make the sound. Setters store a voice's wanted settings; playingGain is what
 * the back-end is told, and is lower while the limiter holds the voice down. Play only marks a
 * start. Update then starts the marked voices together at a gain that fits, runs the back-end and
 * adjusts the groups already playing. Voices that start together share a group number and one
 * scale, so their balance is kept.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// An id stores slot + 1 in its low 16 bits, so the highest slot, 0xFFFE, still fits and no voice
// gets the id 0.
constexpr int MaxSlots = 0xFFFF;
// OpenAL rejects a pitch of zero or below; a near-still voice is the closest the game can ask for.
constexpr float MinPitch = 0.01f;

float SanitizeVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

float SanitizePitch(float pitch) { return std::isfinite(pitch) ? std::max(pitch, MinPitch) : 1.0f; }

}  // namespace

// The caller gets a device in every case: a null result from Create falls through to the silent
// one.
std::unique_ptr<AudioDevice> AudioDevice::Open(bool headless) {
  if (!headless) {
    if (std::unique_ptr<AudioDevice> device = OpenAlAudioDevice::Create()) {
      return device;
    }
    Log::Info("No audio device; sound is off for this run.");
  }
  return std::make_unique<NullAudioDevice>();
}

// A freed slot is reused before the lists grow. mySlots and myVoices grow together because one
// slot number indexes both. When the back-end refuses, the slot goes back to the free list, so a
// later call can try it again.
VoiceId AudioDevice::CreateVoice() {
  int slot = -1;
  if (!myFreeSlots.empty()) {
    slot = myFreeSlots.back();
    myFreeSlots.pop_back();
  } else if (SlotCount() < MaxSlots) {
    slot = SlotCount();
    mySlots.emplace_back();
    myVoices.emplace_back();
    myLimiter.Reserve(mySlots.size());
  }
  if (slot < 0 || !OnCreateVoice(slot)) {
    if (slot >= 0) {
      myFreeSlots.push_back(slot);
    }
    Log::WarningOnce("Audio: no voice left; a sound will not play.");
    return NoVoice;
  }
  Slot& entry = mySlots[slot];
  entry.live = true;
  entry.settings = VoiceSettings{};
  entry.playingGain = entry.settings.Gain();
  entry.startPending = false;
  entry.waitingForClip = false;
  return MakeId(slot);
}

void AudioDevice::DestroyVoice(VoiceId voice) {
  const int slot = FindSlot(voice);
  if (slot < 0) {
    return;
  }
  OnDestroyVoice(slot);
  Slot& entry = mySlots[slot];
  entry.live = false;
  entry.settings = VoiceSettings{};
  entry.startPending = false;
  entry.waitingForClip = false;
  // The new generation makes ids already handed out fail in FindSlot. Slot 0 goes from id
  // 0x00010001 to 0x00020001. After 0xFFFF it wraps to 1, skipping 0.
  entry.generation = static_cast<std::uint16_t>(entry.generation == 0xFFFF ? 1 : entry.generation + 1);
  myFreeSlots.push_back(slot);
}

void AudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
  const int slot = FindSlot(voice);
  if (slot < 0) {
    return;
  }
  Slot& entry = mySlots[slot];
  entry.settings.clip = std::move(clip);
  // A start asked for with the old clip is dropped, so the new clip needs its own Play. With Play
  // refusing a null clip, this also lets StartVoices use a pending or waiting voice's clip without
  // a null check.
  entry.startPending = false;
  entry.waitingForClip = false;
  OnClipChanged(slot);
}

void AudioDevice::Play(VoiceId voice) {
  const int slot = FindSlot(voice);
  if (slot < 0) {
    return;
  }
  Slot& entry = mySlots[slot];
  // Playing nothing still cuts off the sound the voice had, as a real start would.
  if (!entry.settings.clip || entry.settings.clip->IsEmpty()) {
    entry.startPending = false;
    OnStop(slot);
    return;
  }
  entry.startPending = true;
}

void AudioDevice::Stop(VoiceId voice) {
  const int slot = FindSlot(voice);
  if (slot >= 0) {
    mySlots[slot].startPending = false;
    OnStop(slot);
  }
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
  const int slot = FindSlot(voice);
  return slot >= 0 && (mySlots[slot].startPending || OnIsPlaying(slot));
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
  const int slot = FindSlot(voice);
  if (slot >= 0) {
    mySlots[slot].settings.volume = SanitizeVolume(volume);
    Limit(slot);
  }
}

void AudioDevice::SetPitch(VoiceId voice, float pitch) {
  const int slot = FindSlot(voice);
  if (slot >= 0) {
    const float sanitized = SanitizePitch(pitch);
    // At another pitch its samples no longer line up with those it started with.
    if (sanitized != mySlots[slot].settings.pitch) mySlots[slot].group = ++myNextGroup;
    mySlots[slot].settings.pitch = sanitized;
    Limit(slot);
  }
}

void AudioDevice::SetLoop(VoiceId voice, bool loop) {
  const int slot = FindSlot(voice);
  if (slot >= 0) {
    // As with pitch, only a real change leaves the group, so setting the same value every frame
    // keeps the voice with the sounds it started with.
    if (loop != mySlots[slot].settings.loop) mySlots[slot].group = ++myNextGroup;
    mySlots[slot].settings.loop = loop;
    Limit(slot);
  }
}

void AudioDevice::SetMute(VoiceId voice, bool mute) {
  const int slot = FindSlot(voice);
  if (slot >= 0) {
    mySlots[slot].settings.mute = mute;
    Limit(slot);
  }
}

const VoiceSettings* AudioDevice::Settings(VoiceId voice) const {
  const int slot = FindSlot(voice);
  // Points into mySlots, so it is not to be kept across a CreateVoice, which may move the list.
  return slot >= 0 ? &mySlots[slot].settings : nullptr;
}

float AudioDevice::PlayingGain(VoiceId voice) const {
  const int slot = FindSlot(voice);
  return slot >= 0 ? mySlots[slot].playingGain : 0.0f;
}

// A louder listener would take the playing voices over the ceiling: they are turned down by as much, and rise back.
void AudioDevice::SetListenerGain(float gain) {
  const float before = myListenerGain;
  myListenerGain = SanitizeVolume(gain);
  if (myListenerGain > before) {
    for (int slot = 0; slot < SlotCount(); ++slot) {
      // Keeps the product of voice and listener gain as it was: from listener 0.5 to 1.0, a voice
      // at 0.8 drops to 0.4. The voices are lowered before ApplyListener raises the listener, so
      // the sum does not jump in between.
      if (mySlots[slot].live) SetPlayingGain(slot, mySlots[slot].playingGain * before / myListenerGain);
    }
  }
  ApplyListener();
}

void AudioDevice::SetListenerEnabled(bool enabled) {
  myListenerEnabled = enabled;
  ApplyListener();
}

void AudioDevice::Update(float deltaTime) {
  // Starting first clears the pending marks, so FollowMix already weighs this frame's new voices.
  StartVoices();
  OnUpdate(deltaTime);
  FollowMix(deltaTime);
}

float AudioDevice::MixCeiling() const {
  // The ceiling in terms of the voices' sum, before the listener gain is applied: at listener gain
  // 0.5 the voices may reach 1.6828. At 0 nothing is heard, so there is no limit.
  return myListenerGain > 0.0f ? OutputCeiling / myListenerGain : std::numeric_limits<float>::infinity();
}

void AudioDevice::GatherVoices() {
  for (int slot = 0; slot < SlotCount(); ++slot) {
    const Slot& entry = mySlots[slot];
    MixLimiter::Voice& voice = myVoices[slot];
    voice = MixLimiter::Voice{};
    // A pending voice is left out, as its old sound is about to be cut off; StartGroup fills in
    // the entries of those it starts.
    if (!entry.live || entry.startPending) continue;
    const float wanted = entry.settings.Gain();
    voice.clip = entry.settings.clip.get();
    voice.position = OnPosition(slot);
    voice.pitch = entry.settings.pitch;
    voice.loop = entry.settings.loop;
    voice.playing = OnIsPlaying(slot);
    voice.group = entry.group;
    voice.gain = wanted;
    // The share of the wanted gain now heard: 0.4 of 0.8 gives 0.5. A muted or zero-volume voice
    // counts as 1, which avoids dividing by zero.
    voice.scale = wanted > 0.0f ? entry.playingGain / wanted : 1.0f;
  }
  // Read one after another, positions may straddle a mixing period; a group's members keep its first one's time.
  for (int slot = 0; slot < SlotCount(); ++slot) {
    MixLimiter::Voice& voice = myVoices[slot];
    if (!voice.playing || voice.loop) continue;
    for (int first = 0; first < slot; ++first) {
      const MixLimiter::Voice& leader = myVoices[first];
      if (leader.playing && !leader.loop && leader.group == voice.group) {
        // Converts the leader's position to time since the start, then to this voice's position. A
        // leader 0.3 s into its clip at pitch 1.5 has played for 0.2 s, which puts a voice at
        // pitch 0.5 at 0.1 s. MinPitch keeps the divisor above zero.
        voice.position = leader.position / leader.pitch * voice.pitch;
        break;
      }
    }
  }
}

void AudioDevice::SetPlayingGain(int slot, float gain) {
  mySlots[slot].playingGain = gain;
  OnSettingsChanged(slot);
}

void AudioDevice::ApplyScale(int group, float scale) {
  for (int slot = 0; slot < SlotCount(); ++slot) {
    const Slot& entry = mySlots[slot];
    if (!entry.live || entry.group != group || entry.waitingForClip) continue;
    // Worked out from the settings' gain, not the current one, so repeated scales do not multiply
    // up. Voices waiting for their clip are skipped above and stay at 0.
    const float gain = entry.settings.Gain() * scale;
    if (gain != entry.playingGain) SetPlayingGain(slot, gain);
  }
}

// Turned down, a voice is heard so at once; turned up while it plays, it stays until the limiter lets it rise.
void AudioDevice::Limit(int slot) {
  Slot& entry = mySlots[slot];
  const float wanted = entry.settings.Gain();
  if (entry.waitingForClip) {
    SetPlayingGain(slot, 0.0f);
  } else if (!entry.startPending && OnIsPlaying(slot)) {
    // Held at 0.4, a voice whose volume goes from 0.8 to 0.6 stays at 0.4; set to 0.3, it drops to
    // 0.3 at once. A voice that is pending or stopped takes the full gain below, since StartGroup
    // fits it when it starts.
    SetPlayingGain(slot, std::min(wanted, entry.playingGain));
  } else {
    SetPlayingGain(slot, wanted);
  }
}

void AudioDevice::StartGroup(bool (*starts)(const Slot& entry)) {
  if (std::none_of(mySlots.begin(), mySlots.end(), starts)) return;
  // Must come before the loop, which overwrites the starting voices' entries that this call
  // resets.
  GatherVoices();
  const int group = ++myNextGroup;
  for (int slot = 0; slot < SlotCount(); ++slot) {
    Slot& entry = mySlots[slot];
    if (!starts(entry)) continue;
    entry.group = group;
    entry.waitingForClip = false;
    MixLimiter::Voice& voice = myVoices[slot];
    voice = MixLimiter::Voice{.clip = entry.settings.clip.get(), .position = 0.0f, .pitch = entry.settings.pitch,
                              .loop = entry.settings.loop, .playing = entry.startPending || OnIsPlaying(slot),
                              .group = group, .gain = entry.settings.Gain(), .scale = 0.0f};
  }
  myLimiter.Weigh(myVoices);
  // Works only after the loop has set the group and cleared waitingForClip, as ApplyScale skips
  // voices without them. The cap at 1 means spare room never makes a sound louder than asked.
  ApplyScale(group, std::min(1.0f, myLimiter.Room(group, MixCeiling())));
}

// The frame's new sounds start as one group; sounds played before their clips were made, now made, as another
// (the back-end starts them apart).
void AudioDevice::StartVoices() {
  StartGroup([](const Slot& entry) { return entry.live && entry.startPending && entry.settings.clip->IsReady(); });
  StartGroup([](const Slot& entry) {
    return entry.live && !entry.startPending && entry.waitingForClip && entry.settings.clip->IsReady();
  });
  // Both groups have their gains by now, so OnPlay starts a ready voice at a level that fits. A
  // voice whose clip is not made yet is started too, but at gain 0; a later frame's second
  // StartGroup gives it its gain.
  for (int slot = 0; slot < SlotCount(); ++slot) {
    Slot& entry = mySlots[slot];
    if (!entry.live || !entry.startPending) continue;
    if (!entry.settings.clip->IsReady()) {
      entry.waitingForClip = true;
      SetPlayingGain(slot, 0.0f);
    }
    entry.startPending = false;
    OnPlay(slot);
  }
  OnStartsDone();
}

void AudioDevice::FollowMix(float deltaTime) {
  // Nothing to weigh while every voice plays as asked and even their peaks together fit.
  float peaks = 0.0f;
  bool held = false;
  for (int slot = 0; slot < SlotCount(); ++slot) {
    const Slot& entry = mySlots[slot];
    if (!entry.live || entry.waitingForClip || !entry.settings.clip || !OnIsPlaying(slot)) continue;
    // Adds up the worst case, with each voice at its wanted gain and its clip's loudest sample.
    // Two voices at gain 1 with peaks of 0.4 make 0.8 and fit under 0.8414; a third makes 1.2, and
    // the mix has to be weighed.
    peaks += entry.settings.Gain() * entry.settings.clip->Peak();
    held = held || entry.playingGain < entry.settings.Gain();
  }
  if (!held && peaks <= MixCeiling()) return;
  GatherVoices();
  myLimiter.Weigh(myVoices);
  // A group whose louder part comes into view is turned down to fit, the newest first.
  bool turnedDown = false;
  for (std::size_t i = 0; i < myLimiter.GroupCount(); ++i) {
    const int group = myLimiter.GroupAt(i);
    const float room = myLimiter.Room(group, MixCeiling());
    if (room >= myLimiter.Scale(group)) continue;
    // A group that just fits reads a hair under its scale from rounding: that is no turn-down to wait on.
    turnedDown = turnedDown || room < 0.98f * myLimiter.Scale(group);
    // Stored in the limiter at once, so the rooms asked for next reckon with this group's new
    // scale.
    myLimiter.SetScale(group, room);
    ApplyScale(group, room);
  }
  // Held groups rise back, the oldest first, once the gains turned down have had a mixing period to settle.
  myFramesSinceTurnDown = turnedDown ? 0 : myFramesSinceTurnDown + 1;
  // A turn-down sets the count to 0, so groups rise again from the second weighed frame after it
  // at the earliest.
  if (myFramesSinceTurnDown < 2) return;
  // Testing before the decrement walks the unsigned index from the last group down to 0, and does
  // nothing when there are no groups.
  for (std::size_t i = myLimiter.GroupCount(); i-- > 0;) {
    const int group = myLimiter.GroupAt(i);
    const float scale = myLimiter.Scale(group);
    if (scale >= 1.0f) continue;
    const float next = MixLimiter::Release(scale, std::min(1.0f, myLimiter.Room(group, MixCeiling())), deltaTime);
    myLimiter.SetScale(group, next);
    ApplyScale(group, next);
  }
}

int AudioDevice::FindSlot(VoiceId voice) const {
  // NoVoice gives -1 here and is rejected by the range check. The upper 16 bits must match the
  // slot's generation, which turns away the id of a voice destroyed earlier.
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

// Switching the listener off sends 0 but keeps myListenerGain, so switching it on brings the old
// level back, and MixCeiling goes on limiting for that level meanwhile.
void AudioDevice::ApplyListener() { OnListenerGain(myListenerEnabled ? myListenerGain : 0.0f); }

}  // namespace platform
