/*
 * LoadLevel either swaps the scene at once or starts a coroutine that looks at the load operation
 * once a frame. The coroutine holds back activation until both the load and the screen's showing
 * time are through.
 */
#include "flow/SceneLoader.h"

#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

PLATFORM_REGISTER(SceneLoader)

void SceneLoader::Describe(platform::TypeBuilder<SceneLoader>& t) {
  t.Field("sceneTransitionUIEG", &SceneLoader::sceneTransitionUIEG);
}

void SceneLoader::Start() {
  // The default screen is measured once, here; a screen passed to LoadLevel is measured at each
  // call. Without a default screen the time is 0 and adds no wait.
  defaultTransitionShowDuration = sceneTransitionUIEG ? sceneTransitionUIEG->TotalShowingTime() : 0.0f;
}

void SceneLoader::LoadLevel(int levelIndex, LoadedCallback onLoaded, bool instant,
                            platform::Ref<platform::UIElementGroup> transitionUIEG) {
  if (instant) {
    platform::Engine::Instance().Scenes().LoadScene(levelIndex);
    return;
  }
  const bool useDefault = !transitionUIEG;
  platform::Ref<platform::UIElementGroup> screen = useDefault ? sceneTransitionUIEG : transitionUIEG;
  const float showDuration = useDefault ? defaultTransitionShowDuration : transitionUIEG->TotalShowingTime();
  StartCoroutine(LoadAsynchronously(levelIndex, screen, showDuration, std::move(onLoaded)));
}

// The parameters are taken by value because the coroutine goes on after LoadLevel has returned;
// references to its locals would dangle at the first wait.
platform::Routine SceneLoader::LoadAsynchronously(int sceneIndex,
                                                  platform::Ref<platform::UIElementGroup> transitionUIEG,
                                                  float showDuration, LoadedCallback onLoaded) {
  co_await platform::NextFrame{};
  if (transitionUIEG) transitionUIEG->Show(true);
  const float shownAt = platform::Time::time + showDuration;
  const std::shared_ptr<platform::AsyncOperation> operation =
      platform::Engine::Instance().Scenes().LoadSceneAsync(sceneIndex);
  // Cleared before the first wait on the load, so that the new scene cannot replace the old one
  // while the screen is still appearing. Progress of 0.9 counts as ready below.
  operation->allowSceneActivation = false;
  while (operation->progress < 0.9f && !operation->failed) co_await platform::NextFrame{};
  while (platform::Time::time < shownAt) co_await platform::NextFrame{};
  operation->allowSceneActivation = true;
  while (!operation->isDone) co_await platform::NextFrame{};
  // A scene that could not be built leaves the old one running: lift the screen and let the caller hook it again.
  if (operation->failed) platform::Log::Error("Level scene " + std::to_string(sceneIndex) + " failed to load");
  if (transitionUIEG) transitionUIEG->Hide(true);
  // The callback takes no argument, so it runs alike after success and failure and cannot tell
  // them apart.
  if (onLoaded) onLoaded();
}
