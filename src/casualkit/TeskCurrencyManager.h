#pragma once
// The kit's whole-number currencies, addressed by their place in the settings: amounts kept in the store, a bar
// per currency, a popup when the player cannot pay, and animations that count the bar or feed it with gliding icons.
// Stores change first; the bars follow.
#include <climits>
#include <string>
#include <vector>

#include "casualkit/PointToPointMotion.h"
#include "casualkit/TeskCurrencyBar.h"
#include "casualkit/TeskCurrencySettings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/UIElementGroup.h"

namespace TeskCasualGameKit {

class TeskCurrencyManager : public platform::Component {
  PLATFORM_TYPE(TeskCurrencyManager)
 public:
  using Currency = TeskCurrencySettings::Currency;

  // The scene objects of one currency, at the currency's index.
  struct CurrencyReferences {
    static void Describe(platform::RecordBuilder<CurrencyReferences>& r);

    platform::Ref<TeskCurrencyBar> Bar;
    platform::Ref<platform::UIElementGroup> OutOfCurrencyUIEGOverride;
    // The feed uses the first entries, in order.
    std::vector<platform::Ref<PointToPointMotion>> AnimationIconsPool;
  };

  enum class CurrencyAnimation { None = 0, NumberIncrease = 1, FeedCurrencyUnits = 2, Custom = 1000 };

  static void Describe(platform::TypeBuilder<TeskCurrencyManager>& t);

  // The most recently created manager; null once it is gone.
  static inline TeskCurrencyManager* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Every operation logs an index outside the settings or the references and changes nothing; a value asked of
  // such an index is -1.
  int GetCurrencyValue(int currencyIndex);
  void SetCurrencyValue(int currencyIndex, int value, bool hidden = false);
  void AddCurrencyValue(int currencyIndex, int value, bool hidden = false);
  // Stores at once; the bar follows through the animation.
  void AddCurrencyValue(int currencyIndex, int value, CurrencyAnimation animation, float startAfter = 0.0f,
                        const platform::Transform* currencySpawnPoint = nullptr);
  bool ConsumeCurrency(int currencyIndex, int value, bool showOutOfCurrencyPopup = true);
  bool ConsumeCurrency(int currencyIndex, int value, CurrencyAnimation animation, bool showOutOfCurrencyPopup = true,
                       float startAfter = 0.0f, const platform::Transform* currencySpawnPoint = nullptr);
  bool CanPayCoins(int currencyIndex, int value, bool showOutOfCurrencyPopup = false);
  void UpdateCurrencyVisuals(int currencyIndex);
  void ShowOutOfCurrencyPopup(int currencyIndex);

  // The icons one feed of `value` sends: one per UnitValue begun, 1 to UnitsMaxCount (UnitsMaxCount for a unit
  // value of 0).
  static int FeedUnits(const Currency& currency, int value);
  static std::string StoreKey(int currencyIndex);

  TeskCurrencySettings curencySettings;
  std::vector<CurrencyReferences> currencyReferences;

 private:
  platform::Routine PlayingCurrencyAnimation(int currencyIndex, int value, CurrencyAnimation animation,
                                             float startAfter, platform::Ref<const platform::Transform> spawnPoint);
  void Feed(int currencyIndex, int value, const platform::Transform* spawnPoint);
  bool IsValid(int currencyIndex, const char* operation) const;
  int Stored(int currencyIndex) const;
  void Store(int currencyIndex, int value, bool hidden);
  void Animate(int currencyIndex, int value, CurrencyAnimation animation, float startAfter,
               const platform::Transform* spawnPoint);
};

}  // namespace TeskCasualGameKit
