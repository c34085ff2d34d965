/*
 * Declares a scene component whose public fields are both the loaded data and the live settings of
 * its voice.
 */
#pragma once
// Plays one clip at a time on its own voice: volume, pitch, loop and mute as the game sets them.
#include <memory>

#include "platform/audio/AudioClipSerializer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class AudioSource : public Component {
  PLATFORM_TYPE(AudioSource)
 public:
  static void Describe(TypeBuilder<AudioSource>& t);
  ~AudioSource() override;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Play();
  void Stop();
  bool IsPlaying() const;
  // A different clip stops a sound in progress, and the new one waits for Play.
  void SetClip(std::shared_ptr<AudioClip> newClip);
  void SetVolume(float value);
  void SetPitch(float value);
  void SetLoop(bool value);
  void SetMute(bool value);
  float Volume() const { return volume; }
  float Pitch() const { return pitch; }
  bool Mute() const { return mute; }
  const std::shared_ptr<AudioClip>& Clip() const { return clip; }

  // Writing these fields directly does not reach a playing voice; the change is heard after the
  // next Play or setter call, as each of them applies every field.
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

 private:
  AudioDevice* Device() const;
  void Apply();
  void ReleaseVoice();

  // Owned by this source and given back by ReleaseVoice; NoVoice until the first Play.
  VoiceId myVoice = NoVoice;
};

}  // namespace platform
