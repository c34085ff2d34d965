#pragma once
// One skin on the shop's shelf: its name, an accent in the skin's colours, and whether it is worn, owned or for
// sale at a price in coins. The whole card is the button that buys or wears it.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SkinShopCard : public platform::Component {
  PLATFORM_TYPE(SkinShopCard)
 public:
  enum class State { ForSale, Owned, Worn };

  static void Describe(platform::TypeBuilder<SkinShopCard>& t);

  void Show(const std::string& title, State state, int price, const platform::Color& accent);
  State CurrentState() const { return curState; }

  // Set by the scene's data.
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Image> frame;
  platform::Ref<platform::Image> swatch;
  platform::Ref<platform::Text> nameTXT;
  platform::Ref<platform::Text> statusTXT;
  // Beside the price; hidden once the skin is owned.
  platform::Ref<platform::Object> coinIcon;
  platform::Color normalColor{0.16f, 0.19f, 0.28f, 1.0f};
  platform::Color wornColor{0.18f, 0.55f, 0.3f, 1.0f};
  platform::Color priceColor{1.0f, 0.84f, 0.37f, 1.0f};
  platform::Color ownedColor{1.0f, 1.0f, 1.0f, 1.0f};
  std::string wornText = "WORN";
  std::string ownedText = "OWNED";

 private:
  State curState = State::ForSale;
};
