#pragma once
// Plays clips on voices named by small ids: OpenAL when there is a sound card, a silent clocked device otherwise.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// 0 names no voice; the id of a destroyed voice never matches the voice that reuses its slot.
using VoiceId = std::uint32_t;
inline constexpr VoiceId NoVoice = 0;

struct VoiceSettings {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;

  // A muted voice keeps playing at no volume, so unmuting it mid-sound is heard at once.
  float Gain() const { return mute ? 0.0f : volume; }
};

class AudioDevice {
 public:
  // Headless runs get the silent device; so does a machine where OpenAL opens no device (logged once).
  static std::unique_ptr<AudioDevice> Open(bool headless);

  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  virtual std::string_view Name() const = 0;
  // False for a device that only keeps time: it needs the clips' lengths, never their samples.
  virtual bool PlaysSamples() const = 0;
  // Once a frame, with the unscaled frame time.
  virtual void Update(float deltaTime) = 0;

  // NoVoice when the back-end has no voice left (logged).
  VoiceId CreateVoice();
  void DestroyVoice(VoiceId voice);
  // Stops the voice; the clip is uploaded on first use and kept for the device's life.
  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip);
  // Always from the start, cutting off whatever the voice was playing.
  void Play(VoiceId voice);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  void SetVolume(VoiceId voice, float volume);
  void SetPitch(VoiceId voice, float pitch);
  void SetLoop(VoiceId voice, bool loop);
  void SetMute(VoiceId voice, bool mute);
  // Null for an unknown or destroyed voice.
  const VoiceSettings* Settings(VoiceId voice) const;

  void SetListenerGain(float gain);
  void SetListenerEnabled(bool enabled);
  float ListenerGain() const { return myListenerGain; }
  bool IsListenerEnabled() const { return myListenerEnabled; }

 protected:
  AudioDevice() = default;

  int SlotCount() const { return static_cast<int>(mySlots.size()); }
  const VoiceSettings& SlotSettings(int slot) const { return mySlots[slot].settings; }

  // False when the back-end cannot make another voice.
  virtual bool OnCreateVoice(int slot) = 0;
  virtual void OnDestroyVoice(int slot) = 0;
  virtual void OnClipChanged(int slot) = 0;
  virtual void OnPlay(int slot) = 0;
  virtual void OnStop(int slot) = 0;
  virtual bool OnIsPlaying(int slot) const = 0;
  // Gain, pitch or loop changed.
  virtual void OnSettingsChanged(int slot) = 0;
  virtual void OnListenerGain(float gain) = 0;

 private:
  struct Slot {
    VoiceSettings settings;
    std::uint16_t generation = 1;
    bool live = false;
  };

  // -1 for an id that names no live voice.
  int FindSlot(VoiceId voice) const;
  VoiceId MakeId(int slot) const;
  void ApplyListener();

  std::vector<Slot> mySlots;
  std::vector<int> myFreeSlots;
  float myListenerGain = 1.0f;
  bool myListenerEnabled = true;
};

}  // namespace platform
