#pragma once
// The entry point of one consumable's animations.
#include "casualkit/ConsumableIncreaseAnimation.h"

namespace TeskCasualGameKit {

class ConsumableAnimator {
 public:
  void Initialize(platform::Component* player, TeskUtilities::SFXPlayer* sfxPlayer);
  void PlayIncrease(ConsumableIncreaseAnimation::DataPtr animationData, Consumable& consumable, float unitDifference,
                    bool reuseUnits);
  void FinishNow(Consumable& consumable) { increaseAnimation.FinishNow(consumable); }

  ConsumableIncreaseAnimation increaseAnimation;
  // Given its host like the other, never played.
  ConsumableIncreaseAnimation decreaseAnimation;
};

}  // namespace TeskCasualGameKit
