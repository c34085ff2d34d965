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

  // Read from and written to the store on every use, never cached.
  float Units() const;
  void SetUnits(float units) const;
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
