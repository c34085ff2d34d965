#pragma once
// The level map: every level of the game by group of five, each group in its look, with the stars won at each.
// Levels up to the furthest one reached can be played again; those beyond are locked. Its panel stands over the
// level, which waits while it is open.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "flow/LevelMapCard.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Serializer.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElementGroup.h"

class LevelMap : public platform::Component {
  PLATFORM_TYPE(LevelMap)
 public:
  // How a group of five levels looks: the level scenes' look by name (the variant of their backdrop, "" for the
  // plain one) and the colour of its cards.
  struct Look {
    static void Describe(platform::RecordBuilder<Look>& r);

    std::string name;
    platform::Color color = platform::Color::White();
  };

  static constexpr int kGroupSize = 5;

  static void Describe(platform::TypeBuilder<LevelMap>& t);

  void Update() override;
  void OnDisable() override;

  void Open();
  void Close();
  // A press on the card of a 0-based level position: a reached level is played, a locked one does nothing.
  void Press(int levelIndex);
  bool IsOpen() const { return curOpen; }
  // The look of the group of a 0-based level position; groups past the list take the last look.
  const Look* LookOf(int levelIndex) const;
  // The listed cards, by level position.
  const std::vector<platform::Ref<LevelMapCard>>& Cards() const { return myCards; }

  // Set by the scene's data. Entry g is the look of group g (levels 5g + 1 to 5g + 5).
  std::vector<Look> groupLooks;
  platform::Ref<platform::UIElementGroup> mapUIEG;
  // An inactive card, copied once for every level into cardsArea.
  platform::Ref<LevelMapCard> cardPrototype;
  platform::Ref<platform::RectTransform> cardsArea;
  // Canvas units between two cards of a group, and between two groups.
  glm::vec2 cardSpacing{12.0f, 12.0f};
  glm::vec2 groupSpacing{40.0f, 30.0f};

 private:
  void MakeCards(int levels);
  void Refresh();
  void Layout();

  std::vector<platform::Ref<LevelMapCard>> myCards;
  bool curOpen = false;
  glm::vec2 lastAreaSize{-1.0f};
};
