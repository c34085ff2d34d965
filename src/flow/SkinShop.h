#pragma once
// The skin shop: lists the character skins with their prices in coins, sells them through the consumables
// manager and puts on the one chosen at once. Its panel stands over the level, which waits while it is open.
//
// Stored: the worn skin under PlayerSkin::kSelectedSkinKey, the bought ones as names separated by commas under
// kOwnedSkinsKey. The default skin and free skins are owned from the start. When the shop starts, names that are
// no skin of the shop leave the list, and a worn skin not owned gives way to the default.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "flow/SkinShopCard.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Serializer.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementGroup.h"

class SkinShop : public platform::Component {
  PLATFORM_TYPE(SkinShop)
 public:
  // One skin for sale.
  struct Item {
    static void Describe(platform::RecordBuilder<Item>& r);

    // A skin of "CharacterSkins/".
    std::string skin;
    // Coins; 0 is free.
    int price = 0;
    // The card's swatch, in the skin's main colour.
    platform::Color accent = platform::Color::White();
  };

  // How many cards stand side by side, and how much they shrink so that all fit.
  struct Grid {
    int columns = 1;
    float scale = 1.0f;
  };

  static constexpr const char* kOwnedSkinsKey = "OWNED_CHARACTER_SKINS";

  static void Describe(platform::TypeBuilder<SkinShop>& t);

  // The names in a stored list of owned skins, in order, each once; empty names are dropped.
  static std::vector<std::string> ParseOwnedSkins(std::string_view stored);
  // The grid of `count` cards of `cell` with `spacing` between them that shows them largest within `area`.
  static Grid FitGrid(int count, glm::vec2 cell, glm::vec2 spacing, glm::vec2 area);

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void Open();
  void Close();
  // A press on a card: buys the skin when it is for sale, and wears it when it is (then) owned.
  void Press(const std::string& skin);
  bool IsOpen() const { return curOpen; }
  // The item of that skin in `items`, whether its card is listed or not (its file may not load).
  const Item* ItemOf(const std::string& skin) const;
  // Whether a skin may be worn: the default skin, or one of the shop the player owns.
  bool Wearable(const std::string& skin) const;

  // Set by the scene's data.
  std::vector<Item> items;
  std::string consumableID = "coins";
  platform::Ref<platform::UIElementGroup> shopUIEG;
  // An inactive card, copied once for every listed skin into cardsArea.
  platform::Ref<SkinShopCard> cardPrototype;
  platform::Ref<platform::RectTransform> cardsArea;
  // Canvas units between two cards.
  glm::vec2 cardSpacing{20.0f, 20.0f};
  platform::Ref<platform::Text> messageTXT;
  // "{0}" stands for the coins missing, or the skin's name.
  std::string notEnoughCoinsMessage = "NOT ENOUGH COINS: {0} MORE NEEDED";
  std::string boughtMessage = "{0} IS YOURS";

 private:
  struct Listing {
    Item item;
    platform::Ref<SkinShopCard> card;
  };

  bool Accepts(size_t index, const Item& item) const;
  void MakeCard(const Item& item);
  void KeepOwnedSkinsListed();
  void KeepWornSkinOwned();
  const Listing* Find(const std::string& skin) const;
  bool Owns(const Item& item) const;
  void Buy(const Listing& listing);
  void Wear(const std::string& skin);
  void Refresh();
  void Layout();
  void Say(const std::string& message, const std::string& value);

  std::vector<Listing> myListings;
  bool curOpen = false;
  glm::vec2 lastAreaSize{-1.0f};
};
