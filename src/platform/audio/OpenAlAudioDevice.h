#pragma once
// Voices as OpenAL sources on the default output device; clips become AL buffers on first use.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

class OpenAlAudioDevice final : public AudioDevice {
 public:
  // Null when OpenAL opens no device (no sound card) or cannot make a context (logged).
  static std::unique_ptr<OpenAlAudioDevice> Create();
  ~OpenAlAudioDevice() override;

  std::string_view Name() const override { return "OpenAL"; }
  // OpenAL mixes on its own thread; nothing to do per frame.
  void Update(float) override {}

 protected:
  bool OnCreateVoice(int slot) override;
  void OnDestroyVoice(int slot) override;
  void OnClipChanged(int slot) override;
  void OnPlay(int slot) override;
  void OnStop(int slot) override;
  bool OnIsPlaying(int slot) const override;
  void OnSettingsChanged(int slot) override;
  void OnListenerGain(float gain) override;

 private:
  // The clip is held so its address cannot be reused by another clip while the buffer is cached.
  struct CachedBuffer {
    std::shared_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context);
  // 0 when the clip is empty or the upload failed.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);

  ALCdevice* myDevice;
  ALCcontext* myContext;
  std::vector<ALuint> mySources;  // by slot; 0 for a free slot
  std::unordered_map<const AudioClip*, CachedBuffer> myBuffers;
};

}  // namespace platform
