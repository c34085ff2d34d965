#pragma once
// Voices as OpenAL sources on the default output device, or on a loopback device that mixes into memory on
// demand (offline recordings of the mix); clips become AL buffers on first use.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

class OpenAlAudioDevice final : public AudioDevice {
 public:
  // Null when OpenAL opens no device (no sound card) or cannot make a context (logged).
  static std::unique_ptr<OpenAlAudioDevice> Create();
  // Mixes only when Render asks, as fast as it can: the frames a sound card would have played. Null where OpenAL
  // has no loopback device (logged).
  static std::unique_ptr<OpenAlAudioDevice> CreateLoopback(int sampleRate = AudioClip::DefaultSampleRate);
  ~OpenAlAudioDevice() override;

  std::string_view Name() const override { return "OpenAL"; }
  bool PlaysSamples() const override { return true; }
  /// OpenAL spreads a source at the listener over both speakers: each gets this much of it (measured on OpenAL Soft
  /// 1.19, stereo, no HRTF; the browser's OpenAL pans with Web Audio's equal-power law). The listener's gain makes
  /// up for it, so a voice at gain 1 reaches each speaker at its clip's own level.
#ifdef __EMSCRIPTEN__
  static constexpr float CentreSpread = 0.7071f;
#else
  static constexpr float CentreSpread = 0.5956f;
#endif

  // The next frames of a loopback device's mix, interleaved stereo; false (and silence) for a sound card's device.
  bool Render(std::span<float> stereo);

 protected:
  bool OnCreateVoice(int slot) override;
  void OnDestroyVoice(int slot) override;
  void OnClipChanged(int slot) override;
  // Collected, and started together by OnStartsDone: OpenAL starts a list of sources in one mixing period.
  void OnPlay(int slot) override;
  void OnStartsDone() override;
  void OnStop(int slot) override;
  bool OnIsPlaying(int slot) const override;
  float OnPosition(int slot) const override;
  // OpenAL mixes on its own thread; a frame only attaches clips that became ready and starts their waiting voices.
  void OnUpdate(float) override;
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

  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback);
  // Null (device closed) when no context can be made current on it.
  static std::unique_ptr<OpenAlAudioDevice> Start(ALCdevice* device, std::span<const ALCint> attributes, bool loopback);
  // 0 when the clip is empty, not ready or the upload failed.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void Attach(int slot);

  ALCdevice* myDevice;
  ALCcontext* myContext;
  bool myLoopback;
  std::vector<ALuint> mySources;  // by slot; 0 for a free slot
  std::vector<Waiting> myWaiting;  // by slot
  std::vector<ALuint> myStarting;  // sources to start together; room for every source, kept
  int myWaitingCount = 0;
  std::unordered_map<const AudioClip*, CachedBuffer> myBuffers;
};

}  // namespace platform
