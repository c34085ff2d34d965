#pragma once
// The level events sent to analytics through the publisher SDK, with the log line that shows each one
// (or shows that analytics are off).
#include <string_view>

class LevelAnalytics {
 public:
  static void LevelStarted(bool enabled, int levelNumber) { Report(enabled, "Level Started", levelNumber); }
  static void LevelComplete(bool enabled, int levelNumber) { Report(enabled, "Level Complete", levelNumber); }
  static void LevelFailed(bool enabled, int levelNumber) { Report(enabled, "Level Failed", levelNumber); }
  // A new attempt at the level, asked for on the HUD.
  static void LevelRestarted(bool enabled, int levelNumber) { Report(enabled, "Level Restarted", levelNumber); }

 private:
  static void Report(bool enabled, std::string_view event, int levelNumber);
};
