#pragma once
// One level on the level map: its number and stars in its group's look, dimmed and silent while it is locked, and
// marked when it is the furthest level reached. The whole card is the button that plays it.
#include <string>

#include "flow/LevelStarsView.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LevelMapCard : public platform::Component {
  PLATFORM_TYPE(LevelMapCard)
 public:
  enum class State { Locked, Reached, Furthest };

  static void Describe(platform::TypeBuilder<LevelMapCard>& t);

  void Show(int number, State state, int stars, const platform::Color& look);
  State CurrentState() const { return curState; }

  // Set by the scene's data.
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Image> frame;
  platform::Ref<platform::Text> numberTXT;
  platform::Ref<LevelStarsView> stars;
  // Shown around the furthest level reached.
  platform::Ref<platform::Object> furthestMark;
  platform::Color lockedColor{0.22f, 0.24f, 0.3f, 1.0f};
  platform::Color numberColor{1.0f, 1.0f, 1.0f, 1.0f};
  platform::Color lockedNumberColor{1.0f, 1.0f, 1.0f, 0.35f};

 private:
  State curState = State::Locked;
};
