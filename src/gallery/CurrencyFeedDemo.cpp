/*
 * Turns three button calls into requests to the scene's TeskCurrencyManager, using the amounts set
 * in data. No balance is kept here. The three share one currency index and one lookup, and each
 * does nothing when the manager is absent.
 */
#include "gallery/CurrencyFeedDemo.h"

#include "casualkit/TeskCurrencyManager.h"
#include "platform/core/Log.h"

PLATFORM_REGISTER(CurrencyFeedDemo)

namespace {
using TeskCasualGameKit::TeskCurrencyManager;
using Animation = TeskCurrencyManager::CurrencyAnimation;

// Looked up at each press rather than stored, so no pointer to a manager is held between presses.
// Callers must test the result for null.
TeskCurrencyManager* Manager() {
  if (!TeskCurrencyManager::Instance) platform::Log::ErrorOnce("CurrencyFeedDemo: the scene has no TeskCurrencyManager");
  return TeskCurrencyManager::Instance;
}
}  // namespace

void CurrencyFeedDemo::Describe(platform::TypeBuilder<CurrencyFeedDemo>& t) {
  t.Field("currencyIndex", &CurrencyFeedDemo::currencyIndex)
      .Field("feedAmount", &CurrencyFeedDemo::feedAmount, {0, 1e6})
      .Field("countAmount", &CurrencyFeedDemo::countAmount, {0, 1e6})
      .Field("spendAmount", &CurrencyFeedDemo::spendAmount, {0, 1e6})
      .Field("feedFrom", &CurrencyFeedDemo::feedFrom)
      .Method("Feed", &CurrencyFeedDemo::Feed)
      .Method("Count", &CurrencyFeedDemo::Count)
      .Method("Spend", &CurrencyFeedDemo::Spend);
}

void CurrencyFeedDemo::Feed() {
  if (TeskCurrencyManager* manager = Manager()) {
    manager->AddCurrencyValue(currencyIndex, feedAmount, Animation::FeedCurrencyUnits, 0.0f, feedFrom.Get());
  }
}

void CurrencyFeedDemo::Count() {
  if (TeskCurrencyManager* manager = Manager()) {
    manager->AddCurrencyValue(currencyIndex, countAmount, Animation::NumberIncrease);
  }
}

void CurrencyFeedDemo::Spend() {
  if (TeskCurrencyManager* manager = Manager()) {
    // The balance is not checked first: whether it covers the amount is left to the manager.
    manager->ConsumeCurrency(currencyIndex, spendAmount, Animation::NumberIncrease);
  }
}
