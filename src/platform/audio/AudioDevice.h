#pragma once
// Plays clips on voices named by small ids: OpenAL when there is a sound card, a silent clocked device otherwise.
// Every device limits its mix the same way (platform::MixLimiter): the voices' sum stays under OutputCeiling.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixLimiter.h"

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

  /// The loudest any output channel may get, in full scale (-1.5 dBFS), a voice at gain 1 reaching it at its clip's
  /// own level: the limiter's ceiling, with room below the -1 dB true peak that games are held to for what mixing
  /// and resampling add between the samples.
  static constexpr float OutputCeiling = 0.8414f;

  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  virtual std::string_view Name() const = 0;
  // False for a device that only keeps time: it needs the clips' lengths, never their samples.
  virtual bool PlaysSamples() const = 0;
  // Once a frame, with the unscaled frame time: the back-end's work, then the release of voices held down.
  void Update(float deltaTime);

  // NoVoice when the back-end has no voice left (logged).
  VoiceId CreateVoice();
  void DestroyVoice(VoiceId voice);
  // Stops the voice; the clip is uploaded on first use and kept for the device's life.
  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip);
  // Always from the start, cutting off whatever the voice was playing. It starts in the frame's Update, with the
  // frame's other new sounds (it is playing as far as IsPlaying tells meanwhile).
  void Play(VoiceId voice);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  void SetVolume(VoiceId voice, float volume);
  void SetPitch(VoiceId voice, float pitch);
  void SetLoop(VoiceId voice, bool loop);
  void SetMute(VoiceId voice, bool mute);
  // Null for an unknown or destroyed voice.
  const VoiceSettings* Settings(VoiceId voice) const;
  // The gain the voice is heard at: its settings' gain, or less while the limiter holds it down; 0 for an unknown
  // voice, and for one whose clip is still being made.
  float PlayingGain(VoiceId voice) const;

  void SetListenerGain(float gain);
  void SetListenerEnabled(bool enabled);
  float ListenerGain() const { return myListenerGain; }
  bool IsListenerEnabled() const { return myListenerEnabled; }

 protected:
  AudioDevice() = default;

  int SlotCount() const { return static_cast<int>(mySlots.size()); }
  const VoiceSettings& SlotSettings(int slot) const { return mySlots[slot].settings; }
  float PlayingGain(int slot) const { return mySlots[slot].playingGain; }

  // False when the back-end cannot make another voice.
  virtual bool OnCreateVoice(int slot) = 0;
  virtual void OnDestroyVoice(int slot) = 0;
  virtual void OnClipChanged(int slot) = 0;
  virtual void OnPlay(int slot) = 0;
  // After the OnPlay calls of one frame's new sounds, which must start in the same mixing period.
  virtual void OnStartsDone() {}
  virtual void OnStop(int slot) = 0;
  virtual bool OnIsPlaying(int slot) const = 0;
  // Seconds into the clip.
  virtual float OnPosition(int slot) const = 0;
  virtual void OnUpdate(float deltaTime) = 0;
  // Gain (PlayingGain), pitch or loop changed.
  virtual void OnSettingsChanged(int slot) = 0;
  virtual void OnListenerGain(float gain) = 0;

 private:
  struct Slot {
    VoiceSettings settings;
    float playingGain = 0.0f;
    int group = 0;  // the sounds it started with, in one mixing period
    std::uint16_t generation = 1;
    bool live = false;
    bool startPending = false;    // played this frame: it starts with the frame's other new sounds, in Update
    bool waitingForClip = false;  // played before its clip was made: it starts when the clip is
  };

  // -1 for an id that names no live voice.
  int FindSlot(VoiceId voice) const;
  VoiceId MakeId(int slot) const;
  void ApplyListener();
  float MixCeiling() const;
  // The voices as the limiter weighs them, read from the back-end now; the members of a group at one time.
  void GatherVoices();
  void SetPlayingGain(int slot, float gain);
  // Every playing voice of the group at its wanted gain times the group's scale, where that changes it.
  void ApplyScale(int group, float scale);
  // After a change of the slot's settings.
  void Limit(int slot);
  // Starts the voices that `starts` picks as one group, turned down together to the room there is.
  void StartGroup(bool (*starts)(const Slot& entry));
  void StartVoices();
  // Turns down the voices whose louder parts come into view and lets the held ones rise back.
  void FollowMix(float deltaTime);

  std::vector<Slot> mySlots;
  std::vector<MixLimiter::Voice> myVoices;  // by slot; GatherVoices fills it
  MixLimiter myLimiter;
  int myNextGroup = 0;
  int myFramesSinceTurnDown = 0;
  std::vector<int> myFreeSlots;
  float myListenerGain = 1.0f;
  bool myListenerEnabled = true;
};

}  // namespace platform
