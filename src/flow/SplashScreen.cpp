#include "flow/SplashScreen.h"

#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/sdk/PublisherSdk.h"
#include "utilities/Yielders.h"

PLATFORM_REGISTER(SplashScreen)

void SplashScreen::Start() { StartCoroutine(ShowThenLoad()); }

// The first level waits for the player's answer to a consent prompt, so it starts in view and its start reaches
// analytics if the player agrees.
platform::Routine SplashScreen::ShowThenLoad() {
  co_await TeskUtilities::Yielders::GetWaitForSeconds(2.0f);
  co_await platform::WaitUntil([] {
    const platform::PublisherSdk* sdk = platform::PublisherSdk::Current();
    return !sdk || !sdk->IsAskingConsent();
  });
  if (!GameManager::Instance) {
    platform::Log::Error("SplashScreen: no game manager to load the saved level");
    co_return;
  }
  GameManager::Instance->LoadSavedLevel(false);
}
