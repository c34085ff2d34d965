#pragma once
// What the player sees and hears of any blast, a rocket's, a prop's or a throwable's: the camera's shake and
// flash, and one of its clips at a random volume and pitch, so every explosion of the game sounds of one family.
#include <memory>
#include <vector>

#include "camera/GlobalCamMan.h"
#include "platform/audio/AudioClip.h"

class ExplosionFeedback {
 public:
  ExplosionFeedback() = delete;

  static void ShakeAndFlash(float shakePower, float shakeDuration, const GlobalCamMan::FlashData& flash);
  // One clip of `clips`, volume 0.25 to 0.6, pitch 0.8 to 1.2; nothing without a sound effects player.
  static void PlaySound(const std::vector<std::shared_ptr<platform::AudioClip>>& clips);
};
