#include "platform/audio/AudioSystem.h"

#include "platform/core/Time.h"

namespace platform {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : myDevice(std::move(device)) { ourInstance = this; }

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

void AudioSystem::ApplyListener() { myDevice->SetListenerEnabled(myListenerOn && !mySuspended); }

AudioLibrary& AudioSystem::Clips() {
  static AudioLibrary library;
  return library;
}

}  // namespace platform
