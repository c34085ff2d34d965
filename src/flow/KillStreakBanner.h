#pragma once
// The short label that cheers a rocket which killed several enemies at once ("Double Kill!" and up), with a sound.
#include <memory>
#include <string>
#include <vector>

#include "shared/GameTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipSerializer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

class KillStreakBanner : public platform::Component {
  PLATFORM_TYPE(KillStreakBanner)
 public:
  static void Describe(platform::TypeBuilder<KillStreakBanner>& t);

  // Streaks outside the label list show nothing.
  void Show(int enemiesKilled);
  void Hide();

  platform::Ref<platform::Text> label;
  platform::Ref<platform::UIElement> element;
  // Entry k labels the streak of kind k (KillStreak::Kind).
  std::vector<std::string> labels = {"Double Kill!", "Triple Kill!", "Quadra Kill!", "Penta Kill!", "Mega Kill!"};
  std::shared_ptr<platform::AudioClip> sound;
  // Game seconds the label stays up.
  float showTime = 1.2f;
};
