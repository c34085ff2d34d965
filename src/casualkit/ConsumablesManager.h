#pragma once
// The one keeper of consumable counts: adds and deducts units and keeps each consumable's bar in step.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "casualkit/Consumable.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace TeskCasualGameKit {

class ConsumablesManager : public platform::Component {
  PLATFORM_TYPE(ConsumablesManager)
 public:
  using Consumable = TeskCasualGameKit::Consumable;
  using AnimationDataPtr = ConsumableIncreaseAnimation::DataPtr;

  static void Describe(platform::TypeBuilder<ConsumablesManager>& t);

  // The first manager created; a later one stays inert.
  static inline ConsumablesManager* Instance = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void AddUnits(const std::string& consumableID, float units, AnimationDataPtr animation = nullptr,
                bool disableAnimation = false, bool hidden = false);
  bool DeductUnits(const std::string& consumableID, float units, bool displayOutOfUnitsUIEG, bool hidden = false);
  void SetConsumableUnits(const std::string& consumableID, float units, bool hidden);
  // Every running animation ends at once and each bar shows its consumable's amount (the screen is leaving).
  void FinishAnimations();
  // -1 for an unknown id.
  float GetConsumableUnits(const std::string& consumableID);

  // Null (logged) for an unknown id.
  Consumable* FindConsumable(const std::string& consumableID);

  std::vector<Consumable> consumables;
  platform::Ref<platform::UIElementGroup> defaultOutOfUnitsUIEG;

 private:
  void InitializeAnimators();
  static void ShowAmount(const Consumable& consumable, float amount);

  // Points into `consumables`, which is not resized once the manager has woken.
  std::unordered_map<std::string, Consumable*> consumablesDict;
};

}  // namespace TeskCasualGameKit
