#pragma once
// Sound for the loaded scenes: the device the audio components play on and the game's clips.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/EngineSystem.h"

namespace platform {

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;

  // Null when the run has no audio system (some tests): sources then stay silent and report not playing.
  static AudioSystem* Instance() { return ourInstance; }
  AudioDevice& Device() { return *myDevice; }
  void EndFrame() override;

  // Focus loss and the like: everything goes quiet without touching the scene's listener flag.
  void SetSuspended(bool suspended);
  // The scene's listener switched on or off.
  void SetListenerOn(bool on);

  // The game's clips, shared by the whole program; synthesized once a device that plays them opens.
  static AudioLibrary& Clips();

  // Fire-and-forget playback of a named clip (screen sounds), on a small ring of voices of its own.
  void PlayOneShot(const std::string& clip, float volume = 1.0f);

 private:
  void ApplyListener();

  static inline AudioSystem* ourInstance = nullptr;
  std::unique_ptr<AudioDevice> myDevice;
  std::vector<VoiceId> myOneShotVoices;
  size_t myNextOneShot = 0;
  bool mySuspended = false;
  bool myListenerOn = true;
};

}  // namespace platform
