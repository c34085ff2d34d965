#include "flow/SplashScreen.h"

#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "utilities/Yielders.h"

PLATFORM_REGISTER(SplashScreen)

void SplashScreen::Start() { StartCoroutine(ShowThenLoad()); }

platform::Routine SplashScreen::ShowThenLoad() {
  co_await TeskUtilities::Yielders::GetWaitForSeconds(2.0f);
  if (!GameManager::Instance) {
    platform::Log::Error("SplashScreen: no game manager to load the saved level");
    co_return;
  }
  GameManager::Instance->LoadSavedLevel(false);
}
