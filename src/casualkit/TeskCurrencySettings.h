#pragma once
// The kit's whole-number currencies, usually kept in a data file of their own (assets/currencies/) and included
// where a currency manager needs them. A currency's place in the list is its identity.
#include <string>
#include <vector>

#include "platform/data/Serializer.h"

namespace TeskCasualGameKit {

struct TeskCurrencySettings {
  struct Currency {
    static void Describe(platform::RecordBuilder<Currency>& r);

    std::string Name;      // shown to players
    int StartingValue = 0; // before anything was ever stored
    std::string Icon;      // sprite name
    /// Currency value of one flying icon of the feed animation.
    float UnitValue = 10.0f;
    /// Most icons in one feed.
    int UnitsMaxCount = 10;
    /// Seconds one icon glides.
    float UnitTravelDuration = 0.5f;
    /// Seconds between the starts of two icons.
    float DurationBetweenUnits = 0.2f;
  };

  static void Describe(platform::RecordBuilder<TeskCurrencySettings>& r);

  std::vector<Currency> Currencies;
};

}  // namespace TeskCasualGameKit
