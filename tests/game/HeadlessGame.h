#pragma once
// The shipped game in one test: the standard systems around a fresh engine, the shipped build list, an empty
// store, scripted pointer input, a recording publisher SDK and a null renderer; frames of `frameTime`, 1/60 s
// unless a test plays at another frame rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/ScriptedInputSource.h"
#include "platform/sdk/RecordingSdk.h"
#include "support/TestWorld.h"

namespace platform {
class Object;
class SceneManager;
}  // namespace platform

namespace game_tests {

class HeadlessGame {
 public:
  using PointerKind = platform::ScriptedInputSource::ScriptEvent::Kind;

  // A screen of `width` × `height` pixels (the headless phone by default).
  explicit HeadlessGame(int width = 1080, int height = 1920);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  platform::SceneManager& Scenes();
  // Opens a scene of the build list as the game's first one; false when it did not load.
  bool Boot(int buildIndex);
  void Frames(int count) { world.Frames(count, frameTime); }
  void Seconds(float seconds);
  int ActiveScene();

  // One frame whose pointer event lies on the screen point of a world position, or on a screen point.
  void Pointer(PointerKind kind, const glm::vec3& at);
  void PointerOnScreen(PointerKind kind, glm::vec2 at);
  // A stroke in world positions: down at `from`, `steps` moves to `to`, up there; one frame each.
  void Stroke(const glm::vec3& from, const glm::vec3& to, int steps = 16);
  // Down at the first point, through the others in straight legs of `steps` moves, up at the last.
  void StrokeThrough(const std::vector<glm::vec3>& points, int steps = 12);
  // A press and release on the centre of a screen element of the game manager.
  void Click(const std::string& path);
  platform::Object& ManagerPart(const std::string& path);

  int ErrorLines();
  std::string Errors();

  float frameTime = 1.0f / 60.0f;
  platform::RecordingSdk sdk;  // outlives the world, whose ads manager still holds it
  platform::ScriptedInputSource input;
  testing_support::TestWorld world;
};

}  // namespace game_tests
