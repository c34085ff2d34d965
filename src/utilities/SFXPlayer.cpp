/*
 * Plays one-shot sounds through a ring of sources shared by all requests. The public play calls
 * settle on a clip, volume and pitch, then PlayOnNextSource hands them to the source at curAS and
 * advances the ring. A returned handle pairs that source with a sound id, and the source compares
 * ids to tell whether the handle's sound is still its current one.
 */
#include "utilities/SFXPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace TeskUtilities {

PLATFORM_REGISTER(SFXPlayer)

void SFXPlayer::Describe(platform::TypeBuilder<SFXPlayer>& t) {
  t.Field("sources", &SFXPlayer::sources).Field("dontDestroyOnLoad", &SFXPlayer::dontDestroyOnLoad);
}

bool SFXPlayer::SFXRef::Stop() const { return Source && Source->StopSFXByID(SFXID); }

bool SFXPlayer::SFXRef::IsPlaying() const { return Source && Source->IsSFXPlayingByID(SFXID); }

void SFXPlayer::Awake() {
  // The first player to wake stays; a later one destroys its whole object, not just this
  // component.
  if (Instance && Instance != this) {
    platform::Destroy(&GetObject());
    return;
  }
  Instance = this;
  if (dontDestroyOnLoad) {
    // Detached first, so the kept object no longer hangs under a parent from the scene.
    GetTransform().SetParent(nullptr);
    platform::DontDestroyOnLoad(GetObject());
  }
}

void SFXPlayer::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the surviving player.
  if (Instance == this) Instance = nullptr;
}

std::optional<SFXPlayer::SFXRef> SFXPlayer::PlayClip(const ClipPtr& clip, float volume, float pitch) {
  if (!clip) return std::nullopt;
  SFXSource* source = PlayOnNextSource(lastID + 1, clip, volume, pitch);
  if (!source) return std::nullopt;
  // The id is used up only once a source has taken the request.
  ++lastID;
  return SFXRef{source, clip, lastID};
}

std::optional<SFXPlayer::SFXRef> SFXPlayer::PlayClip(const ClipPtr& clip, const FloatRange& volume,
                                                     const FloatRange& pitch) {
  const float drawnVolume = volume.GetRandomValue();
  const float drawnPitch = pitch.GetRandomValue();
  return PlayClip(clip, drawnVolume, drawnPitch);
}

std::optional<SFXPlayer::SFXRef> SFXPlayer::PlayRandomClip(std::span<const ClipPtr> clips, float volume,
                                                           float pitch) {
  const ClipPtr* clip = PickRandom(clips);
  return clip ? PlayClip(*clip, volume, pitch) : std::nullopt;
}

std::optional<SFXPlayer::SFXRef> SFXPlayer::PlayRandomClip(std::span<const ClipPtr> clips, const FloatRange& volume,
                                                           const FloatRange& pitch) {
  const ClipPtr* clip = PickRandom(clips);
  return clip ? PlayClip(*clip, volume, pitch) : std::nullopt;
}

void SFXPlayer::PlayClipSimple(const ClipPtr& clip) {
  // lastID stays as it is, so the next PlayClip reuses this id. No handle was given out for it,
  // and handles also name their source.
  if (clip) PlayOnNextSource(lastID + 1, clip, 1.0f, 1.0f);
}

void SFXPlayer::Mute(bool muteMe) {
  for (const platform::Ref<SFXSource>& source : sources) {
    if (source) source->SetMuted(muteMe);
  }
}

SFXSource* SFXPlayer::PlayOnNextSource(int id, const ClipPtr& clip, float volume, float pitch) {
  if (sources.empty()) {
    // Without this the ring's step would divide by zero.
    platform::Log::ErrorOnce("SFXPlayer on '" + GetObject().Name() + "' has no sources: nothing is played");
    return nullptr;
  }
  SFXSource* source = sources[static_cast<size_t>(curAS)].Get();
  // The ring moves on before the null check, so a missing source costs one request per round
  // rather than blocking the rest. With three sources, curAS goes 0, 1, 2, 0.
  curAS = (curAS + 1) % static_cast<int>(sources.size());
  if (!source) {
    platform::Log::ErrorOnce("SFXPlayer on '" + GetObject().Name() + "': a source of its ring is gone");
    return nullptr;
  }
  source->Play(id, clip, volume, pitch);
  return source;
}

const SFXPlayer::ClipPtr* SFXPlayer::PickRandom(std::span<const ClipPtr> clips) {
  // An empty list has no index to draw, and the callers turn null into an empty result.
  if (clips.empty()) return nullptr;
  return &clips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace TeskUtilities
