#pragma once
// The kits scene's currency buttons: a gain fed to the bar as icons gliding from its button, a gain counted on
// the bar, and a payment that counts down (or shows the popup when the amount is too small).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"

class CurrencyFeedDemo : public platform::Component {
  PLATFORM_TYPE(CurrencyFeedDemo)
 public:
  static void Describe(platform::TypeBuilder<CurrencyFeedDemo>& t);

  void Feed();
  void Count();
  void Spend();

  int currencyIndex = 0;
  int feedAmount = 35;
  int countAmount = 100;
  int spendAmount = 60;
  // Where the fed icons start.
  platform::Ref<platform::Transform> feedFrom;
};
