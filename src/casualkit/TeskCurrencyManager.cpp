/*
 * Keeps each currency's amount in the store and lets the bars on screen catch up, at once or
 * through an animation. The public operations that touch an amount check the index first and then
 * work through Stored and Store, which rely on that check. Plain changes refresh the bar
 * immediately, while animated ones store silently and start a coroutine that waits and then counts
 * the bar or sends icons to it. The amount is final before the animation begins, so the animation
 * reads its target from the store.
 */
#include "casualkit/TeskCurrencyManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/data/Store.h"
#include "utilities/Yielders.h"

namespace TeskCasualGameKit {

PLATFORM_REGISTER(TeskCurrencyManager)

namespace {
// Amounts saturate instead of wrapping round.
int SaturatedSum(int a, int b) {
  // The sum is taken in 64 bits, where two ints cannot overflow, and then cut back: INT_MAX plus 1
  // stays INT_MAX.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}
}  // namespace

void TeskCurrencyManager::CurrencyReferences::Describe(platform::RecordBuilder<CurrencyReferences>& r) {
  r.Field("Bar", &CurrencyReferences::Bar)
      .Field("OutOfCurrencyUIEGOverride", &CurrencyReferences::OutOfCurrencyUIEGOverride)
      .Field("AnimationIconsPool", &CurrencyReferences::AnimationIconsPool);
}

void TeskCurrencyManager::Describe(platform::TypeBuilder<TeskCurrencyManager>& t) {
  t.Field("curencySettings", &TeskCurrencyManager::curencySettings)
      .Field("currencyReferences", &TeskCurrencyManager::currencyReferences);
}

void TeskCurrencyManager::Awake() {
  Instance = this;
  // A currency in the settings that has no references is logged and passed over, so the others
  // still get their amounts.
  for (int i = 0; i < static_cast<int>(curencySettings.Currencies.size()); ++i) UpdateCurrencyVisuals(i);
}

void TeskCurrencyManager::OnDestroy() {
  // A manager that a newer one has replaced must not clear the newer one's pointer.
  if (Instance == this) Instance = nullptr;
}

// The key holds only the position, so reordering the settings or inserting a currency before
// others attaches stored amounts to different currencies.
std::string TeskCurrencyManager::StoreKey(int currencyIndex) { return "CURRENCY_" + std::to_string(currencyIndex); }

bool TeskCurrencyManager::IsValid(int currencyIndex, const char* operation) const {
  const int currencies = static_cast<int>(curencySettings.Currencies.size());
  const int references = static_cast<int>(currencyReferences.size());
  // One index addresses both lists, so it has to fit the shorter one.
  if (currencyIndex >= 0 && currencyIndex < currencies && currencyIndex < references) return true;
  platform::Log::Error(std::string("TeskCurrencyManager.") + operation + ": no currency " +
                       std::to_string(currencyIndex) + " (" + std::to_string(currencies) + " in the settings, " +
                       std::to_string(references) + " with references)");
  return false;
}

int TeskCurrencyManager::Stored(int currencyIndex) const {
  // The settings are indexed without a check here, so callers must have passed IsValid.
  return platform::Store::GetInt(StoreKey(currencyIndex),
                                 curencySettings.Currencies[static_cast<size_t>(currencyIndex)].StartingValue);
}

void TeskCurrencyManager::Store(int currencyIndex, int value, bool hidden) {
  // The write comes first because UpdateCurrencyVisuals reads the amount back from the store.
  platform::Store::SetInt(StoreKey(currencyIndex), value);
  if (!hidden) UpdateCurrencyVisuals(currencyIndex);
}

int TeskCurrencyManager::GetCurrencyValue(int currencyIndex) {
  return IsValid(currencyIndex, "GetCurrencyValue") ? Stored(currencyIndex) : -1;
}

void TeskCurrencyManager::SetCurrencyValue(int currencyIndex, int value, bool hidden) {
  if (IsValid(currencyIndex, "SetCurrencyValue")) Store(currencyIndex, value, hidden);
}

void TeskCurrencyManager::AddCurrencyValue(int currencyIndex, int value, bool hidden) {
  if (IsValid(currencyIndex, "AddCurrencyValue")) Store(currencyIndex, SaturatedSum(Stored(currencyIndex), value), hidden);
}

void TeskCurrencyManager::AddCurrencyValue(int currencyIndex, int value, CurrencyAnimation animation,
                                           float startAfter, const platform::Transform* currencySpawnPoint) {
  if (!IsValid(currencyIndex, "AddCurrencyValue")) return;
  // Stored as hidden because an immediate refresh would jump the bar to the total and leave the
  // animation nothing to count.
  Store(currencyIndex, SaturatedSum(Stored(currencyIndex), value), true);
  Animate(currencyIndex, value, animation, startAfter, currencySpawnPoint);
}

bool TeskCurrencyManager::ConsumeCurrency(int currencyIndex, int value, bool showOutOfCurrencyPopup) {
  // This also rejects a bad index, so the lines after it can use the store directly.
  if (!CanPayCoins(currencyIndex, value, showOutOfCurrencyPopup)) return false;
  Store(currencyIndex, SaturatedSum(Stored(currencyIndex), -value), false);
  return true;
}

bool TeskCurrencyManager::ConsumeCurrency(int currencyIndex, int value, CurrencyAnimation animation,
                                          bool showOutOfCurrencyPopup, float startAfter,
                                          const platform::Transform* currencySpawnPoint) {
  if (!CanPayCoins(currencyIndex, value, showOutOfCurrencyPopup)) return false;
  Store(currencyIndex, SaturatedSum(Stored(currencyIndex), -value), true);
  Animate(currencyIndex, value, animation, startAfter, currencySpawnPoint);
  return true;
}

bool TeskCurrencyManager::CanPayCoins(int currencyIndex, int value, bool showOutOfCurrencyPopup) {
  if (!IsValid(currencyIndex, "CanPayCoins")) return false;
  // The exact amount is enough: with 50 stored, a price of 50 passes and 51 does not.
  if (Stored(currencyIndex) >= value) return true;
  if (showOutOfCurrencyPopup) ShowOutOfCurrencyPopup(currencyIndex);
  return false;
}

void TeskCurrencyManager::UpdateCurrencyVisuals(int currencyIndex) {
  if (!IsValid(currencyIndex, "UpdateCurrencyVisuals")) return;
  if (TeskCurrencyBar* bar = currencyReferences[static_cast<size_t>(currencyIndex)].Bar.Get()) {
    // Called with its defaults, SetNumber does not animate, so a count still running on this bar
    // ends here.
    bar->SetNumber(Stored(currencyIndex));
  }
}

void TeskCurrencyManager::ShowOutOfCurrencyPopup(int currencyIndex) {
  if (!IsValid(currencyIndex, "ShowOutOfCurrencyPopup")) return;
  if (platform::UIElementGroup* popup =
          currencyReferences[static_cast<size_t>(currencyIndex)].OutOfCurrencyUIEGOverride.Get()) {
    popup->Show(true);
  }
}

int TeskCurrencyManager::FeedUnits(const Currency& currency, int value) {
  const int most = std::max(1, currency.UnitsMaxCount);
  // With a UnitValue of 10 and a UnitsMaxCount of 10, a value of 25 gives 3 icons, 500 gives 50
  // cut to 10, and 0 is raised to 1. The clamp works on the double, so a huge quotient is cut
  // before it becomes an int.
  const double units = currency.UnitValue > 0.0f ? std::ceil(static_cast<double>(value) / currency.UnitValue)
                                                 : static_cast<double>(most);
  return static_cast<int>(std::clamp(units, 1.0, static_cast<double>(most)));
}

void TeskCurrencyManager::Animate(int currencyIndex, int value, CurrencyAnimation animation, float startAfter,
                                  const platform::Transform* spawnPoint) {
  StartCoroutine(PlayingCurrencyAnimation(currencyIndex, value, animation, startAfter, spawnPoint));
}

platform::Routine TeskCurrencyManager::PlayingCurrencyAnimation(int currencyIndex, int value,
                                                                CurrencyAnimation animation, float startAfter,
                                                                platform::Ref<const platform::Transform> spawnPoint) {
  // The spawn point is kept as a Ref over this wait and resolved only when the feed starts.
  co_await TeskUtilities::Yielders::GetWaitForSeconds(startAfter);
  TeskCurrencyBar* bar = currencyReferences[static_cast<size_t>(currencyIndex)].Bar.Get();
  switch (animation) {
    case CurrencyAnimation::FeedCurrencyUnits:
      Feed(currencyIndex, value, spawnPoint.Get());
      break;
    case CurrencyAnimation::NumberIncrease:
      // No further delay, since startAfter has already passed. The amount is read now, so changes
      // made during the wait are part of the target.
      if (bar) bar->SetNumber(Stored(currencyIndex), true, 0.0f, 1.0f);
      break;
    // The amount is already stored, but the bar keeps its number until a later refresh or count.
    case CurrencyAnimation::None:
    case CurrencyAnimation::Custom:
      break;
  }
}

void TeskCurrencyManager::Feed(int currencyIndex, int value, const platform::Transform* spawnPoint) {
  const Currency& currency = curencySettings.Currencies[static_cast<size_t>(currencyIndex)];
  const CurrencyReferences& references = currencyReferences[static_cast<size_t>(currencyIndex)];
  const int icons = FeedUnits(currency, value);
  const float step = currency.DurationBetweenUnits;
  const float travel = currency.UnitTravelDuration;
  TeskCurrencyBar* bar = references.Bar.Get();
  if (!bar) return;
  // With 3 icons, a travel of 0.5 and a step of 0.2, the count starts after 0.7 seconds and lasts
  // 1.1. The last icon sets off at 0.4 and its travel time ends at 0.9, so the number is still
  // counting then.
  bar->SetNumber(Stored(currencyIndex), true, travel + step, travel + step * static_cast<float>(icons));
  platform::RectTransform* target = bar->GetIcon();
  const int pooled = static_cast<int>(references.AnimationIconsPool.size());
  // Too few pooled icons only thin out the feed; the count above keeps the timing of the full
  // number.
  if (pooled < icons) {
    platform::Log::WarningOnce("TeskCurrencyManager: currency " + std::to_string(currencyIndex) + " has " +
                               std::to_string(pooled) + " feed icons for a feed of " + std::to_string(icons));
  }
  // Checked after the count has started, so a bar without an icon still counts.
  if (!target) return;
  const glm::vec2 end(target->PivotWorldPosition());
  for (int i = 0; i < std::min(icons, pooled); ++i) {
    // An empty entry is skipped and its time slot stays vacant, because the delay comes from the
    // index.
    if (PointToPointMotion* icon = references.AnimationIconsPool[static_cast<size_t>(i)].Get()) {
      icon->GoTo(spawnPoint, end, step * static_cast<float>(i), travel);
    }
  }
}

}  // namespace TeskCasualGameKit
