#include "flow/LevelAnalytics.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/EventStream.h"
#include "platform/core/Log.h"

void LevelAnalytics::Report(bool enabled, std::string_view event, int levelNumber) {
  const std::string number = std::to_string(levelNumber);
  if (!enabled) {
    platform::Log::Info("<color=red><b>ANALYTICS OFF</b></color> " + std::string(event) + ": " + number);
    return;
  }
  platform::EventStream::Write("analytics", {{"event", event}, {"level", levelNumber}});
  platform::Log::Info("<color=blue><b>ANALYTICS ON</b></color> Submited to analytics: " + std::string(event) + ": " +
                      number);
}
