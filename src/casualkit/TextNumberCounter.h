#pragma once
// Shows a whole number on the text of its object, at once or counted to over one second of game time.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace TeskCasualGameKit {

class TextNumberCounter : public platform::Component {
  PLATFORM_TYPE(TextNumberCounter)
 public:
  static void Describe(platform::TypeBuilder<TextNumberCounter>& t);

  void Awake() override;

  void Initialize();
  void SetNumber(int number, float startAfter = 0.0f, bool instant = false, bool forceStartAtZero = false);

  int CurNumber() const { return curNumber; }

 private:
  void StopCount();
  void ShowNumber(int number);

  platform::Text* txt = nullptr;
  bool initialized = false;
  // The latest target, not what a running count shows.
  int curNumber = 0;
  platform::RoutineHandle animatingEnum;
};

}  // namespace TeskCasualGameKit
