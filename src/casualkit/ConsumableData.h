#pragma once
// The description of one kind of consumable, as data gives it; only the id, starting value and cap are acted on.
#include <string>

#include "platform/data/Serializer.h"

namespace TeskCasualGameKit {

struct ConsumableData {
  static void Describe(platform::RecordBuilder<ConsumableData>& r);

  std::string ID;
  std::string DisplayName;
  std::string Icon;  // the icon's image asset name
  float StartingValue = 0.0f;
  bool IsRechargeable = false;
  float ChargingDuration = 0.0f;  // minutes
  float ChargeAmount = 0.0f;
  bool IsCapped = false;
  float MaximumAmount = 0.0f;
};

}  // namespace TeskCasualGameKit
