/*
 * The panel's buttons reach these methods by the names registered in Describe. Loading and
 * restarting both close the panel first and then go through LiveGameManager, which logs an error
 * and gives null when there is no manager to ask.
 */
#include "flow/LevelLoaderTester.h"

#include <charconv>
#include <limits>
#include <string>

#include "flow/GameManager.h"
#include "platform/core/Log.h"

namespace {

// The whole text must be a whole number: "12" but not "12a", "" or "1.5". The lowest int has no position before it.
bool ParseLevelNumber(const std::string& text, int& number) {
  const char* end = text.data() + text.size();
  // A number too large for int comes back as an error, while "12a" succeeds but stops at the "a",
  // so both the error and the stopping point are checked.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end && !text.empty() && number != std::numeric_limits<int>::min();
}

GameManager* LiveGameManager() {
  if (!GameManager::Instance) platform::Log::Error("LevelLoaderTester: no game manager");
  return GameManager::Instance;
}

}  // namespace

PLATFORM_REGISTER(LevelLoaderTester)

void LevelLoaderTester::Describe(platform::TypeBuilder<LevelLoaderTester>& t) {
  t.Field("levelIF", &LevelLoaderTester::levelIF)
      .Method("LoadLevel", &LevelLoaderTester::LoadLevel)
      .Method("RestarLevel", &LevelLoaderTester::RestarLevel)
      .Method("Toggle", &LevelLoaderTester::Toggle)
      .Method("Close", &LevelLoaderTester::Close);
}

void LevelLoaderTester::Toggle() { GetObject().SetActive(!GetObject().ActiveSelf()); }

void LevelLoaderTester::Close() { GetObject().SetActive(false); }

void LevelLoaderTester::LoadLevel() {
  // Closing comes before the checks, so the panel goes away even when the text is refused.
  Close();
  int number = 0;
  if (!levelIF || !ParseLevelNumber(levelIF->text, number)) {
    platform::Log::Info("LevelLoaderTester: \"" + (levelIF ? levelIF->text : std::string()) +
                        "\" is not a level number");
    return;
  }
  // The typed number counts from 1 and the position from 0, so "12" asks for 11. ParseLevelNumber
  // has ruled out the one value for which this subtraction would overflow.
  if (GameManager* manager = LiveGameManager()) manager->LoadLevel(number - 1, false);
}

void LevelLoaderTester::RestarLevel() {
  Close();
  if (GameManager* manager = LiveGameManager()) manager->RestartLevel();
}
