/*
 * Binds the currency settings to the field names and numeric ranges used for their data.
 */
#include "casualkit/TeskCurrencySettings.h"

namespace TeskCasualGameKit {

void TeskCurrencySettings::Currency::Describe(platform::RecordBuilder<Currency>& r) {
  // A UnitValue of 0 is in range and makes a feed send UnitsMaxCount icons, while a UnitsMaxCount
  // of 0 still sends one.
  r.Field("Name", &Currency::Name)
      .Field("StartingValue", &Currency::StartingValue)
      .Field("Icon", &Currency::Icon)
      .Field("UnitValue", &Currency::UnitValue, {0, 1e9})
      .Field("UnitsMaxCount", &Currency::UnitsMaxCount, {0, 1000})
      .Field("UnitTravelDuration", &Currency::UnitTravelDuration, {0, 60})
      .Field("DurationBetweenUnits", &Currency::DurationBetweenUnits, {0, 60});
}

void TeskCurrencySettings::Describe(platform::RecordBuilder<TeskCurrencySettings>& r) {
  r.Field("Currencies", &TeskCurrencySettings::Currencies);
}

}  // namespace TeskCasualGameKit
