/*
 * Passes the component's enabled state to the audio system as its listener flag, and does nothing
 * when the run has no audio system.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace platform {
namespace {

void SetHeard(bool heard) {
  if (AudioSystem* system = AudioSystem::Instance()) {
    system->SetListenerOn(heard);
  }
}

}  // namespace

void AudioListener::OnEnable() { SetHeard(true); }
void AudioListener::OnDisable() { SetHeard(false); }

PLATFORM_REGISTER(AudioListener)

}  // namespace platform
