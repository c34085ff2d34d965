/*
 * Passes the game's requests for advertisements to the publisher SDK and turns the SDK's events
 * into pauses, muting and calls to the requester. Each kind of advertisement has its own request
 * object, whose events are bound to handlers in OnEnable and unbound in OnDisable. A displayed
 * event covers the screen and the matching hidden event uncovers it. The outcome of a rewarded
 * video goes to the three callbacks stored by the latest AttemptToDisplayRewardedVideo.
 */
#include "flow/AdsManager.h"

#include "flow/PlayPause.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/PublisherSdk.h"

PLATFORM_REGISTER(AdsManager)

void AdsManager::Describe(platform::TypeBuilder<AdsManager>&) {}

void AdsManager::Awake() {
  // The first manager to awake keeps the place; a later one leaves it alone.
  if (!Instance) Instance = this;
}

// Handlers are removed again on disable, so a manager enabled twice does not answer each callback twice. A
// manager that no longer hears an advertisement close must not leave the game stopped behind it.
void AdsManager::OnEnable() { Subscribe(true); }
void AdsManager::OnDisable() {
  Subscribe(false);
  // Only the registered manager lifts the hold, so disabling a second one cannot restart the game
  // under an advertisement.
  if (Instance == this) PlayPause::Hold(PlayPause::Reason::Advertisement, false);
}

void AdsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdsManager::Subscribe(bool on) {
  // The two lists mirror each other: a handler added here needs its Remove below, or it stays
  // bound after disable.
  if (on) {
    interstitialRequest->OnDisplayed.Add(this, &AdsManager::OnInterstitialDisplayed);
    interstitialRequest->OnHidden.Add(this, &AdsManager::OnInterstitialHidden);
    rewardedRequest->OnDisplayed.Add(this, &AdsManager::OnRewardedDispalyed);
    rewardedRequest->OnHidden.Add(this, &AdsManager::OnRewardedHidden);
    rewardedRequest->OnFailedToDisplay.Add(this, &AdsManager::OnRewardedFailedToDisplay);
    rewardedRequest->OnReceivedReward.Add(this, &AdsManager::OnRewardedReceivedReward);
    return;
  }
  interstitialRequest->OnDisplayed.Remove(this, &AdsManager::OnInterstitialDisplayed);
  interstitialRequest->OnHidden.Remove(this, &AdsManager::OnInterstitialHidden);
  rewardedRequest->OnDisplayed.Remove(this, &AdsManager::OnRewardedDispalyed);
  rewardedRequest->OnHidden.Remove(this, &AdsManager::OnRewardedHidden);
  rewardedRequest->OnFailedToDisplay.Remove(this, &AdsManager::OnRewardedFailedToDisplay);
  rewardedRequest->OnReceivedReward.Remove(this, &AdsManager::OnRewardedReceivedReward);
}

void AdsManager::AttemptToDisplayInterstitial(int level) {
  platform::PublisherSdk* sdk = platform::PublisherSdk::Current();
  if (!sdk) {
    platform::Log::Warning("No publisher SDK: interstitial skipped.");
    return;
  }
  sdk->ShowInterstitial(interstitialRequest, level);
}

void AdsManager::AttemptToDisplayRewardedVideo(std::function<void()> onRewardRecieved,
                                               std::function<void()> onHidden, std::function<void()> onFailed,
                                               int level) {
  // Stored before the SDK is asked, so an event raised during the call already finds this
  // request's callbacks. They replace those of an earlier request.
  rewardedReceivedListner = std::move(onRewardRecieved);
  rewardedHiddenListner = std::move(onHidden);
  rewardedFailedListner = std::move(onFailed);
  platform::PublisherSdk* sdk = platform::PublisherSdk::Current();
  if (!sdk) {
    // Reported as a failed display, so the caller is not left waiting for an advertisement.
    platform::Log::Warning("No publisher SDK: rewarded video skipped.");
    OnRewardedFailedToDisplay("", platform::kAdErrorNotAvailable);
    return;
  }
  sdk->ShowRewarded(rewardedRequest, level);
}

void AdsManager::SwitchAudioListener(bool on) {
  // Looked up when first needed and kept; the search runs again whenever the reference is empty.
  if (!audioListener) audioListener = platform::FindObjectOfType<platform::AudioListener>();
  if (!audioListener) {
    platform::Log::Warning("No audio listener in the scene to switch.");
    return;
  }
  audioListener->SetEnabled(on);
}

void AdsManager::CoverScreen(bool covered) {
  SwitchAudioListener(!covered);
  PlayPause::Hold(PlayPause::Reason::Advertisement, covered);
}

void AdsManager::OnInterstitialDisplayed(const std::string&) {
  platform::Log::Info("Interstitial Displayed.");
  CoverScreen(true);
}

void AdsManager::OnInterstitialHidden(const std::string&) {
  platform::Log::Info("Interstitial Hidden.");
  CoverScreen(false);
}

void AdsManager::OnRewardedDispalyed(const std::string&) {
  platform::Log::Info("Rewarded Video Displayed.");
  CoverScreen(true);
}

void AdsManager::OnRewardedHidden(const std::string&) {
  platform::Log::Info("Rewarded Hidden.");
  // The game is uncovered before the callback runs, so the requester acts on a scene that is heard
  // and no longer held for the advertisement.
  CoverScreen(false);
  if (rewardedHiddenListner) rewardedHiddenListner();
}

void AdsManager::OnRewardedFailedToDisplay(const std::string&, int) {
  platform::Log::Info("Rewarded Failed To Display.");
  // Nothing is uncovered here, because only the displayed event covers the screen.
  if (rewardedFailedListner) rewardedFailedListner();
}

void AdsManager::OnRewardedReceivedReward(const std::string&, const platform::AdReward& reward) {
  platform::Log::Info("Rewarded Received Reward. " + std::to_string(reward.amount));
  // The reward does not uncover the screen; that waits for the hidden event.
  if (rewardedReceivedListner) rewardedReceivedListner();
}
