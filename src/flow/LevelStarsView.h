#pragma once
// A row of star images that shows how many stars a level has: the earned ones lit, the others dim, or none at all.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Image.h"

class LevelStarsView : public platform::Component {
  PLATFORM_TYPE(LevelStarsView)
 public:
  static void Describe(platform::TypeBuilder<LevelStarsView>& t);

  // The first `earned` stars lit; hidden (no star shown) when `shown` is false.
  void Show(int earned, bool shown = true);
  int Earned() const { return curEarned; }

  // Set by the scene's data.
  std::vector<platform::Ref<platform::Image>> stars;
  platform::Color earnedColor{1.0f, 0.84f, 0.24f, 1.0f};
  platform::Color missingColor{1.0f, 1.0f, 1.0f, 0.22f};

 private:
  int curEarned = 0;
};
