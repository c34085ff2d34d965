#pragma once
// One consumable's gain as icons that pop up, fly into its bar and vanish while the bar pulses and counts up.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "casualkit/ConsumableAnimation.h"
#include "casualkit/ConsumableIncreaseAnimationData.h"

namespace TeskCasualGameKit {

class ConsumableIncreaseAnimation : public ConsumableAnimation {
 public:
  using DataPtr = std::shared_ptr<const ConsumableIncreaseAnimationData>;

  void Play(DataPtr data, Consumable& consumable, float addedUnits,
            std::vector<ScreenRectUnit> alreadyHeldVisualUnits = {});
  void UnitHitBar() { unitJustHitBar = true; }
  float GetShowingUnitsRadius(const ConsumableIncreaseAnimationData& data, bool forceRefresh = false);

  // Icon units a run shows for a gain.
  static int VisualUnitsFor(const ConsumableIncreaseAnimationData& data, float addedUnits);

 private:
  struct Timings {
    float spread = 0.0f;        // from the first unit's arrival to the last one's
    float firstArrival = 0.0f;  // from the end of the start delay
  };
  static Timings ComputeTimings(const ConsumableIncreaseAnimationData& data, int units);

  platform::Routine Playing(DataPtr data, Consumable* consumable, float addedUnits,
                            std::vector<ScreenRectUnit> alreadyHeldVisualUnits);
  platform::Routine UnitAnimation(ScreenRectUnit unit, DataPtr data, bool playAudio, int firstOrLast,
                                  float spawnDelay, float hideDelay, std::optional<glm::vec3> hidePosition,
                                  std::shared_ptr<int> unitsMoving);
  platform::Routine BarPulseAnimation(Consumable* consumable, DataPtr data, int units);
  // `self` is filled in by the starter once the routine's first step has returned.
  platform::Routine BarIncreaseAnimation(Consumable* consumable, float delay, float duration,
                                         std::shared_ptr<platform::RoutineHandle> self);

  std::vector<ScreenRectUnit> GatherUnits(Consumable& consumable, int units,
                                          std::vector<ScreenRectUnit> alreadyHeldVisualUnits);
  void PlaceUnits(const ConsumableIncreaseAnimationData& data, const std::vector<ScreenRectUnit>& units);
  std::vector<platform::RoutineHandle> StartUnitAnimations(const DataPtr& data,
                                                           const std::vector<ScreenRectUnit>& units, int count,
                                                           std::optional<glm::vec3> destination,
                                                           const std::shared_ptr<int>& unitsMoving);
  void ForgetRunUnitAnimations(const std::vector<platform::RoutineHandle>& routines);
  void ReleaseRunUnits(Consumable& consumable, const std::vector<ScreenRectUnit>& units);
  void PlaySound(const TeskUtilities::SFXAudioClip& clip) const;

  bool unitJustHitBar = false;
  float cachedShowingUnitRadius = -1.0f;
  float cachedShowingUnitRadiusPercentage = -1.0f;
  float cachedShowingUnitRadiusDimension = -1.0f;
};

}  // namespace TeskCasualGameKit
