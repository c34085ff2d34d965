#pragma once
// The SDK on desktop builds: a consent prompt on first start, simulated advertisements drawn over the game,
// interstitial pacing and analytics written to analytics.jsonl in the store's folder and to the event stream.
// Add it to the engine as a system: its countdowns run there in unscaled time, since the game's time stands
// still while an advertisement shows, and every callback is delivered from there, on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/sdk/AdMode.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/SdkScreen.h"

namespace platform {

class DesktopSdk : public PublisherSdk, public EngineSystem {
 public:
  static constexpr const char* kConsentKey = "PUBLISHER_CONSENT";
  static constexpr const char* kInterstitialUnit = "desktop-interstitial";
  static constexpr const char* kRewardedUnit = "desktop-rewarded";
  static constexpr const char* kAnalyticsFile = "analytics.jsonl";

  // Asks for consent when the store holds no answer yet.
  void Initialize() override;
  bool IsInitialized() const override { return curInitialized; }
  bool HasConsent() const override;
  void SetConsent(bool granted) override;
  bool IsAskingConsent() const override { return myConsentScreen != nullptr; }

  void ShowAd(AdKind kind, const std::shared_ptr<ShowAdRequest>& request, int level) override;
  bool SendLevelEvent(std::string_view event, int level) override;

  void SetMode(AdMode mode) { curMode = mode; }
  AdMode Mode() const { return curMode; }
  // Seconds (unscaled) an interstitial must wait after the previous one was shown.
  void SetInterstitialInterval(float seconds) { interstitialInterval = seconds; }
  void SetAdDuration(float seconds) { adDuration = seconds; }

  bool IsShowingAd() const { return myAdScreen != nullptr; }
  // What the close control does: hides the advertisement at once, without a reward.
  void CloseAd();
  // The screen being shown (advertisement or consent prompt), for tools and tests.
  Object* ScreenObject() const;

  void UpdateMotions() override;

 private:
  struct Showing {
    AdKind kind;
    std::weak_ptr<ShowAdRequest> request;
    float remaining = 0.0f;
  };

  std::optional<int> RefusalCode(AdKind kind) const;
  void Refuse(const std::shared_ptr<ShowAdRequest>& request, AdKind kind, int error);
  void OpenAd(AdKind kind, const std::shared_ptr<ShowAdRequest>& request);
  void FinishAd(bool rewarded);
  void ShowCountdown();
  void AskConsent();
  void AppendAnalyticsLine(std::string_view event, int level) const;
  static const char* UnitOf(AdKind kind);

  float interstitialInterval = 30.0f;
  float adDuration = 5.0f;
  AdMode curMode = AdMode::Sim;
  bool curInitialized = false;
  std::optional<float> lastInterstitialTime;
  std::optional<Showing> curShowing;
  std::unique_ptr<SdkScreen> myAdScreen;
  std::unique_ptr<SdkScreen> myConsentScreen;
  // Callbacks wait here for the next frame step, so none runs inside the caller's own request.
  std::vector<std::function<void()>> myPending;
};

}  // namespace platform
