/*
 * Hands a blast's camera values on to GlobalCamMan and its clips to the shared sound effects
 * player, as two separate calls so that a blast can shake the camera first and sound later.
 */
#include "characters/ExplosionFeedback.h"

#include "platform/core/Random.h"
#include "utilities/SFXPlayer.h"

namespace {
constexpr float kMinVolume = 0.25f;
constexpr float kMaxVolume = 0.6f;
constexpr float kMinPitch = 0.8f;
constexpr float kMaxPitch = 1.2f;
}  // namespace

void ExplosionFeedback::ShakeAndFlash(float shakePower, float shakeDuration, const GlobalCamMan::FlashData& flash) {
  GlobalCamMan::Shake(shakePower, shakeDuration);
  GlobalCamMan::Flash(flash);
}

void ExplosionFeedback::PlaySound(const std::vector<std::shared_ptr<platform::AudioClip>>& clips) {
  TeskUtilities::SFXPlayer* sfx = TeskUtilities::SFXPlayer::Instance;
  // Leaving before the draws means that without a player the random sequence does not advance
  // here.
  if (!sfx) return;
  // Volume before pitch: the draws' order is part of a replay's random sequence.
  const float volume = platform::Random::Range(kMinVolume, kMaxVolume);
  const float pitch = platform::Random::Range(kMinPitch, kMaxPitch);
  sfx->PlayRandomClip(clips, volume, pitch);
}
