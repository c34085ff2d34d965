#include "casualkit/ConsumableData.h"

namespace TeskCasualGameKit {

void ConsumableData::Describe(platform::RecordBuilder<ConsumableData>& r) {
  r.Field("ID", &ConsumableData::ID)
      .Field("DisplayName", &ConsumableData::DisplayName)
      .Field("Icon", &ConsumableData::Icon)
      .Field("StartingValue", &ConsumableData::StartingValue)
      .Field("IsRechargeable", &ConsumableData::IsRechargeable)
      .Field("ChargingDuration", &ConsumableData::ChargingDuration)
      .Field("ChargeAmount", &ConsumableData::ChargeAmount)
      .Field("IsCapped", &ConsumableData::IsCapped)
      .Field("MaximumAmount", &ConsumableData::MaximumAmount);
}

}  // namespace TeskCasualGameKit
