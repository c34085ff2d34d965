/*
 * Stores advertisement requests and level events for inspection and lets the caller act out what
 * an advertisement would do. ShowAd raises no callback itself. Display, Hide, Fail and Reward each
 * raise one slot of the newest request, at once and in whatever order they are called.
 */
#include "platform/sdk/RecordingSdk.h"

namespace platform {

void RecordingSdk::ShowAd(AdKind kind, const std::shared_ptr<ShowAdRequest>& request, int level) {
  myAdCalls.push_back({kind, level, request});
}

bool RecordingSdk::SendLevelEvent(std::string_view event, int level) {
  if (!curConsent) return false;
  myLevelEvents.push_back({std::string(event), level});
  return true;
}

std::shared_ptr<ShowAdRequest> RecordingSdk::LatestRequest() const {
  // Only the newest call counts: if its request has expired, an older one that is still alive is
  // not used.
  return myAdCalls.empty() ? nullptr : myAdCalls.back().request.lock();
}

bool RecordingSdk::Display() {
  const auto request = LatestRequest();
  if (request) request->OnDisplayed.Invoke(kUnitId);
  return request != nullptr;
}

bool RecordingSdk::Hide() {
  const auto request = LatestRequest();
  if (request) request->OnHidden.Invoke(kUnitId);
  return request != nullptr;
}

bool RecordingSdk::Fail(int error) {
  const auto request = LatestRequest();
  if (request) request->OnFailedToDisplay.Invoke(kUnitId, error);
  return request != nullptr;
}

bool RecordingSdk::Reward(int amount, const std::string& label) {
  const auto request = LatestRequest();
  if (request) request->OnReceivedReward.Invoke(kUnitId, AdReward{label, amount});
  return request != nullptr;
}

}  // namespace platform
