#pragma once
// One voice of the sound effects player's ring: remembers which sound it was last told to play, so a handle
// stops or queries its own sound and never one that replaced it.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace TeskUtilities {

class SFXSource : public platform::Component {
  PLATFORM_TYPE(SFXSource)
 public:
  // Nothing is set by data: the audio source is the object's own.
  static void Describe(platform::TypeBuilder<SFXSource>&) {}

  void Awake() override;

  // An empty clip changes nothing; otherwise the sound starts from the beginning, cutting off the previous one.
  void Play(int id, const std::shared_ptr<platform::AudioClip>& clip, float volume, float pitch);
  bool StopSFXByID(int id);
  bool IsSFXPlayingByID(int id) const;
  bool IsMuted() const;
  void SetMuted(bool muted);

  platform::Ref<platform::AudioSource> myAS;
  int curSFXID = -1;

 private:
  // The player may be told to play or mute before this source has woken (both wake with one scene).
  platform::AudioSource* FetchAS();
};

}  // namespace TeskUtilities
