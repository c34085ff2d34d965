/*
 * Drives an AdsManager in a small scene against an SDK that records each ad request and lets the
 * test play the ad's events by hand. A request goes through the manager to the SDK; Display,
 * Reward, Hide and Fail then travel back, and the tests read the result from the time scale, the
 * audio listener, the log and the caller's own actions. The current SDK is set before the scene
 * with the manager is loaded. The last test swaps in the desktop SDK, whose ads end by their own
 * clock.
 */
#include "flow/AdsManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"
#include "platform/sdk/DesktopSdk.h"
#include "platform/sdk/RecordingSdk.h"
#include "support/TestWorld.h"

namespace {

using platform::AdKind;

class AdsManagerTest : public ::testing::Test {
 protected:
  // Both pointers are borrowed from the loaded scene and dangle once their object is destroyed, so
  // a test that destroys one must not use its pointer afterwards.
  AdsManagerTest() {
    platform::PublisherSdk::SetCurrent(&sdk);
    world.Load({{"objects",
                 {{{"name", "Listener"}, {"components", {{{"type", "AudioListener"}}}}},
                  {{"name", "Ads"}, {"components", {{{"type", "AdsManager"}}}}}}}});
    ads = world.Find("Ads")->GetComponent<AdsManager>();
    listener = world.Find("Listener")->GetComponent<platform::AudioListener>();
  }

  // Lines the manager wrote, in order.
  std::vector<std::string> AdLines() {
    // Keeps just the lines about ads, so a test can compare the exact order without other log
    // output getting in the way.
    std::vector<std::string> lines;
    for (const auto& line : world.Log().Lines()) {
      if (line.text.find("Interstitial") != std::string::npos || line.text.find("Rewarded") != std::string::npos) {
        lines.push_back(line.text);
      }
    }
    return lines;
  }

  // The actions run later, when the SDK reports back: they hold the tag by value but the list by
  // reference, so the list must outlive the request. The 7 is the level number the SDK should
  // receive.
  void RequestRewarded(std::vector<std::string>& calls, const std::string& tag) {
    ads->AttemptToDisplayRewardedVideo([&calls, tag] { calls.push_back(tag + " reward"); },
                                       [&calls, tag] { calls.push_back(tag + " hidden"); },
                                       [&calls, tag] { calls.push_back(tag + " failed"); }, 7);
  }

  // Declared before the world, so it is destroyed after it and the manager never outlives the SDK
  // it talks to.
  platform::RecordingSdk sdk;
  testing_support::TestWorld world;
  AdsManager* ads = nullptr;
  platform::AudioListener* listener = nullptr;
};

TEST_F(AdsManagerTest, InterstitialFreezesTimeAndSilencesTheSceneUntilHidden) {
  ASSERT_EQ(AdsManager::Instance, ads);
  ads->AttemptToDisplayInterstitial(5);
  ASSERT_EQ(sdk.AdCalls().size(), 1u);
  EXPECT_EQ(sdk.AdCalls()[0].kind, AdKind::Interstitial);
  EXPECT_EQ(sdk.AdCalls()[0].level, 5);
  // The SDK's record holds the request weakly; locking it must give the very object the manager
  // keeps.
  EXPECT_EQ(sdk.AdCalls()[0].request.lock(), ads->interstitialRequest);

  // Asking for an ad does not stop the game yet; time freezes when the ad is really on screen.
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
  sdk.Display();
  EXPECT_EQ(platform::Time::timeScale, 0.0f);
  EXPECT_FALSE(listener->Enabled());
  // Frames keep running while the ad is up, and none of them may switch the sound back on before
  // the ad is hidden.
  world.Frames(3);
  EXPECT_FALSE(listener->Enabled());
  sdk.Hide();
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
  EXPECT_TRUE(listener->Enabled());
  EXPECT_EQ(AdLines(), (std::vector<std::string>{"Interstitial Displayed.", "Interstitial Hidden."}));
}

TEST_F(AdsManagerTest, RewardedWatchedToTheEndRunsRewardAndHiddenInTheSdksOrder) {
  // The reward may arrive before or after the ad is hidden, and the actions must follow whichever
  // order the SDK uses. Both passes share one world and SDK, hence back() for the newest request
  // and counts of two in the log below.
  for (const bool rewardFirst : {true, false}) {
    std::vector<std::string> calls;
    RequestRewarded(calls, "a");
    ASSERT_EQ(sdk.AdCalls().back().kind, AdKind::Rewarded);
    EXPECT_EQ(sdk.AdCalls().back().level, 7);
    sdk.Display();
    EXPECT_EQ(platform::Time::timeScale, 0.0f);
    EXPECT_FALSE(listener->Enabled());
    if (rewardFirst) sdk.Reward(1);
    sdk.Hide();
    if (!rewardFirst) sdk.Reward(1);
    const std::vector<std::string> expected =
        rewardFirst ? std::vector<std::string>{"a reward", "a hidden"}
                    : std::vector<std::string>{"a hidden", "a reward"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(platform::Time::timeScale, 1.0f);
    EXPECT_TRUE(listener->Enabled());
  }
  EXPECT_TRUE(world.Log().Contains("Rewarded Video Displayed."));
  EXPECT_EQ(world.Log().Count("Rewarded Received Reward. 1"), 2);
  EXPECT_EQ(world.Log().Count("Rewarded Hidden."), 2);
}

TEST_F(AdsManagerTest, FailedRewardedChangesNothingButTheLogAndTheFailedAction) {
  std::vector<std::string> calls;
  RequestRewarded(calls, "a");
  // The ad fails without ever being displayed, so there is no freeze to undo: time still runs, the
  // listener is still on, and neither reward nor hidden is called.
  sdk.Fail();
  EXPECT_EQ(calls, std::vector<std::string>{"a failed"});
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
  EXPECT_TRUE(listener->Enabled());
  EXPECT_TRUE(world.Log().Contains("Rewarded Failed To Display."));
}

TEST_F(AdsManagerTest, OnlyTheLatestRewardedRequestsCallbacksRun) {
  std::vector<std::string> calls;
  RequestRewarded(calls, "first");
  // The second request replaces the first one's actions before any event arrives, so a single
  // round of events must not reach the first caller at all.
  RequestRewarded(calls, "second");
  sdk.Display();
  sdk.Reward(1);
  sdk.Hide();
  EXPECT_EQ(calls, (std::vector<std::string>{"second reward", "second hidden"}));

  // A caller may pass no actions. The events must then get through without calling an empty
  // function, and the reward is still logged.
  ads->AttemptToDisplayRewardedVideo(nullptr, nullptr, nullptr, 1);
  sdk.Reward(3);
  sdk.Fail();
  EXPECT_TRUE(world.Log().Contains("Rewarded Received Reward. 3"));
}

TEST_F(AdsManagerTest, ReEnabledManagerAnswersEachCallbackOnce) {
  // Switching off and on again must not leave the manager listening twice, which would grant one
  // reward two times and log it twice.
  ads->SetEnabled(false);
  ads->SetEnabled(true);
  std::vector<std::string> calls;
  RequestRewarded(calls, "a");
  sdk.Reward(1);
  EXPECT_EQ(calls, std::vector<std::string>{"a reward"});
  EXPECT_EQ(world.Log().Count("Rewarded Received Reward."), 1);
}

TEST_F(AdsManagerTest, SecondManagerStaysInertAndTheSlotClearsWithTheFirst) {
  platform::Object* other = platform::CreateObject("OtherAds");
  other->AddComponent<AdsManager>();
  // The newcomer gets a frame to start in and must not take over Instance.
  world.Frames(1);
  EXPECT_EQ(AdsManager::Instance, ads);
  platform::Destroy(world.Find("Ads"));
  // The destroyed manager is gone after this frame. Instance becomes null and does not pass to the
  // second manager, which is still alive.
  world.Frames(1);
  EXPECT_EQ(AdsManager::Instance, nullptr);
}

TEST_F(AdsManagerTest, AudioListenerIsFoundAgainAfterTheStoredOneIsGone) {
  // This first call makes the manager find and keep the scene's listener. Once that one is
  // destroyed, the second call must look for a listener again and not use the stored pointer.
  ads->SwitchAudioListener(false);
  EXPECT_FALSE(listener->Enabled());
  platform::Destroy(world.Find("Listener"));
  world.Frames(1);
  auto* next = platform::CreateObject("NextListener")->AddComponent<platform::AudioListener>();
  ads->SwitchAudioListener(false);
  EXPECT_FALSE(next->Enabled());
}

// The desktop SDK keeps counting while the manager holds game time at 0, so the game comes back by itself.
TEST(AdsManagerDesktopTest, DesktopInterstitialEndsWhileGameTimeStandsStill) {
  testing_support::TestWorld world;
  platform::DesktopSdk sdk;
  platform::Store::Open(world.TempDir());
  sdk.SetConsent(true);
  sdk.Initialize();
  sdk.SetAdDuration(1.0f);
  // Of the standard systems only the SDK runs here, as it is what counts down the ad's one second.
  world.Run({.only = {app::StandardSystem::Sdk}, .sdk = &sdk});
  platform::PublisherSdk::SetCurrent(&sdk);
  world.Load({{"objects", {{{"name", "Ads"}, {"components", {{{"type", "AdsManager"}}}}}}}});

  AdsManager::Instance->AttemptToDisplayInterstitial(2);
  world.Frames(1);
  EXPECT_EQ(platform::Time::timeScale, 0.0f);
  const float frozenAt = platform::Time::time;
  // At 60 frames a second this makes 51 frames, still short of the ad's second. The 20 that follow
  // bring it to 71, past the end.
  world.Frames(50);
  EXPECT_EQ(platform::Time::time, frozenAt);
  world.Frames(20);
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
  EXPECT_TRUE(world.Log().Contains("Interstitial Hidden."));
  // The store was opened in the world's temporary directory, so it is closed while the world still
  // exists.
  platform::Store::Close();
}

}  // namespace
