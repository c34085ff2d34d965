/*
 * Lists the levels as cards in groups of five and starts the one pressed. Opening makes the cards
 * if there are none yet, refreshes their state, lays them out and then holds game time; Close and
 * OnDisable release that hold. The open flag and the last area size let Update lay the cards out
 * again when their area changes size. Stars come from LevelStars, progress from the game manager,
 * and the grid fit is shared with the skin shop.
 */
#include "flow/LevelMap.h"

#include <algorithm>

#include "casualkit/ConsumablesManager.h"
#include "flow/GameManager.h"
#include "flow/LevelStars.h"
#include "flow/PlayPause.h"
#include "flow/SkinShop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

PLATFORM_REGISTER(LevelMap)

void LevelMap::Look::Describe(platform::RecordBuilder<Look>& r) {
  r.Field("name", &Look::name).Field("color", &Look::color);
}

void LevelMap::Describe(platform::TypeBuilder<LevelMap>& t) {
  t.Field("groupLooks", &LevelMap::groupLooks)
      .Field("mapUIEG", &LevelMap::mapUIEG)
      .Field("cardPrototype", &LevelMap::cardPrototype)
      .Field("cardsArea", &LevelMap::cardsArea)
      .Field("cardSpacing", &LevelMap::cardSpacing, {0, 1000})
      .Field("groupSpacing", &LevelMap::groupSpacing, {0, 1000})
      .Method("Open", &LevelMap::Open)
      .Method("Close", &LevelMap::Close);
}

void LevelMap::Update() {
  // A closed map ignores size changes, since Open lays the cards out anyway.
  if (curOpen && cardsArea && cardsArea->Size() != lastAreaSize) Layout();
}

// An open map that is disabled must give up its hold here, or game time would stay stopped with no
// panel left to close.
void LevelMap::OnDisable() {
  if (!curOpen) return;
  curOpen = false;
  PlayPause::Hold(PlayPause::Reason::LevelMap, false);
}

// The cards are made on the first opening, for the game manager's levels; each opening shows the stars and the
// progress as they are then. Coins still flying from a win land in the bar first, as under the skin shop.
void LevelMap::Open() {
  GameManager* manager = GameManager::Instance;
  if (!manager) {
    platform::Log::Error("LevelMap on '" + GetObject().Name() + "': no game manager, no levels to list");
    return;
  }
  // The level count is read only while the list is empty, so a later change of it adds no cards.
  if (myCards.empty()) MakeCards(manager->levelsCount);
  if (TeskCasualGameKit::ConsumablesManager* consumables = TeskCasualGameKit::ConsumablesManager::Instance) {
    consumables->FinishAnimations();
  }
  Refresh();
  Layout();
  if (mapUIEG) mapUIEG->Show(true);
  curOpen = true;
  PlayPause::Hold(PlayPause::Reason::LevelMap, true);
}

void LevelMap::Close() {
  if (mapUIEG) mapUIEG->Hide(true);
  curOpen = false;
  PlayPause::Hold(PlayPause::Reason::LevelMap, false);
}

void LevelMap::Press(int levelIndex) {
  GameManager* manager = GameManager::Instance;
  // Checked again here, so a call that does not come from a card's button cannot start a locked
  // level either.
  if (!manager || !manager->IsReached(levelIndex)) return;
  // Closing first releases the map's hold on game time before the level is started.
  Close();
  manager->PlayFromMap(levelIndex);
}

// Integer division gives the group: position 7 is in group 1. With three looks, position 22 falls
// in group 4 and takes the last look, entry 2. The pointer leads into groupLooks, so it must not
// be kept across a change of that list.
const LevelMap::Look* LevelMap::LookOf(int levelIndex) const {
  if (groupLooks.empty() || levelIndex < 0) return nullptr;
  return &groupLooks[std::min(static_cast<size_t>(levelIndex / kGroupSize), groupLooks.size() - 1)];
}

void LevelMap::MakeCards(int levels) {
  if (!cardPrototype || !cardsArea) {
    platform::Log::Error("LevelMap on '" + GetObject().Name() +
                         "' has no cardPrototype or cardsArea; nothing is listed");
    return;
  }
  for (int index = 0; index < levels; ++index) {
    platform::Object* copy = platform::Instantiate(cardPrototype->GetObject(), &cardsArea->GetTransform());
    LevelMapCard* card = copy ? copy->GetComponent<LevelMapCard>() : nullptr;
    if (!card) continue;
    copy->SetName("Level" + std::to_string(index + 1));
    // The prototype is inactive, so its copy has to be switched on.
    copy->SetActive(true);
    // The position is captured by value, because the loop variable is gone by the time a press
    // comes.
    if (card->button) card->button->OnClick.Add([this, index] { Press(index); }, Life());
    myCards.push_back(card);
  }
}

void LevelMap::Refresh() {
  GameManager* manager = GameManager::Instance;
  if (!manager) return;
  // Read once for all cards, since each call parses the stored text again.
  const std::vector<int> stars = LevelStars::Stored(manager->levelsCount);
  const int furthest = manager->FurthestLevelIndex();
  for (size_t i = 0; i < myCards.size(); ++i) {
    if (!myCards[i]) continue;
    const int index = static_cast<int>(i);
    // Furthest is tested first, so that card gets its mark even when IsReached holds for it too.
    const LevelMapCard::State state = index == furthest        ? LevelMapCard::State::Furthest
                                      : manager->IsReached(index) ? LevelMapCard::State::Reached
                                                                  : LevelMapCard::State::Locked;
    const Look* look = LookOf(index);
    myCards[i]->Show(index + 1, state, i < stars.size() ? stars[i] : 0, look ? look->color : platform::Color::White());
  }
}

// Each group is a row of five cards; the groups stand in the grid that shows them largest in the area (one column
// of six on a phone, two of three on a wide screen), centred.
void LevelMap::Layout() {
  if (!cardsArea || !cardPrototype) return;
  // Noted before the prototype is checked, so Update does not retry a failed layout every frame.
  lastAreaSize = cardsArea->Size();
  const platform::RectTransform* prototype = cardPrototype->GetComponent<platform::RectTransform>();
  if (!prototype) return;
  const glm::vec2 cell = prototype->sizeDelta;
  const int count = static_cast<int>(myCards.size());
  // Rounded up, so a last group that is not full still gets its place: 12 cards make 3 groups.
  const int groups = (count + kGroupSize - 1) / kGroupSize;
  // A group's unscaled size is five cells and the four gaps between them; the grid fit then treats
  // it as a single cell.
  const glm::vec2 block(kGroupSize * cell.x + (kGroupSize - 1) * cardSpacing.x, cell.y);
  const SkinShop::Grid grid = SkinShop::FitGrid(groups, block, groupSpacing, lastAreaSize);
  const int rows = (groups + grid.columns - 1) / grid.columns;
  const glm::vec2 groupStep = (block + groupSpacing) * grid.scale;
  // Centre of the top left group, measured from the area's centre with y upwards. Two columns and
  // three rows put it at (-0.5, 1) group steps.
  const glm::vec2 firstGroup = glm::vec2(-(grid.columns - 1), rows - 1) * 0.5f * groupStep;
  const float cardStep = (cell.x + cardSpacing.x) * grid.scale;
  for (int i = 0; i < count; ++i) {
    const platform::Ref<LevelMapCard>& card = myCards[size_t(i)];
    platform::RectTransform* rect = card ? card->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) continue;
    const int group = i / kGroupSize;
    const glm::vec2 groupCentre = firstGroup + glm::vec2(group % grid.columns, -(group / grid.columns)) * groupStep;
    // Runs from -2 to 2, so the third card stands at the group's centre.
    const float place = static_cast<float>(i % kGroupSize) - (kGroupSize - 1) * 0.5f;
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(cell);
    // Positions already contain the grid's scale, while the size stays the prototype's and is
    // shrunk by the local scale below.
    rect->SetAnchoredPosition(groupCentre + glm::vec2(place * cardStep, 0.0f));
    rect->GetTransform().SetLocalScale({grid.scale, grid.scale, 1.0f});
  }
}
