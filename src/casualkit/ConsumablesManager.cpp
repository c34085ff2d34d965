/*
 * Runs the consumables of a scene through a single live instance: it looks them up by ID, adds,
 * deducts or sets their counts, and keeps their bars in step. Each change goes to the store first
 * and only then to the bar, directly or through the gain animation, so the stored count never
 * waits for a visual. Awake must have run before any lookup, because it fills the dictionary the
 * other methods search.
 */
#include "casualkit/ConsumablesManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "utilities/SFXPlayer.h"

namespace TeskCasualGameKit {

PLATFORM_REGISTER(ConsumablesManager)

void ConsumablesManager::Describe(platform::TypeBuilder<ConsumablesManager>& t) {
  t.Field("consumables", &ConsumablesManager::consumables)
      .Field("defaultOutOfUnitsUIEG", &ConsumablesManager::defaultOutOfUnitsUIEG);
}

void ConsumablesManager::Awake() {
  // A second manager stops here while the first lives; its dictionary stays empty, so its own
  // lookups by ID fail.
  if (Instance && !Instance->IsDestroyed()) return;
  Instance = this;
  for (Consumable& consumable : consumables) {
    // The dictionary points into consumables, whose elements must therefore stay where they are
    // from now on. If two share an ID, the first one keeps it.
    consumablesDict.emplace(consumable.Data.ID, &consumable);
    consumable.AnimationUnitsPool.Initialize();
    consumable.Animator.Initialize(this, TeskUtilities::SFXPlayer::Instance);
    ShowAmount(consumable, consumable.Units());
  }
}

void ConsumablesManager::Start() {
  if (Instance != this) return;
  // SFXPlayer::Instance may have been set since Awake, so the animators are handed it again.
  InitializeAnimators();
}

void ConsumablesManager::OnDestroy() {
  // A surplus manager being destroyed must not clear the live one.
  if (Instance == this) Instance = nullptr;
}

void ConsumablesManager::InitializeAnimators() {
  for (Consumable& consumable : consumables) consumable.Animator.Initialize(this, TeskUtilities::SFXPlayer::Instance);
}

ConsumablesManager::Consumable* ConsumablesManager::FindConsumable(const std::string& consumableID) {
  const auto found = consumablesDict.find(consumableID);
  if (found != consumablesDict.end()) return found->second;
  platform::Log::Error("There's no consumable with the given id (" + consumableID + ")");
  return nullptr;
}

void ConsumablesManager::AddUnits(const std::string& consumableID, float units, AnimationDataPtr animation,
                                  bool disableAnimation, bool hidden) {
  Consumable* consumable = FindConsumable(consumableID);
  if (!consumable) return;
  float total = consumable->Units() + units;
  const float most = consumable->Data.IsCapped ? std::min(consumable->Data.MaximumAmount, Consumable::kMaxUnits)
                                               : Consumable::kMaxUnits;
  // Trims the gain as well as the total, so the animation gets only what fitted: with 95 held, a
  // cap of 100 and 20 added, total is 115, units drops by 15 to 5, and 100 is stored.
  if (total > most) {
    units -= total - most;
    total = most;
  }
  total = consumable->SetUnits(total);
  if (hidden) return;
  if (disableAnimation) {
    ShowAmount(*consumable, total);
    return;
  }
  if (!animation) animation = consumable->DefaultIncreaseAnimationData;
  consumable->Animator.PlayIncrease(std::move(animation), *consumable, units, consumable->ReusePreviousUnits);
}

bool ConsumablesManager::DeductUnits(const std::string& consumableID, float units, bool displayOutOfUnitsUIEG,
                                     bool hidden) {
  Consumable* consumable = FindConsumable(consumableID);
  if (!consumable) return false;
  const float total = consumable->Units() - units;
  // Spending the exact balance succeeds and leaves 0. A price too high changes nothing in the
  // store, and the popup may then appear even when hidden is set.
  if (total >= 0.0f) {
    const float held = consumable->SetUnits(total);
    if (!hidden) ShowAmount(*consumable, held);
    return true;
  }
  if (displayOutOfUnitsUIEG) {
    platform::UIElementGroup* popup = consumable->OutOfUnitsUIEGOverride ? consumable->OutOfUnitsUIEGOverride.Get()
                                                                         : defaultOutOfUnitsUIEG.Get();
    if (popup) popup->Show(true);
  }
  return false;
}

void ConsumablesManager::SetConsumableUnits(const std::string& consumableID, float units, bool hidden) {
  Consumable* consumable = FindConsumable(consumableID);
  if (!consumable) return;
  const float held = consumable->SetUnits(units);
  if (!hidden) ShowAmount(*consumable, held);
}

void ConsumablesManager::FinishAnimations() {
  for (Consumable& consumable : consumables) {
    // Runs end before the bar is written, so none can overwrite the final amount, which already
    // includes their gains.
    consumable.Animator.FinishNow(consumable);
    ShowAmount(consumable, consumable.Units());
  }
}

float ConsumablesManager::GetConsumableUnits(const std::string& consumableID) {
  const Consumable* consumable = FindConsumable(consumableID);
  // No real count can be -1, since InRange never goes below 0, so it marks an unknown ID.
  return consumable ? consumable->Units() : -1.0f;
}

void ConsumablesManager::ShowAmount(const Consumable& consumable, float amount) {
  if (consumable.Bar) consumable.Bar->SetAmount(amount);
}

}  // namespace TeskCasualGameKit
