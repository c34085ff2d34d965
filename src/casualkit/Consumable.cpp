/*
 * Describes a consumable's configured fields and keeps its count in the persistent store, with
 * StartingValue as the fallback it reads with.
 */
#include "casualkit/Consumable.h"

#include "platform/data/Store.h"

namespace TeskCasualGameKit {

void Consumable::Describe(platform::RecordBuilder<Consumable>& r) {
  r.Field("Data", &Consumable::Data)
      .Field("Bar", &Consumable::Bar)
      .Field("DefaultIncreaseAnimationData", &Consumable::DefaultIncreaseAnimationData)
      .Field("AnimationUnitsPool", &Consumable::AnimationUnitsPool)
      .Field("ReusePreviousUnits", &Consumable::ReusePreviousUnits)
      .Field("OutOfUnitsUIEGOverride", &Consumable::OutOfUnitsUIEGOverride);
}

float Consumable::Units() const { return platform::Store::GetFloat(StoreKey(), Data.StartingValue); }

void Consumable::SetUnits(float units) const { platform::Store::SetFloat(StoreKey(), units); }

// The ID "gem" gives "CONSUMABLE_gem_UNITS". Consumables with equal IDs share one count, and a
// renamed ID no longer finds its old one.
std::string Consumable::StoreKey() const { return "CONSUMABLE_" + Data.ID + "_UNITS"; }

}  // namespace TeskCasualGameKit
