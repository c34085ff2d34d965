/*
 * Owns the output device, steps it at the end of each frame and decides whether the listener is
 * heard. One-shot sounds take turns on a few voices of their own.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/core/Time.h"

namespace platform {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : myDevice(std::move(device)) {
  ourInstance = this;
  if (myDevice->PlaysSamples()) Clips().Synthesize();
}

namespace {
constexpr size_t kOneShotVoices = 4;
}

// The check leaves the pointer alone if a newer system has already replaced this one.
AudioSystem::~AudioSystem() {
  if (ourInstance == this) ourInstance = nullptr;
}

void AudioSystem::EndFrame() { myDevice->Update(Time::unscaledDeltaTime); }

void AudioSystem::SetSuspended(bool suspended) {
  mySuspended = suspended;
  ApplyListener();
}

void AudioSystem::SetListenerOn(bool on) {
  myListenerOn = on;
  ApplyListener();
}

// Both flags must agree, so resuming does not switch on a listener the scene has turned off.
void AudioSystem::ApplyListener() { myDevice->SetListenerEnabled(myListenerOn && !mySuspended); }

void AudioSystem::PlayOneShot(const std::string& clip, float volume) {
  if (myOneShotVoices.size() < kOneShotVoices) {
    const VoiceId voice = myDevice->CreateVoice();
    if (voice != NoVoice) myOneShotVoices.push_back(voice);
  }
  if (myOneShotVoices.empty()) return;
  // The ring grows by one voice per call up to four; the fifth sound then reuses voice 0 (4 % 4)
  // and cuts off whatever it was playing.
  const VoiceId voice = myOneShotVoices[myNextOneShot++ % myOneShotVoices.size()];
  myDevice->SetClip(voice, Clips().Get(clip));
  myDevice->SetVolume(voice, volume);
  myDevice->Play(voice);
}

AudioLibrary& AudioSystem::Clips() {
  static AudioLibrary library;
  return library;
}

}  // namespace platform
