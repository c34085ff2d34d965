/*
 * Stands in for a publisher SDK with timed advertisement pages, refusals by error code and
 * analytics that depend on a stored consent answer. ShowAd either refuses a request or opens a
 * page, with curShowing holding the running advertisement. Both outcomes queue their callbacks in
 * myPending. UpdateMotions advances the countdown and then delivers the queue, so no request hears
 * anything until it runs. A request whose owner has let go of it by then is skipped silently.
 */
#include "platform/sdk/DesktopSdk.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/EventStream.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"

namespace platform {
namespace {

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

const char* ModeName(AdMode mode) {
  switch (mode) {
    case AdMode::Off: return "off";
    case AdMode::Sim: return "sim";
    case AdMode::Fail: return "fail";
  }
  return "sim";
}

}  // namespace

void DesktopSdk::Initialize() {
  if (curInitialized) return;
  curInitialized = true;
  Log::Info(std::string("Publisher SDK initialised, advertisements: ") + ModeName(curMode));
  // Tests for the key, not for consent: a stored 0 is an answer too and must not bring the prompt
  // back.
  if (!Store::HasKey(kConsentKey)) AskConsent();
}

bool DesktopSdk::HasConsent() const { return Store::GetInt(kConsentKey, 0) == 1; }

void DesktopSdk::SetConsent(bool granted) {
  Store::SetInt(kConsentKey, granted ? 1 : 0);
  // Dropping the screen is what ends IsAskingConsent. It is harmless when consent is set with no
  // prompt up.
  myConsentScreen.reset();
  Log::Info(granted ? "Publisher SDK: analytics consent given" : "Publisher SDK: analytics consent declined");
}

void DesktopSdk::AskConsent() {
  myConsentScreen = std::make_unique<SdkScreen>("PublisherConsent", "Your privacy");
  myConsentScreen->SetMessage("May we record which levels\nyou start, finish and fail,\nto make the game better?");
  myConsentScreen->AddControl("Decline", "No, thanks", [this] { SetConsent(false); });
  myConsentScreen->AddControl("Accept", "Accept", [this] { SetConsent(true); });
}

void DesktopSdk::ShowAd(AdKind kind, const std::shared_ptr<ShowAdRequest>& request, int level) {
  // A null request is dropped without a log line or callback.
  if (!request) return;
  if (const std::optional<int> error = RefusalCode(kind)) {
    Log::Info("Publisher SDK: " + std::string(UnitOf(kind)) + " not shown for level " + std::to_string(level) +
              ", error " + std::to_string(*error));
    Refuse(request, kind, *error);
    return;
  }
  OpenAd(kind, request);
}

std::optional<int> DesktopSdk::RefusalCode(AdKind kind) const {
  // The order of the checks decides the code: Off reports disabled even before Initialize, and a
  // running advertisement reports busy even when pacing would refuse as well.
  if (curMode == AdMode::Off) return kAdErrorDisabled;
  if (curMode == AdMode::Fail || !curInitialized) return kAdErrorNotAvailable;
  if (curShowing) return kAdErrorBusy;
  // Only interstitials are paced, and the first one passes because no time is stored yet. With an
  // interval of 30, one shown at 100 s blocks another at 129 s but not at 130 s.
  const bool paced = kind == AdKind::Interstitial && lastInterstitialTime &&
                     Time::unscaledTime - *lastInterstitialTime < interstitialInterval;
  if (paced) return kAdErrorNotAvailable;
  return std::nullopt;
}

void DesktopSdk::Refuse(const std::shared_ptr<ShowAdRequest>& request, AdKind kind, int error) {
  myPending.push_back([weak = std::weak_ptr(request), unit = UnitOf(kind), error] {
    if (const auto live = weak.lock()) live->OnFailedToDisplay.Invoke(unit, error);
  });
}

void DesktopSdk::OpenAd(AdKind kind, const std::shared_ptr<ShowAdRequest>& request) {
  curShowing = Showing{kind, request, adDuration};
  // Pacing counts from the opening of the page, not from its closing.
  if (kind == AdKind::Interstitial) lastInterstitialTime = Time::unscaledTime;
  myAdScreen = std::make_unique<SdkScreen>("PublisherAd", kind == AdKind::Interstitial ? "Advertisement"
                                                                                         : "Rewarded advertisement");
  myAdScreen->AddControl("Close", "Close", [this] { CloseAd(); });
  // Reads both curShowing and myAdScreen, so it must come after they are set. It puts the first
  // text up without waiting for a frame.
  ShowCountdown();
  myPending.push_back([weak = std::weak_ptr(request), unit = UnitOf(kind)] {
    if (const auto live = weak.lock()) live->OnDisplayed.Invoke(unit);
  });
}

void DesktopSdk::CloseAd() {
  // FinishAd dereferences curShowing, so a close with no advertisement running has to stop here.
  if (curShowing) FinishAd(false);
}

void DesktopSdk::FinishAd(bool rewarded) {
  // Copied first, because the reset destroys the kind and the request that the queued callback
  // needs.
  const Showing finished = *curShowing;
  curShowing.reset();
  myAdScreen.reset();
  myPending.push_back([weak = finished.request, unit = UnitOf(finished.kind), rewarded] {
    // Locked once for both slots, so the request survives even if the reward handler releases its
    // owner's pointer.
    const auto live = weak.lock();
    if (!live) return;
    // The reward comes before the hidden call, so a listener knows by then whether it was earned.
    // Closing early raises only OnHidden.
    if (rewarded) live->OnReceivedReward.Invoke(unit, AdReward{"second chance", 1});
    live->OnHidden.Invoke(unit);
  });
}

void DesktopSdk::ShowCountdown() {
  // Rounded up, so 4.2 s reads as 5 and the text does not reach 0 while the page is up.
  const int seconds = static_cast<int>(std::ceil(curShowing->remaining));
  const bool rewarded = curShowing->kind == AdKind::Rewarded;
  myAdScreen->SetMessage((rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s");
}

void DesktopSdk::UpdateMotions() {
  if (curShowing) {
    curShowing->remaining -= Time::unscaledDeltaTime;
    if (curShowing->remaining <= 0.0f) {
      FinishAd(curShowing->kind == AdKind::Rewarded);
    } else {
      ShowCountdown();
    }
  }
  // The queue is moved out before it runs, since a callback may call ShowAd and append to
  // myPending. Such additions wait for the next step instead of disturbing this loop.
  const std::vector<std::function<void()>> due = std::move(myPending);
  myPending.clear();
  for (const auto& call : due) call();
}

Object* DesktopSdk::ScreenObject() const {
  // An advertisement takes precedence if a consent prompt exists at the same time.
  if (myAdScreen) return myAdScreen->Root();
  return myConsentScreen ? myConsentScreen->Root() : nullptr;
}

bool DesktopSdk::SendLevelEvent(std::string_view event, int level) {
  if (!HasConsent()) {
    Log::Info("Publisher SDK: no analytics consent, " + std::string(event) + " not recorded");
    return false;
  }
  EventStream::Write("analytics", {{"event", event}, {"level", level}});
  AppendAnalyticsLine(event, level);
  return true;
}

void DesktopSdk::AppendAnalyticsLine(std::string_view event, int level) const {
  // Without a store folder the line is skipped, yet SendLevelEvent still returns true because the
  // event stream has the event.
  if (Store::Folder().empty()) return;
  std::ofstream file(Store::Folder() / kAnalyticsFile, std::ios::app);
  file << nlohmann::json{{"time", UtcNow()}, {"event", event}, {"level", level}}.dump() << '\n';
  // A failed open shows up here too, as writing to an unopened stream sets its error state.
  if (!file) Log::Warning("Publisher SDK: cannot write " + (Store::Folder() / kAnalyticsFile).string());
}

const char* DesktopSdk::UnitOf(AdKind kind) {
  return kind == AdKind::Interstitial ? kInterstitialUnit : kRewardedUnit;
}

}  // namespace platform
