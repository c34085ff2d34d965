#pragma once
// The on-screen bar of one consumable: its count as text and the icon the flying units head for.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace TeskCasualGameKit {

class ConsumableBar : public platform::Component {
  PLATFORM_TYPE(ConsumableBar)
 public:
  static void Describe(platform::TypeBuilder<ConsumableBar>& t);

  float Amount() const { return curAmount; }
  void SetAmount(float amount);

  platform::Ref<platform::Text> amountTXT;
  platform::Ref<platform::RectTransform> iconRT;
  float curAmount = 0.0f;
};

}  // namespace TeskCasualGameKit
