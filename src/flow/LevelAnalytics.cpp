/*
 * Report builds one text per event, such as "Level Failed: 7", and uses it in whichever log line
 * fits: analytics off, no SDK, or submitted.
 */
#include "flow/LevelAnalytics.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/PublisherSdk.h"

void LevelAnalytics::Report(bool enabled, std::string_view event, int levelNumber) {
  const std::string line = std::string(event) + ": " + std::to_string(levelNumber);
  if (!enabled) {
    platform::Log::Info("<color=red><b>ANALYTICS OFF</b></color> " + line);
    return;
  }
  platform::PublisherSdk* sdk = platform::PublisherSdk::Current();
  if (!sdk) {
    // Runs without the publisher's service (headless ones) submit nothing and must not claim otherwise.
    platform::Log::Warning("No publisher SDK: " + line + " not submitted");
    return;
  }
  // A send that returns false ends here without a log line, so the line below stands only for
  // events the SDK took.
  if (!sdk->SendLevelEvent(event, levelNumber)) return;
  platform::Log::Info("<color=blue><b>ANALYTICS ON</b></color> Submited to analytics: " + line);
}
