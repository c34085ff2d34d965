#pragma once
// Loads a level scene behind a transition screen: the old level keeps running until the screen has fully shown
// and the new scene is ready, then the scene activates, the screen hides and the caller is called back.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/UIElementGroup.h"

class SceneLoader : public platform::Component {
  PLATFORM_TYPE(SceneLoader)
 public:
  using LoadedCallback = std::function<void()>;

  static void Describe(platform::TypeBuilder<SceneLoader>& t);

  void Start() override;

  // `levelIndex` is a build index. An instant load replaces the scene at once, shows no screen and does not call
  // back. An empty `transitionUIEG` uses the default screen.
  void LoadLevel(int levelIndex, LoadedCallback onLoaded, bool instant,
                 platform::Ref<platform::UIElementGroup> transitionUIEG = {});
  platform::Routine LoadAsynchronously(int sceneIndex, platform::Ref<platform::UIElementGroup> transitionUIEG,
                                       float showDuration, LoadedCallback onLoaded);

  platform::Ref<platform::UIElementGroup> sceneTransitionUIEG;
  float defaultTransitionShowDuration = 0.0f;
};
