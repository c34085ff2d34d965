// Every test starts from the process-wide state a fresh process has, and a test that leaves a live engine, game
// manager or device registration behind fails, so a suite passes in any order and any number of times.
#include <gtest/gtest.h>

#include <string>

#include "camera/CameraEffects.h"
#include "casualkit/ConsumablesManager.h"
#include "flow/AdsManager.h"
#include "flow/GameManager.h"
#include "level/LevelManager.h"
#include "platform/core/DeveloperMode.h"
#include "platform/core/Engine.h"
#include "platform/core/EventStream.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/sdk/PublisherSdk.h"
#include "utilities/SFXPlayer.h"

namespace testing_support {
namespace {

class ProcessState : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    platform::Time::Reset();
    platform::Screen::Reset();
    platform::Input::State() = {};
    platform::Random::Reset();
    platform::Log::ForgetRepeats();
    platform::DeveloperMode::enabled = false;
    TeskUtilities::CameraEffects::reduceFlashes = false;
  }

  void OnTestEnd(const testing::TestInfo&) override {
    std::string left;
    const auto check = [&left](bool alive, const char* what) {
      if (alive) left += std::string(left.empty() ? "" : ", ") + what;
    };
    check(platform::Engine::Exists(), "an engine");
    check(GameManager::Instance != nullptr, "a game manager");
    check(LevelManager::Instance != nullptr, "a level manager");
    check(AdsManager::Instance != nullptr, "an ads manager");
    check(TeskCasualGameKit::ConsumablesManager::Instance != nullptr, "a consumables manager");
    check(TeskUtilities::SFXPlayer::Instance != nullptr, "a sound effects player");
    check(platform::InputSource::Current() != nullptr, "an input source");
    check(platform::PublisherSdk::Current() != nullptr, "a publisher service");
    check(platform::EventStream::IsOpen(), "an open event stream");
    if (!left.empty()) ADD_FAILURE() << "the test left " << left << " behind";
    platform::Store::Close();
  }
};

// Registered before main: every test program links this file.
const bool kRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ProcessState);
  return true;
}();

}  // namespace
}  // namespace testing_support
