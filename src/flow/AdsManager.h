/*
 * Declares the component other code reaches through Instance to request advertisements. The two
 * request objects carry the SDK's events to the public handlers, and the stored callbacks pass a
 * rewarded video's outcome on to whoever asked for it.
 */
#pragma once
// The game's only door to advertisements: asks the publisher's SDK for them and relays its callbacks,
// silencing the scene and stopping game time while an advertisement covers the screen.
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/sdk/ShowAdRequest.h"

class AdsManager : public platform::Component {
  PLATFORM_TYPE(AdsManager)
 public:
  static void Describe(platform::TypeBuilder<AdsManager>& t);

  // Null until a manager awakes and again after that one is destroyed, so callers test it first.
  static inline AdsManager* Instance = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void AttemptToDisplayInterstitial(int level);
  // One set of callbacks is held at a time, and an empty one is skipped.
  void AttemptToDisplayRewardedVideo(std::function<void()> onRewardRecieved, std::function<void()> onHidden,
                                     std::function<void()> onFailed, int level);
  void SwitchAudioListener(bool on);

  void OnInterstitialDisplayed(const std::string& unitID);
  void OnInterstitialHidden(const std::string& unitID);
  void OnRewardedDispalyed(const std::string& unitID);
  void OnRewardedHidden(const std::string& unitID);
  void OnRewardedFailedToDisplay(const std::string& unitID, int error);
  void OnRewardedReceivedReward(const std::string& unitID, const platform::AdReward& reward);

  // Created with the component, so both requests exist by the time OnEnable subscribes to them.
  std::shared_ptr<platform::ShowAdRequest> interstitialRequest = std::make_shared<platform::ShowAdRequest>();
  std::shared_ptr<platform::ShowAdRequest> rewardedRequest = std::make_shared<platform::ShowAdRequest>();
  platform::Ref<platform::AudioListener> audioListener;
  std::function<void()> rewardedReceivedListner;
  std::function<void()> rewardedHiddenListner;
  std::function<void()> rewardedFailedListner;

 private:
  void Subscribe(bool on);
  // Mutes and holds the game when true, and undoes both when false.
  void CoverScreen(bool covered);
};
