#pragma once
// The publisher's service for advertisements, consent and level analytics, as the game sees it.
// Callbacks arrive on the main thread; a request is held weakly, so its owner may go away mid-advertisement.
#include <memory>
#include <string_view>

#include "platform/sdk/ShowAdRequest.h"

namespace platform {

enum class AdKind { Interstitial = 0, Rewarded = 1 };

// Error codes passed to a request's failed-to-display slot.
enum AdError : int { kAdErrorNotAvailable = 1, kAdErrorBusy = 2, kAdErrorDisabled = 3 };

class PublisherSdk {
 public:
  virtual ~PublisherSdk() {
    if (theCurrent == this) theCurrent = nullptr;
  }

  // The SDK the game talks to; null until the app installs one.
  static PublisherSdk* Current() { return theCurrent; }
  static void SetCurrent(PublisherSdk* sdk) { theCurrent = sdk; }

  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool HasConsent() const = 0;
  virtual void SetConsent(bool granted) = 0;
  // A consent prompt is up and unanswered: the game waits for it before its first level.
  virtual bool IsAskingConsent() const = 0;

  virtual void ShowAd(AdKind kind, const std::shared_ptr<ShowAdRequest>& request, int level) = 0;
  void ShowInterstitial(const std::shared_ptr<ShowAdRequest>& request, int level) {
    ShowAd(AdKind::Interstitial, request, level);
  }
  void ShowRewarded(const std::shared_ptr<ShowAdRequest>& request, int level) {
    ShowAd(AdKind::Rewarded, request, level);
  }

  // `event` is "Level Started", "Level Complete", "Level Failed" or "Level Restarted". False when the event was
  // dropped (no consent), so nobody reports it as submitted.
  virtual bool SendLevelEvent(std::string_view event, int level) = 0;
  bool LevelStarted(int level) { return SendLevelEvent("Level Started", level); }
  bool LevelComplete(int level) { return SendLevelEvent("Level Complete", level); }
  bool LevelFailed(int level) { return SendLevelEvent("Level Failed", level); }

 private:
  static inline PublisherSdk* theCurrent = nullptr;
};

}  // namespace platform
