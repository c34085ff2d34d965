#pragma once
// The one player of the game's one-shot sounds: each request plays on the next source of a fixed ring, so a burst
// overlaps up to the ring's size and the oldest sound is cut off beyond it.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "utilities/FloatRange.h"
#include "utilities/SFXSource.h"

namespace TeskUtilities {

class SFXPlayer : public platform::Component {
  PLATFORM_TYPE(SFXPlayer)
 public:
  using ClipPtr = std::shared_ptr<platform::AudioClip>;

  // Names one played sound; it matches that sound only while it is the last one played on its source.
  struct SFXRef {
    // True when the sound was still playing and is now stopped.
    bool Stop() const;
    bool IsPlaying() const;

    platform::Ref<SFXSource> Source;
    ClipPtr Clip;
    int SFXID = -1;
  };

  static void Describe(platform::TypeBuilder<SFXPlayer>& t);

  // The live player; null until one wakes and again once it is destroyed.
  static inline SFXPlayer* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Empty result, and nothing played, for an empty clip.
  std::optional<SFXRef> PlayClip(const ClipPtr& clip, float volume, float pitch);
  // Draws the volume first, then the pitch.
  std::optional<SFXRef> PlayClip(const ClipPtr& clip, const FloatRange& volume, const FloatRange& pitch);
  std::optional<SFXRef> PlayRandomClip(std::span<const ClipPtr> clips, float volume, float pitch);
  std::optional<SFXRef> PlayRandomClip(std::span<const ClipPtr> clips, const FloatRange& volume,
                                       const FloatRange& pitch);
  // At volume 1 and pitch 1, with no handle: every older handle to that source stops matching it.
  void PlayClipSimple(const ClipPtr& clip);
  void Mute(bool muteMe);

  std::vector<platform::Ref<SFXSource>> sources;
  bool dontDestroyOnLoad = false;
  int curAS = 0;
  int lastID = -1;

 private:
  // Plays on the source at curAS and moves the ring on; null when that source is missing (logged).
  SFXSource* PlayOnNextSource(int id, const ClipPtr& clip, float volume, float pitch);
  static const ClipPtr* PickRandom(std::span<const ClipPtr> clips);
};

}  // namespace TeskUtilities
