#include "flow/SkinShop.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_set>

#include "casualkit/ConsumablesManager.h"
#include "flow/PlayPause.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Store.h"
#include "player/Player.h"
#include "player/PlayerSkin.h"

namespace {

// A skin name must not contain this character, since ParseOwnedSkins would read it back as two
// names.
constexpr char kSeparator = ',';

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

// Only the first "{0}" is replaced; a message without one comes back unchanged.
std::string WithValue(std::string message, const std::string& value) {
  if (const size_t at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, value);
  return message;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : std::string(1, kSeparator)) + name;
  return text;
}

// A name for a log line: a long one is cut (at a character's start).
std::string Shortened(const std::string& name) {
  constexpr size_t kMost = 32;
  if (name.size() <= kMost) return name;
  size_t cut = kMost - 3;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut) + "...";
}

// The skin the player character puts on: the stored one, or the default when that one is gone.
std::string WornSkin() {
  std::string worn;
  std::string ignored;
  PlayerSkin::LoadSelected(worn, ignored);
  return worn;
}

}  // namespace

PLATFORM_REGISTER(SkinShop)

void SkinShop::Item::Describe(platform::RecordBuilder<Item>& r) {
  r.Field("skin", &Item::skin).Field("price", &Item::price, {0, 1e9}).Field("accent", &Item::accent);
}

void SkinShop::Describe(platform::TypeBuilder<SkinShop>& t) {
  t.Field("items", &SkinShop::items)
      .Field("consumableID", &SkinShop::consumableID)
      .Field("shopUIEG", &SkinShop::shopUIEG)
      .Field("cardPrototype", &SkinShop::cardPrototype)
      .Field("cardsArea", &SkinShop::cardsArea)
      .Field("cardSpacing", &SkinShop::cardSpacing, {0, 1000})
      .Field("messageTXT", &SkinShop::messageTXT)
      .Field("notEnoughCoinsMessage", &SkinShop::notEnoughCoinsMessage)
      .Field("boughtMessage", &SkinShop::boughtMessage)
      .Method("Open", &SkinShop::Open)
      .Method("Close", &SkinShop::Close);
}

// One pass: a name is looked up among those already seen, so a long stored list costs no more than its length.
std::vector<std::string> SkinShop::ParseOwnedSkins(std::string_view stored) {
  std::vector<std::string> names;
  std::unordered_set<std::string_view> seen;
  while (!stored.empty()) {
    const size_t end = std::min(stored.find(kSeparator), stored.size());
    const std::string_view name = stored.substr(0, end);
    if (!name.empty() && seen.insert(name).second) names.emplace_back(name);
    stored.remove_prefix(std::min(end + 1, stored.size()));
  }
  return names;
}

// Every column count is tried: the largest cards win, and among grids that show them as large, the one shaped
// most like the area (three columns of two rows on a wide screen, two of three on a phone).
SkinShop::Grid SkinShop::FitGrid(int count, glm::vec2 cell, glm::vec2 spacing, glm::vec2 area) {
  // Starting at scale 0 lets the first usable grid win. If the area has no size, this value is
  // returned and the cards shrink to nothing until a later layout.
  Grid best{1, 0.0f};
  float bestMismatch = 0.0f;
  for (int columns = 1; columns <= std::max(count, 1); ++columns) {
    // Division rounded up: five cards in three columns need (5 + 2) / 3 = 2 rows.
    const int rows = (std::max(count, 1) + columns - 1) / columns;
    const glm::vec2 needed(columns * cell.x + (columns - 1) * spacing.x, rows * cell.y + (rows - 1) * spacing.y);
    // Written as a negated test so that a NaN size is skipped too, as are sizes that would divide
    // by zero below.
    if (!(needed.x > 0.0f && needed.y > 0.0f && area.x > 0.0f && area.y > 0.0f)) continue;
    const float scale = std::min({1.0f, area.x / needed.x, area.y / needed.y});
    // The logarithm weighs both directions alike: a grid twice as wide as the area's shape and one
    // half as wide both score about 0.69.
    const float mismatch = std::abs(std::log((needed.x / needed.y) / (area.x / area.y)));
    const bool larger = scale > best.scale + 1e-4f;
    // Scales within 0.0001 count as equal, so rounding does not decide. Six 100 by 100 cells
    // without spacing in 600 by 400 reach scale 1 with two columns and with three; three win, as
    // 300 by 200 has the area's shape exactly.
    if (larger || (scale >= best.scale - 1e-4f && mismatch < bestMismatch)) {
      best = {columns, scale};
      bestMismatch = mismatch;
    }
  }
  return best;
}

void SkinShop::Start() {
  KeepOwnedSkinsListed();
  KeepWornSkinOwned();
  if (!cardPrototype || !cardsArea) {
    platform::Log::Error("SkinShop on '" + GetObject().Name() +
                         "' has no cardPrototype or cardsArea; nothing is listed");
    return;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (Accepts(i, items[i])) MakeCard(items[i]);
  }
  Refresh();
  Layout();
}

// The stored list keeps the skins of this shop (also one whose file does not load now: the purchase stays); any
// other name is dropped with one line, and the list is stored in its plain form.
void SkinShop::KeepOwnedSkinsListed() {
  const std::string stored = platform::Store::GetString(kOwnedSkinsKey);
  std::vector<std::string> kept;
  size_t dropped = 0;
  std::string firstDropped;
  for (std::string& name : ParseOwnedSkins(stored)) {
    if (ItemOf(name)) kept.push_back(std::move(name));
    else if (dropped++ == 0) firstDropped = std::move(name);
  }
  if (dropped > 0) {
    platform::Log::Warning("SkinShop: dropped from " + std::string(kOwnedSkinsKey) + " " + std::to_string(dropped) +
                           " name(s) of no skin of the shop, the first \"" + Shortened(firstDropped) + "\"");
  }
  if (std::string plain = Joined(kept); plain != stored) platform::Store::SetString(kOwnedSkinsKey, plain);
}

// A skin worn is one owned; a stored one that is not (an edited or old save) gives way to the default. The shop
// comes with the game manager, made in its spawner's first step, so it starts before any hero of the scene: the
// hero puts on what is stored now.
void SkinShop::KeepWornSkinOwned() {
  const std::string worn = platform::Store::GetString(PlayerSkin::kSelectedSkinKey, PlayerSkin::kDefaultSkin);
  if (Wearable(worn)) return;
  platform::Log::Warning("SkinShop: the stored " + std::string(PlayerSkin::kSelectedSkinKey) + " \"" +
                         Shortened(worn) + "\" is no owned skin of the shop; wearing \"" + PlayerSkin::kDefaultSkin +
                         "\"");
  platform::Store::SetString(PlayerSkin::kSelectedSkinKey, PlayerSkin::kDefaultSkin);
}

// A name read from data goes through the skin loader, which keeps it inside the skins folder.
bool SkinShop::Accepts(size_t index, const Item& item) const {
  const std::string at = "SkinShop on '" + GetObject().Name() + "': items/" + std::to_string(index);
  // Find sees the listings made so far, so of two items with the same skin the first one keeps its
  // card and price.
  if (Find(item.skin)) {
    platform::Log::Error(at + " lists the skin \"" + item.skin + "\" a second time; it is listed once");
    return false;
  }
  std::string error;
  if (!PlayerSkin::LoadPrototype(item.skin, error)) {
    platform::Log::Error(at + " names the skin \"" + item.skin + "\", which cannot be loaded (" + error +
                         "); it is not listed");
    return false;
  }
  return true;
}

void SkinShop::MakeCard(const Item& item) {
  platform::Object* copy = platform::Instantiate(cardPrototype->GetObject(), &cardsArea->GetTransform());
  SkinShopCard* card = copy ? copy->GetComponent<SkinShopCard>() : nullptr;
  if (!card) return;
  copy->SetName(item.skin);
  // The prototype is inactive, so its copy has to be switched on.
  copy->SetActive(true);
  if (card->button) {
    // The handler keeps its own copy of the name, since a pointer into myListings would dangle
    // once the vector grows.
    const std::string skin = item.skin;
    card->button->OnClick.Add([this, skin] { Press(skin); }, Life());
  }
  myListings.push_back({item, card});
}

const SkinShop::Item* SkinShop::ItemOf(const std::string& skin) const {
  const auto item = std::find_if(items.begin(), items.end(), [&skin](const Item& each) { return each.skin == skin; });
  return item == items.end() ? nullptr : &*item;
}

// The pointer holds until myListings grows, which happens only while Start makes the cards. Null
// means the skin is not listed.
const SkinShop::Listing* SkinShop::Find(const std::string& skin) const {
  for (const Listing& listing : myListings) {
    if (listing.item.skin == skin) return &listing;
  }
  return nullptr;
}

void SkinShop::Update() {
  if (cardsArea && cardsArea->Size() != lastAreaSize) Layout();
}

void SkinShop::OnDisable() {
  // If the shop is disabled while open, its hold must be released here, or game time would stay
  // stopped with no panel to close.
  if (!curOpen) return;
  curOpen = false;
  PlayPause::Hold(PlayPause::Reason::SkinShop, false);
}

// Coins still flying from a win land in the bar first: play, and their flight, stand still under the shop.
void SkinShop::Open() {
  if (TeskCasualGameKit::ConsumablesManager* consumables = TeskCasualGameKit::ConsumablesManager::Instance) {
    consumables->FinishAnimations();
  }
  Say("", "");
  Refresh();
  Layout();
  if (shopUIEG) shopUIEG->Show(true);
  curOpen = true;
  PlayPause::Hold(PlayPause::Reason::SkinShop, true);
}

void SkinShop::Close() {
  if (shopUIEG) shopUIEG->Hide(true);
  curOpen = false;
  PlayPause::Hold(PlayPause::Reason::SkinShop, false);
}

void SkinShop::Press(const std::string& skin) {
  const Listing* listing = Find(skin);
  if (!listing) return;
  if (Owns(listing->item)) {
    Wear(skin);
    Say("", "");
  } else {
    Buy(*listing);
  }
}

bool SkinShop::Wearable(const std::string& skin) const {
  if (skin == PlayerSkin::kDefaultSkin) return true;
  const Item* item = ItemOf(skin);
  return item && Owns(*item);
}

bool SkinShop::Owns(const Item& item) const {
  if (item.price == 0 || item.skin == PlayerSkin::kDefaultSkin) return true;
  const std::vector<std::string> owned = ParseOwnedSkins(platform::Store::GetString(kOwnedSkinsKey));
  return std::find(owned.begin(), owned.end(), item.skin) != owned.end();
}

// The coins are gone from the store before the bar shows it; a refused purchase stores nothing.
void SkinShop::Buy(const Listing& listing) {
  TeskCasualGameKit::ConsumablesManager* consumables = TeskCasualGameKit::ConsumablesManager::Instance;
  if (!consumables) {
    platform::Log::Error("SkinShop: no consumables manager to pay \"" + listing.item.skin + "\" with");
    return;
  }
  const float price = static_cast<float>(listing.item.price);
  if (!consumables->DeductUnits(consumableID, price, false)) {
    // Coins are whole numbers, and so is what is missing.
    const float missing = price - std::max(consumables->GetConsumableUnits(consumableID), 0.0f);
    Say(notEnoughCoinsMessage, std::to_string(static_cast<long long>(missing)));
    return;
  }
  std::vector<std::string> owned = ParseOwnedSkins(platform::Store::GetString(kOwnedSkinsKey));
  owned.push_back(listing.item.skin);
  platform::Store::SetString(kOwnedSkinsKey, Joined(owned));
  Wear(listing.item.skin);
  Say(boughtMessage, Upper(listing.item.skin));
}

void SkinShop::Wear(const std::string& skin) {
  // Stored before Refresh, which learns the worn skin through PlayerSkin::LoadSelected. Without a
  // Player in the scene the choice is still kept.
  platform::Store::SetString(PlayerSkin::kSelectedSkinKey, skin);
  Refresh();
  if (Player* player = platform::FindObjectOfType<Player>()) player->LoadSkin();
}

void SkinShop::Refresh() {
  const std::string worn = WornSkin();
  for (const Listing& listing : myListings) {
    if (!listing.card) continue;
    const SkinShopCard::State state = listing.item.skin == worn ? SkinShopCard::State::Worn
                                      : Owns(listing.item)      ? SkinShopCard::State::Owned
                                                                : SkinShopCard::State::ForSale;
    listing.card->Show(Upper(listing.item.skin), state, listing.item.price, listing.item.accent);
  }
}

// Cards stand in rows, the grid centred in its area.
void SkinShop::Layout() {
  if (!cardsArea || !cardPrototype) return;
  lastAreaSize = cardsArea->Size();
  const platform::RectTransform* prototype = cardPrototype->GetComponent<platform::RectTransform>();
  if (!prototype) return;
  const int count = static_cast<int>(myListings.size());
  const glm::vec2 cell = prototype->sizeDelta;
  const Grid grid = FitGrid(count, cell, cardSpacing, lastAreaSize);
  // The gap is scaled along with the cell, matching the total size FitGrid measured.
  const glm::vec2 step = (cell + cardSpacing) * grid.scale;
  // FitGrid gives at least one column even for no cards, so this never divides by zero.
  const int rows = (count + grid.columns - 1) / grid.columns;
  // The centre of the top left card, in steps from the area's centre. Five cards in three columns
  // make two rows and start at (-1, 0.5); card 4 lies one column right and one row down, at (0,
  // -0.5).
  const glm::vec2 first = glm::vec2(-(grid.columns - 1), rows - 1) * 0.5f * step;
  for (int i = 0; i < count; ++i) {
    const platform::Ref<SkinShopCard>& card = myListings[size_t(i)].card;
    platform::RectTransform* rect = card ? card->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) continue;
    // With both anchors at the centre, the size delta is the card's full size and positions count
    // from the middle of the area.
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(cell);
    rect->SetAnchoredPosition(first + glm::vec2(i % grid.columns, -(i / grid.columns)) * step);
    // Scaling the card rather than resizing it shrinks its text and picture in proportion.
    rect->GetTransform().SetLocalScale({grid.scale, grid.scale, 1.0f});
  }
}

void SkinShop::Say(const std::string& message, const std::string& value) {
  if (messageTXT) messageTXT->SetText(WithValue(message, value));
}
