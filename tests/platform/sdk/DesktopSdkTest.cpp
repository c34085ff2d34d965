/*
 * Simulated advertisements, consent and analytics are driven through a test world that runs just
 * the SDK's system. A show request starts the advertisement, but its callbacks arrive during later
 * frames, so tests step frames before they read the log. The advertisement and the consent
 * question put their controls under the same screen object, where tests find a button by name and
 * invoke it. The store is static and shared by all SDK objects, so the fixture opens it in a
 * temporary directory, empties it, and closes it at the end.
 */
#include "platform/sdk/DesktopSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/EventStream.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"

namespace {

using platform::AdKind;
using platform::AdMode;
using platform::DesktopSdk;
using platform::ShowAdRequest;

// Everything the SDK reported through one request, in order.
struct RequestLog {
  // The callbacks capture this, so the log must stay at its address for as long as the request can
  // still call back.
  explicit RequestLog(ShowAdRequest& request) {
    request.OnDisplayed.Add([this](const std::string&) { calls.push_back("displayed"); });
    request.OnHidden.Add([this](const std::string&) { calls.push_back("hidden"); });
    request.OnFailedToDisplay.Add([this](const std::string&, int error) {
      calls.push_back("failed " + std::to_string(error));
    });
    request.OnReceivedReward.Add([this](const std::string&, const platform::AdReward& reward) {
      calls.push_back("reward " + std::to_string(reward.amount));
    });
  }
  std::vector<std::string> calls;
};

class DesktopSdkTest : public ::testing::Test {
 protected:
  DesktopSdkTest() {
    platform::Store::Open(world.TempDir());
    // Answers left by an earlier test would change whether the SDK asks for consent.
    platform::Store::DeleteAll();
    world.Load({{"objects", nlohmann::json::array()}});
    world.Run({.only = {app::StandardSystem::Sdk}, .sdk = &sdk});
    // One second keeps the countdown short and matches the FrozenSeconds(1.0f) calls below.
    sdk.SetAdDuration(1.0f);
  }
  ~DesktopSdkTest() override {
    platform::Store::Close();
  }

  void Start() {
    // Consent is given first because Initialize would otherwise put up the question.
    sdk.SetConsent(true);
    sdk.Initialize();
  }

  // The game freezes its time while an advertisement shows; the SDK must not depend on it.
  void FrozenSeconds(float seconds) {
    platform::Time::timeScale = 0.0f;
    // At 60 frames a second, 1.0 gives 61 frames; the extra one makes sure the countdown has run
    // out.
    world.Frames(static_cast<int>(seconds * 60.0f) + 1);
    // The time scale is static, so it must go back to 1 before anything else runs.
    platform::Time::timeScale = 1.0f;
  }

  // Invokes the button's event directly, without pointer input. A failed assertion leaves this
  // helper but not the test that called it.
  void Click(const std::string& control) {
    ASSERT_NE(sdk.ScreenObject(), nullptr);
    platform::Transform* found = sdk.ScreenObject()->GetTransform().Find(control);
    ASSERT_NE(found, nullptr) << control;
    auto* button = found->GetObject().GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr);
    button->OnClick.Invoke();
  }

  testing_support::TestWorld world;
  DesktopSdk sdk;
  std::shared_ptr<ShowAdRequest> request = std::make_shared<ShowAdRequest>();
  // Initialised from request, so it has to be declared after it.
  RequestLog log{*request};
};

TEST_F(DesktopSdkTest, AdvertisementScreenCoversTheGameAndCountsDownInUnscaledTime) {
  Start();
  sdk.ShowRewarded(request, 4);
  EXPECT_TRUE(log.calls.empty()) << "callbacks wait for the SDK's own frame step";
  world.Frames(1);
  ASSERT_EQ(log.calls, std::vector<std::string>{"displayed"});
  platform::Object* screen = sdk.ScreenObject();
  ASSERT_NE(screen, nullptr);
  // The screen belongs to the persistent scene and not to the loaded one.
  EXPECT_EQ(screen->GetScene(), &world.Engine().Scenes().PersistentScene());
  ASSERT_NE(screen->GetComponent<platform::Canvas>(), nullptr);
  EXPECT_GE(screen->GetComponent<platform::Canvas>()->sortingOrder, 1000);
  EXPECT_NE(screen->GetTransform().Find("Close"), nullptr);

  FrozenSeconds(1.0f);
  // The reward comes before the hiding, so a game can grant it before it resumes.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"displayed", "reward 1", "hidden"}));
  EXPECT_FALSE(sdk.IsShowingAd());
}

TEST_F(DesktopSdkTest, InterstitialCountdownEndsWithoutReward) {
  Start();
  sdk.ShowInterstitial(request, 1);
  FrozenSeconds(1.0f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"displayed", "hidden"}));
}

TEST_F(DesktopSdkTest, CloseControlHidesTheAdvertisementWithoutReward) {
  Start();
  sdk.ShowRewarded(request, 2);
  world.Frames(1);
  Click("Close");
  world.Frames(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"displayed", "hidden"}));
  EXPECT_FALSE(sdk.IsShowingAd());
  // This runs past the full one-second duration, so a countdown still active after the close would
  // show up as a reward or a second hiding.
  FrozenSeconds(1.5f);
  EXPECT_EQ(log.calls.size(), 2u) << "a closed advertisement reports nothing more";
}

TEST_F(DesktopSdkTest, SecondRequestWhileShowingIsRefusedAsBusy) {
  Start();
  auto other = std::make_shared<ShowAdRequest>();
  RequestLog otherLog(*other);
  sdk.ShowRewarded(request, 1);
  // Refused although no frame has run yet: the first request takes the place as soon as it is
  // made, not when it is displayed.
  sdk.ShowRewarded(other, 1);
  world.Frames(1);
  EXPECT_EQ(otherLog.calls, std::vector<std::string>{"failed " + std::to_string(platform::kAdErrorBusy)});
  EXPECT_EQ(log.calls, std::vector<std::string>{"displayed"});
}

TEST_F(DesktopSdkTest, InterstitialsArePacedInUnscaledTime) {
  Start();
  sdk.SetInterstitialInterval(3.0f);
  sdk.ShowInterstitial(request, 1);
  FrozenSeconds(1.0f);  // shown and closed
  // About one second into the interval of three, so this is refused.
  sdk.ShowInterstitial(request, 2);
  world.Frames(1);
  EXPECT_EQ(log.calls.back(), "failed " + std::to_string(platform::kAdErrorNotAvailable));
  EXPECT_FALSE(sdk.IsShowingAd());
  sdk.ShowRewarded(request, 2);
  world.Frames(1);
  EXPECT_EQ(log.calls.back(), "displayed") << "rewarded advertisements are not paced";
  // Ends the rewarded advertisement early; otherwise it could still be showing and the next
  // request might be refused as busy.
  sdk.CloseAd();
  // Since the first interstitial, 61 + 1 + 1 + 121 = 184 frames have passed, just over the 180
  // that make three seconds. The interval therefore has to count from the showing, as only about
  // two seconds have passed since it closed.
  FrozenSeconds(2.0f);
  log.calls.clear();
  sdk.ShowInterstitial(request, 3);
  world.Frames(1);
  EXPECT_EQ(log.calls, std::vector<std::string>{"displayed"});
}

TEST_F(DesktopSdkTest, ModesOffAndFailRefuseEveryAdvertisement) {
  Start();
  const struct {
    AdMode mode;
    AdKind kind;
    int error;
  } cases[] = {{AdMode::Off, AdKind::Interstitial, platform::kAdErrorDisabled},
               {AdMode::Off, AdKind::Rewarded, platform::kAdErrorDisabled},
               {AdMode::Fail, AdKind::Interstitial, platform::kAdErrorNotAvailable},
               {AdMode::Fail, AdKind::Rewarded, platform::kAdErrorNotAvailable}};
  for (const auto& c : cases) {
    log.calls.clear();
    sdk.SetMode(c.mode);
    sdk.ShowAd(c.kind, request, 1);
    // Refusals are reported in the frame step too, just like the other callbacks.
    world.Frames(1);
    EXPECT_EQ(log.calls, std::vector<std::string>{"failed " + std::to_string(c.error)});
    EXPECT_EQ(sdk.ScreenObject(), nullptr);
  }
}

TEST_F(DesktopSdkTest, RequestOwnerGoneMidAdvertisementIsNotCalled) {
  Start();
  sdk.ShowRewarded(request, 1);
  // The test lets go of its request before any frame has run; the countdown still has to end and
  // free the screen.
  request.reset();
  FrozenSeconds(1.0f);
  EXPECT_FALSE(sdk.IsShowingAd());
}

TEST(AdModeTest, ParsesTheCommandLineWords) {
  EXPECT_EQ(platform::ParseAdMode("off"), AdMode::Off);
  EXPECT_EQ(platform::ParseAdMode("sim"), AdMode::Sim);
  EXPECT_EQ(platform::ParseAdMode("fail"), AdMode::Fail);
  // Words are matched by case, and an unknown or empty word gives no value instead of a default.
  EXPECT_FALSE(platform::ParseAdMode("Sim").has_value());
  EXPECT_FALSE(platform::ParseAdMode("").has_value());
}

// Expects one JSON value on each line. A missing file gives an empty list, while a malformed or
// blank line throws.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST_F(DesktopSdkTest, AnalyticsAreWrittenOnlyAfterConsentIsGiven) {
  const auto streamFile = world.TempDir() / "events.jsonl";
  std::string error;
  ASSERT_TRUE(platform::EventStream::Open(streamFile, error)) << error;
  const auto analyticsFile = world.TempDir() / DesktopSdk::kAnalyticsFile;

  sdk.Initialize();
  ASSERT_TRUE(sdk.IsAskingConsent()) << "first start asks";
  // An event sent before the answer is dropped, not kept for later: the file ends up with a single
  // line even after consent is given.
  sdk.LevelStarted(1);
  EXPECT_FALSE(std::filesystem::exists(analyticsFile));

  Click("Decline");
  EXPECT_FALSE(sdk.IsAskingConsent());
  sdk.LevelFailed(1);
  EXPECT_FALSE(std::filesystem::exists(analyticsFile));

  sdk.SetConsent(true);
  sdk.LevelComplete(3);
  // Closed before reading, so that the stream's file is complete.
  platform::EventStream::Close();

  const auto lines = ReadLines(analyticsFile);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "Level Complete");
  EXPECT_EQ(lines[0]["level"], 3);
  EXPECT_TRUE(lines[0]["time"].is_string());
  int streamed = 0;
  for (const auto& line : ReadLines(streamFile)) {
    // The stream can carry other kinds of events, so just the analytics lines are counted.
    if (line["type"] != "analytics") continue;
    streamed++;
    EXPECT_EQ(line["event"], "Level Complete");
    EXPECT_EQ(line["level"], 3);
  }
  EXPECT_EQ(streamed, 1);

  // A second SDK object knows nothing but what was saved, and it has to find the later consent,
  // not the earlier refusal.
  DesktopSdk restarted;
  restarted.Initialize();
  EXPECT_FALSE(restarted.IsAskingConsent()) << "the answer is remembered";
  EXPECT_TRUE(restarted.HasConsent());
}

}  // namespace
