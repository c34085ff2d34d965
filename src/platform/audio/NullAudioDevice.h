#pragma once
// The silent device of headless runs and sound-less machines: voices keep time as if they were heard.
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

class NullAudioDevice final : public AudioDevice {
 public:
  std::string_view Name() const override { return "null"; }
  bool PlaysSamples() const override { return false; }

 protected:
  // A clip ends after its length divided by its pitch; looping voices wrap.
  void OnUpdate(float deltaTime) override;
  bool OnCreateVoice(int slot) override;
  void OnDestroyVoice(int slot) override;
  void OnClipChanged(int slot) override;
  void OnPlay(int slot) override;
  void OnStop(int slot) override;
  bool OnIsPlaying(int slot) const override;
  float OnPosition(int slot) const override { return myPlayback[slot].position; }
  void OnSettingsChanged(int) override {}
  void OnListenerGain(float) override {}

 private:
  struct Playback {
    bool playing = false;
    float position = 0.0f;  // seconds into the clip
  };

  std::vector<Playback> myPlayback;
};

}  // namespace platform
