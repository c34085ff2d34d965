#pragma once
// The state shared by the runs of one kind of animation of one consumable: its host, its units and its routines.
#include <memory>
#include <vector>

#include "casualkit/ScreenRectPool.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "utilities/SFXPlayer.h"

namespace TeskCasualGameKit {

struct Consumable;

class ConsumableAnimation {
 public:
  void SetHost(platform::Component* host, TeskUtilities::SFXPlayer* sounds);

  std::vector<ScreenRectUnit> GetAndClearHeldVisualUnits();
  void StopMainCoroutine();
  void StopUnitAnimations();
  void StopBarAnimationAndResetIt();
  // Ends every run at once: its units go back to the consumable's pool and the bar rests; the caller shows the
  // consumable's final amount.
  void FinishNow(Consumable& consumable);
  void GetCanvas(platform::Transform& t);
  bool IsUnitAnimationPlaying() const { return isUnitAnimationPlaying; }
  bool IsBarPulseAnimationPlaying() const { return isBarPulseAnimationPlaying; }
  bool IsBarCountAnimationPlaying() const { return isBarCountAnimationPlaying; }
  const std::vector<ScreenRectUnit>& HeldVisualUnits() const { return heldVisualUnits; }
  int AnimationsPlayed() const { return animationsPlayed; }

 protected:
  platform::Component* player = nullptr;
  platform::Ref<TeskUtilities::SFXPlayer> sfxPlayer;
  bool isUnitAnimationPlaying = false;
  bool isBarPulseAnimationPlaying = false;
  bool isBarCountAnimationPlaying = false;
  std::vector<ScreenRectUnit> heldVisualUnits;
  Consumable* lastConsumable = nullptr;
  platform::RoutineHandle playingEnum;
  std::vector<platform::RoutineHandle> runningUnitCoroutines;
  std::vector<platform::RoutineHandle> runningBarCoroutines;
  platform::RoutineHandle runningBarIncrementCoroutines;
  // Shared with the count routine, which learns its own handle only after it has been started.
  std::shared_ptr<platform::RoutineHandle> lastBarIncrementCoroutines;
  platform::Ref<platform::RectTransform> canvasRT;
  int animationsPlayed = 0;
  platform::Color barTXTOriginalColor;
};

}  // namespace TeskCasualGameKit
