/*
 * Paints one shop card from the values handed to Show. Nothing here refreshes by itself, so a
 * changed state or price appears at the next Show. The state is also kept for CurrentState, and no
 * click is handled here.
 */
#include "flow/SkinShopCard.h"

PLATFORM_REGISTER(SkinShopCard)

void SkinShopCard::Describe(platform::TypeBuilder<SkinShopCard>& t) {
  t.Field("button", &SkinShopCard::button)
      .Field("frame", &SkinShopCard::frame)
      .Field("swatch", &SkinShopCard::swatch)
      .Field("nameTXT", &SkinShopCard::nameTXT)
      .Field("statusTXT", &SkinShopCard::statusTXT)
      .Field("coinIcon", &SkinShopCard::coinIcon)
      .Field("normalColor", &SkinShopCard::normalColor)
      .Field("wornColor", &SkinShopCard::wornColor)
      .Field("priceColor", &SkinShopCard::priceColor)
      .Field("ownedColor", &SkinShopCard::ownedColor)
      .Field("wornText", &SkinShopCard::wornText)
      .Field("ownedText", &SkinShopCard::ownedText);
}

void SkinShopCard::Show(const std::string& title, State state, int price, const platform::Color& accent) {
  curState = state;
  if (nameTXT) nameTXT->SetText(title);
  if (swatch) swatch->color = accent;
  if (frame) frame->color = state == State::Worn ? wornColor : normalColor;
  if (coinIcon) coinIcon->SetActive(state == State::ForSale);
  if (!statusTXT) return;
  // A skin for sale at 250 reads "250" in priceColor. The other two states ignore the price, and a
  // worn one differs from an owned one by its word and frame.
  statusTXT->SetText(state == State::ForSale ? std::to_string(price) : state == State::Worn ? wornText : ownedText);
  statusTXT->color = state == State::ForSale ? priceColor : ownedColor;
}
