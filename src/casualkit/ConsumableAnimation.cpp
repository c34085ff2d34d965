/*
 * Stops and resets what the runs of one consumable's animation share: routines, held units and the
 * look of the bar. Stopping goes through the host, so before SetHost the stop methods do nothing.
 * FinishNow combines the steps that a run taking over units uses singly.
 */
#include "casualkit/ConsumableAnimation.h"

#include <utility>

#include "casualkit/Consumable.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"

namespace TeskCasualGameKit {

void ConsumableAnimation::SetHost(platform::Component* host, TeskUtilities::SFXPlayer* sounds) {
  player = host;
  sfxPlayer = sounds;
}

std::vector<ScreenRectUnit> ConsumableAnimation::GetAndClearHeldVisualUnits() {
  std::vector<ScreenRectUnit> units = std::move(heldVisualUnits);
  // A moved-from vector has no promised contents, so it is emptied explicitly.
  heldVisualUnits.clear();
  isUnitAnimationPlaying = false;
  return units;
}

void ConsumableAnimation::StopMainCoroutine() {
  if (!player) return;
  player->StopCoroutine(playingEnum);
}

void ConsumableAnimation::StopUnitAnimations() {
  if (!player) return;
  for (const platform::RoutineHandle& routine : runningUnitCoroutines) player->StopCoroutine(routine);
  runningUnitCoroutines.clear();
}

void ConsumableAnimation::StopBarAnimationAndResetIt() {
  if (!player) return;
  isBarPulseAnimationPlaying = false;
  for (const platform::RoutineHandle& routine : runningBarCoroutines) player->StopCoroutine(routine);
  runningBarCoroutines.clear();
  // Until a run has recorded its consumable there is no bar to put back.
  if (!lastConsumable || !lastConsumable->Bar) return;
  ConsumableBar& bar = *lastConsumable->Bar;
  if (bar.amountTXT) bar.amountTXT->color = barTXTOriginalColor;
  if (bar.iconRT) bar.iconRT->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void ConsumableAnimation::FinishNow(Consumable& consumable) {
  if (!player) return;
  StopMainCoroutine();
  StopUnitAnimations();
  StopBarAnimationAndResetIt();
  player->StopCoroutine(runningBarIncrementCoroutines);
  // A stopped count routine does not reach its own reset of this flag.
  isBarCountAnimationPlaying = false;
  consumable.AnimationUnitsPool.ReleaseUnits(GetAndClearHeldVisualUnits());
}

// Takes the nearest canvas above t, not one on t itself; if there is none, canvasRT stays as it
// was.
void ConsumableAnimation::GetCanvas(platform::Transform& t) {
  for (platform::Transform* parent = t.Parent(); parent; parent = parent->Parent()) {
    if (!parent->GetObject().GetComponent<platform::Canvas>()) continue;
    canvasRT = parent->GetObject().GetComponent<platform::RectTransform>();
    return;
  }
}

}  // namespace TeskCasualGameKit
