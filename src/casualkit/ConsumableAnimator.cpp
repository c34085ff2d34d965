/*
 * Gives both animations their host and starts increases. With reuse asked for while units are
 * animating, the new run takes over the held units; otherwise it plays beside the runs already on
 * screen.
 */
#include "casualkit/ConsumableAnimator.h"

#include <utility>
#include <vector>

namespace TeskCasualGameKit {

void ConsumableAnimator::Initialize(platform::Component* player, TeskUtilities::SFXPlayer* sfxPlayer) {
  increaseAnimation.SetHost(player, sfxPlayer);
  decreaseAnimation.SetHost(player, sfxPlayer);
}

void ConsumableAnimator::PlayIncrease(ConsumableIncreaseAnimation::DataPtr animationData, Consumable& consumable,
                                      float unitDifference, bool reuseUnits) {
  std::vector<ScreenRectUnit> takenOver;
  if (increaseAnimation.IsUnitAnimationPlaying() && reuseUnits) {
    takenOver = increaseAnimation.GetAndClearHeldVisualUnits();
    // The main routine would release its units at its end, so it is stopped before the new run
    // uses them.
    increaseAnimation.StopMainCoroutine();
    increaseAnimation.StopUnitAnimations();
  }
  increaseAnimation.Play(std::move(animationData), consumable, unitDifference, std::move(takenOver));
}

}  // namespace TeskCasualGameKit
