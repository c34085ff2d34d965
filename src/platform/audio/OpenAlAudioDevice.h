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
  bool PlaysSamples() const override { return true; }
  // OpenAL mixes on its own thread; a frame only attaches clips that became ready and starts their waiting voices.
  void Update(float) override;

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

  // A voice whose clip is still being synthesized: silent, but playing as far as the game can tell.
  struct Waiting {
    bool forClip = false;
    bool toPlay = false;
  };

  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context);
  // 0 when the clip is empty, not ready or the upload failed.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void Attach(int slot);

  ALCdevice* myDevice;
  ALCcontext* myContext;
  std::vector<ALuint> mySources;  // by slot; 0 for a free slot
  std::vector<Waiting> myWaiting;  // by slot
  int myWaitingCount = 0;
  std::unordered_map<const AudioClip*, CachedBuffer> myBuffers;
};

}  // namespace platform
