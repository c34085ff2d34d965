#pragma once
// One configured consumable of the consumables manager; its count lives in the persistent store only.
#include <memory>
#include <string>

#include "casualkit/ConsumableAnimator.h"
#include "casualkit/ConsumableBar.h"
#include "casualkit/ConsumableData.h"
#include "casualkit/ConsumableIncreaseAnimationData.h"
#include "casualkit/ScreenRectPool.h"
#include "platform/core/Ref.h"
#include "platform/data/Serializer.h"
#include "platform/ui/UIElementGroup.h"

namespace TeskCasualGameKit {

struct Consumable {
  static void Describe(platform::RecordBuilder<Consumable>& r);

  // The most a count holds: the bar shows whole numbers of up to seven digits in full (its general format turns to
  // an exponent beyond), and a float holds every whole number to 2^24 exactly, so whole payouts and prices keep a
  // count whole and every purchase costs its full price.
  static constexpr float kMaxUnits = 9'999'999.0f;

  // A count as it can be held: a whole number from 0 to kMaxUnits, the fraction dropped.
  static float InRange(float units);

  // Read from and written to the store on every use, never cached. A stored count out of range is mended (one
  // warning); a count set is kept in range, and SetUnits returns what it stored.
  float Units() const;
  float SetUnits(float units) const;
  std::string StoreKey() const;

  ConsumableData Data;
  platform::Ref<ConsumableBar> Bar;
  std::shared_ptr<ConsumableIncreaseAnimationData> DefaultIncreaseAnimationData =
      std::make_shared<ConsumableIncreaseAnimationData>();
  ScreenRectPool AnimationUnitsPool;
  bool ReusePreviousUnits = false;
  platform::Ref<platform::UIElementGroup> OutOfUnitsUIEGOverride;
  ConsumableAnimator Animator;
};

}  // namespace TeskCasualGameKit
