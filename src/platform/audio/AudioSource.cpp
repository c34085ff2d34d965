/*
 * Plays a component's clip through a device voice that is created on first use and then reused
 * until the component is destroyed. The fields hold the wanted state and Apply pushes them all to
 * the voice. Play applies them first, while the setters apply them only once a voice exists, so
 * setting up a source that never plays takes no voice.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

namespace platform {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume, {0, 1})
      .Field("pitch", &AudioSource::pitch, {0.01, 100})
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

// Covers a source deleted without OnDestroy; after OnDestroy the id is already NoVoice and this
// does nothing.
AudioSource::~AudioSource() { ReleaseVoice(); }

// Looked up on each call and not stored, so a source that outlives the audio system gets null
// instead of a dangling pointer.
AudioDevice* AudioSource::Device() const {
  AudioSystem* system = AudioSystem::Instance();
  return system ? &system->Device() : nullptr;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

// Stops the sound but keeps the voice, so a later Play can reuse it.
void AudioSource::OnDisable() {
  if (AudioDevice* device = Device(); device && myVoice != NoVoice) device->Stop(myVoice);
}

void AudioSource::OnDestroy() { ReleaseVoice(); }

void AudioSource::ReleaseVoice() {
  if (AudioDevice* device = Device(); device && myVoice != NoVoice) device->DestroyVoice(myVoice);
  myVoice = NoVoice;
}

void AudioSource::Apply() {
  AudioDevice* device = Device();
  if (!device) return;
  if (myVoice == NoVoice) myVoice = device->CreateVoice();
  // Creation can fail when voices run out; the id stays NoVoice, so the next Play tries again.
  if (myVoice == NoVoice) return;
  const VoiceSettings* settings = device->Settings(myVoice);
  // Setting a clip stops the voice, so it is done only when the clip differs; otherwise a volume
  // change would cut the sound off.
  if (settings && settings->clip != clip) device->SetClip(myVoice, clip);
  device->SetVolume(myVoice, volume);
  device->SetPitch(myVoice, pitch);
  device->SetLoop(myVoice, loop);
  device->SetMute(myVoice, mute);
}

void AudioSource::Play() {
  Apply();
  if (AudioDevice* device = Device(); device && myVoice != NoVoice && clip) device->Play(myVoice);
}

void AudioSource::Stop() {
  if (AudioDevice* device = Device(); device && myVoice != NoVoice) device->Stop(myVoice);
}

bool AudioSource::IsPlaying() const {
  const AudioDevice* device = Device();
  return device && myVoice != NoVoice && device->IsPlaying(myVoice);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> newClip) {
  clip = std::move(newClip);
  if (myVoice != NoVoice) Apply();
}

void AudioSource::SetVolume(float value) {
  volume = value;
  if (myVoice != NoVoice) Apply();
}

void AudioSource::SetPitch(float value) {
  pitch = value;
  if (myVoice != NoVoice) Apply();
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  if (myVoice != NoVoice) Apply();
}

void AudioSource::SetMute(bool value) {
  mute = value;
  if (myVoice != NoVoice) Apply();
}

PLATFORM_REGISTER(AudioSource)

}  // namespace platform
