/*
 * Plays one sound at a time on the object's audio source and remembers its id. Play overwrites the
 * id, so later stops and queries with an older id fail.
 */
#include "utilities/SFXSource.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace TeskUtilities {

PLATFORM_REGISTER(SFXSource)

void SFXSource::Awake() {
  if (!FetchAS()) platform::Log::ErrorOnce("SFXSource on '" + GetObject().Name() + "' has no AudioSource: it stays silent");
}

platform::AudioSource* SFXSource::FetchAS() {
  // Looked up again as long as none is found, so an early call does not depend on Awake.
  if (!myAS) myAS = GetComponent<platform::AudioSource>();
  return myAS.Get();
}

void SFXSource::Play(int id, const std::shared_ptr<platform::AudioClip>& clip, float volume, float pitch) {
  platform::AudioSource* source = FetchAS();
  if (!clip || !source) return;
  // Set only after the checks, so a refused request leaves the previous sound's id valid.
  curSFXID = id;
  source->SetVolume(volume);
  source->SetPitch(pitch);
  source->SetClip(clip);
  source->Play();
}

bool SFXSource::StopSFXByID(int id) {
  if (!IsSFXPlayingByID(id)) return false;
  // A true answer above already proves that myAS is set.
  myAS->Stop();
  return true;
}

bool SFXSource::IsSFXPlayingByID(int id) const {
  const platform::AudioSource* source = myAS.Get();
  return source && source->IsPlaying() && id == curSFXID;
}

bool SFXSource::IsMuted() const {
  const platform::AudioSource* source = myAS.Get();
  return source && source->Mute();
}

void SFXSource::SetMuted(bool muted) {
  if (platform::AudioSource* source = FetchAS()) source->SetMute(muted);
}

}  // namespace TeskUtilities
