/*
 * Sets up and drives a whole game for tests without a window. The constructor starts the systems
 * and then sets screen, random seed, SDK and store; Boot opens a scene, and the input helpers turn
 * world or screen positions into scripted pointer events. Each event is followed by one frame, so
 * a gesture takes game time as it plays.
 */
#include "HeadlessGame.h"

#include <cmath>

#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace game_tests {

HeadlessGame::HeadlessGame(int width, int height) {
  world.Run({.input = &input});
  platform::Screen::SetSize(width, height);
  platform::Random::InitState(1);  // the game's own default seed
  platform::PublisherSdk::SetCurrent(&sdk);
  // Drops a store left open by an earlier test before opening one in this world's own folder.
  platform::Store::Close();
  platform::Store::Open(world.TempDir() / "store");
}

// The screen size is shared by all tests, so the default is put back. The store is closed here,
// before the members, the world among them, are destroyed.
HeadlessGame::~HeadlessGame() {
  platform::Store::Close();
  platform::Screen::SetSize(1080, 1920);
}

platform::SceneManager& HeadlessGame::Scenes() { return world.Engine().Scenes(); }

bool HeadlessGame::Boot(int buildIndex) {
  if (!Scenes().LoadBuildList("build.json")) return false;
  Scenes().LoadScene(buildIndex);
  Scenes().ProcessLoads();
  return ActiveScene() == buildIndex;
}

// Rounds to the nearest frame: half a second is 30 frames at 1/60 s and 15 at 1/30 s.
void HeadlessGame::Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / frameTime))); }

int HeadlessGame::ActiveScene() { return Scenes().GetActiveScene().BuildIndex(); }

void HeadlessGame::Pointer(PointerKind kind, const glm::vec3& at) {
  const glm::vec3 screen = platform::Camera::Main()->WorldToScreenPoint(at);
  PointerOnScreen(kind, {screen.x, screen.y});
}

void HeadlessGame::PointerOnScreen(PointerKind kind, glm::vec2 at) {
  // Stamped for the coming frame, which the next line runs.
  input.Add({platform::Time::frameCount + 1, kind, at, ""});
  Frames(1);
}

void HeadlessGame::Stroke(const glm::vec3& from, const glm::vec3& to, int steps) { StrokeThrough({from, to}, steps); }

void HeadlessGame::StrokeThrough(const std::vector<glm::vec3>& points, int steps) {
  if (points.empty()) return;
  Pointer(PointerKind::PointerDown, points.front());
  for (size_t leg = 1; leg < points.size(); ++leg) {
    // Starts at 1 because the leg's first point has already been visited; the last step has t = 1
    // and lands exactly on the next point.
    for (int step = 1; step <= steps; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(steps);
      Pointer(PointerKind::PointerMove, glm::mix(points[leg - 1], points[leg], t));
    }
  }
  Pointer(PointerKind::PointerUp, points.back());
}

void HeadlessGame::Click(const std::string& path) {
  platform::Object& part = ManagerPart(path);
  // Read once, so press and release hit the same spot even if the element moves in between.
  const glm::vec2 at = part.GetComponent<platform::RectTransform>()->PivotScreenPosition();
  PointerOnScreen(PointerKind::PointerDown, at);
  PointerOnScreen(PointerKind::PointerUp, at);
}

platform::Object& HeadlessGame::ManagerPart(const std::string& path) {
  platform::Transform* part = GameManager::Instance ? GameManager::Instance->GetTransform().Find(path) : nullptr;
  EXPECT_NE(part, nullptr) << path;
  // After a missing path the manager's own object is returned, so the test fails but can run on.
  return part ? part->GetObject() : GameManager::Instance->GetObject();
}

int HeadlessGame::ErrorLines() {
  int errors = 0;
  for (const auto& line : world.Log().Lines()) errors += line.level == platform::LogLevel::Error;
  return errors;
}

std::string HeadlessGame::Errors() {
  std::string text;
  for (const auto& line : world.Log().Lines()) {
    if (line.level == platform::LogLevel::Error) text += line.text + "\n";
  }
  return text;
}

}  // namespace game_tests
