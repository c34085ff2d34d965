#pragma once
// The screen bar of one kit currency: its amount as a number that counts to a new value with a colour and scale
// flash, and the icon the feed animation's icons glide to.
#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace TeskCasualGameKit {

class TeskCurrencyBar : public platform::Component {
  PLATFORM_TYPE(TeskCurrencyBar)
 public:
  static void Describe(platform::TypeBuilder<TeskCurrencyBar>& t);

  void Awake() override;

  // At once (which also ends a running count) or counted from what the text shows, after startAfter seconds.
  void SetNumber(int newNumber, bool animate = false, float startAfter = 0.0f, float duration = 1.0f);
  platform::RectTransform* GetIcon() const { return icon.Get(); }

  platform::Ref<platform::Text> numberTXT;
  platform::Ref<platform::RectTransform> icon;
  /// Scale of the number at the peak of a count.
  float animatingTextScale = 1.2f;
  platform::Color animatingIncreaseTextColor{0.0f, 1.0f, 0.0f, 1.0f};
  platform::Color animatingDecreaseTextColor{1.0f, 0.0f, 0.0f, 1.0f};
  platform::RoutineHandle animatingNumberEnum;
  int curNumber = 0;
  platform::Color normalTextColor;
  glm::vec3 animatingTextScaleVec{1.2f};

 private:
  // `previousNumber` is where the count starts when the text holds no whole number.
  platform::Routine AnimatingNumber(int newNumber, bool isIncreasing, float startAfter, float duration,
                                    int previousNumber);
  // A stopped count leaves the number at its normal colour and size.
  void StopCount();
  void ShowNumber(int number);
  void ShowFlash(glm::vec3 scale, const platform::Color& colour);
};

}  // namespace TeskCasualGameKit
