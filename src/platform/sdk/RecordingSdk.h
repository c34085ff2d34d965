#pragma once
// An SDK for tests: remembers every request and event; the test plays the advertisement's part by hand.
#include <string>
#include <vector>

#include "platform/sdk/PublisherSdk.h"

namespace platform {

class RecordingSdk : public PublisherSdk {
 public:
  struct AdCall {
    AdKind kind;
    int level;
    std::weak_ptr<ShowAdRequest> request;
  };
  struct LevelEvent {
    std::string event;
    int level;
  };

  void Initialize() override { myInitializeCount++; }
  bool IsInitialized() const override { return myInitializeCount > 0; }
  bool HasConsent() const override { return curConsent; }
  void SetConsent(bool granted) override {
    curConsent = granted;
    curAskingConsent = false;
  }
  bool IsAskingConsent() const override { return curAskingConsent; }
  // Puts a consent question up, as a first start would; SetConsent answers it.
  void AskConsent() { curAskingConsent = true; }
  void ShowAd(AdKind kind, const std::shared_ptr<ShowAdRequest>& request, int level) override;
  // Recorded only with consent.
  bool SendLevelEvent(std::string_view event, int level) override;

  // Raise a slot of the latest request; false when there is none or its owner is gone.
  bool Display();
  bool Hide();
  bool Fail(int error = kAdErrorNotAvailable);
  bool Reward(int amount = 1, const std::string& label = "reward");

  const std::vector<AdCall>& AdCalls() const { return myAdCalls; }
  const std::vector<LevelEvent>& LevelEvents() const { return myLevelEvents; }
  int InitializeCount() const { return myInitializeCount; }

  static constexpr const char* kUnitId = "recording-unit";

 private:
  std::shared_ptr<ShowAdRequest> LatestRequest() const;

  std::vector<AdCall> myAdCalls;
  std::vector<LevelEvent> myLevelEvents;
  int myInitializeCount = 0;
  bool curConsent = true;
  bool curAskingConsent = false;
};

}  // namespace platform
