/*
 * Ties each field of a consumable's description to its name in the data, with ranges for the
 * numeric ones.
 */
#include "casualkit/ConsumableData.h"

#include "casualkit/Consumable.h"

namespace TeskCasualGameKit {

void ConsumableData::Describe(platform::RecordBuilder<ConsumableData>& r) {
  // The starting value and the cap take their upper limit from kMaxUnits, so a change to the
  // count's ceiling carries over to both.
  r.Field("ID", &ConsumableData::ID)
      .Field("DisplayName", &ConsumableData::DisplayName)
      .Field("Icon", &ConsumableData::Icon)
      .Field("StartingValue", &ConsumableData::StartingValue, {0, Consumable::kMaxUnits})
      .Field("IsRechargeable", &ConsumableData::IsRechargeable)
      .Field("ChargingDuration", &ConsumableData::ChargingDuration, {0, 1e7})
      .Field("ChargeAmount", &ConsumableData::ChargeAmount, {0, 1e9})
      .Field("IsCapped", &ConsumableData::IsCapped)
      .Field("MaximumAmount", &ConsumableData::MaximumAmount, {0, Consumable::kMaxUnits});
}

}  // namespace TeskCasualGameKit
