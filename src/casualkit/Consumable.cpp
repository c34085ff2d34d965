/*
 * Keeps a consumable's count as one float in the persistent store, with reads and writes both
 * passing through InRange so that callers get a whole number within the limits.
 */
#include "casualkit/Consumable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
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

namespace {
std::string CountText(float units) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(units));
  return text;
}
}  // namespace

// NaN fails the comparison and becomes 0, as negatives do; 12.7 becomes 12.
float Consumable::InRange(float units) { return units > 0.0f ? std::floor(std::min(units, kMaxUnits)) : 0.0f; }

// A starting value out of range is the data's fault and stores nothing.
float Consumable::Units() const {
  const std::string key = StoreKey();
  const float stored = platform::Store::GetFloat(key, Data.StartingValue);
  const float units = InRange(stored);
  // The key check keeps a bad starting value from being written as if it were a saved count. A
  // stored NaN differs from itself, so it is mended too.
  if (units != stored && platform::Store::HasKey(key)) {
    platform::Log::Warning("Stored " + key + " " + CountText(stored) + " is no whole number from 0 to " +
                           CountText(kMaxUnits) + "; it is now " + CountText(units));
    SetUnits(units);
  }
  return units;
}

float Consumable::SetUnits(float units) const {
  const float held = InRange(units);
  platform::Store::SetFloat(StoreKey(), held);
  return held;
}

// Renaming an ID leaves the old count behind under its former key, and consumables with equal IDs
// share one count.
std::string Consumable::StoreKey() const { return "CONSUMABLE_" + Data.ID + "_UNITS"; }

}  // namespace TeskCasualGameKit
