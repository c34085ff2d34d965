#pragma once
// One level played headless the way `pathblast --headless` plays it, in the tools' headless world: a seeded random
// source, a store of its own, scripted input, null audio and rendering, no publisher SDK, frames of 1/60 s. Shots
// are taken as a player takes them, one pointer event a frame: strokes drawn from the hero's chest, aims dragged
// on the screen for the sling. Every event is kept as the script that replays the session from the level's first
// frame at any screen shape: strokes as points of the drawing plane, drags as shares of the screen.
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/HeadlessWorld.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInputSource.h"
#include "shared/LevelProof.h"
#include "solver/LevelFacts.h"
#include "solver/Shot.h"
#include "solver/Standing.h"

namespace platform {
class RigidBody;
class Transform;
}  // namespace platform

class SlingshotController;

namespace solver {

class LevelSession {
 public:
  using ScriptEvent = platform::ScriptedInputSource::ScriptEvent;

  // Played on a screen of `screen` pixels.
  explicit LevelSession(unsigned seed, glm::ivec2 screen = LevelProof::kScreens.front());
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  // Opens the scene as the game's first one; false with `error` set to one line.
  bool Load(const std::string& scene, std::string& error);
  // Reaches the level of the build list the way a player does: the scene before it opened as the game's first one,
  // then left by NEXT's own call (the splash loads the stored first level itself), the level loaded behind the scene
  // loader's transition with the game manager and the physics world carried over. False with `error` set.
  bool LoadFromTheLevelBefore(int buildIndex, std::string& error);
  // Plays a script file counted from the level's first frame, each event `shift` frames later (earlier when
  // negative); call once the level is loaded.
  bool LoadScript(const std::filesystem::path& file, std::string& error, int shift = 0);

  // Plays a script of screen pixels (as pathblast --record writes it) from the level's first frame, keeping each
  // pointer event in the level's own terms as it plays: where the hero reads it on the drawing plane, at a sling as
  // a share of the screen. Call once the level is opened on its own; false with `error` set.
  bool Restate(const std::filesystem::path& file, std::string& error);
  // From the level's first frame until a shot may be taken and the level stands still.
  void Intro();
  // Each shot while the level is undecided and rockets are left: taken, then its rocket and the level's settling
  // waited for (a pending win until it is final). The kills of each shot taken.
  std::vector<int> PlayOn(const std::vector<Shot>& shots);
  // Frames until the game manager's outcome is final, at most `maxFrames`.
  void RunToOutcome(int maxFrames);

  Standing CurrentStanding() const;
  LevelFacts Facts() const;
  // From the latest shot's blast to the nearest enemy that stood before it; kNoBlast when nothing blew up.
  float LastMiss() const { return myLastMiss; }
  int FrameCount() const;
  bool SaveScript(const std::filesystem::path& file, std::string& error) const;

  static constexpr float kNoBlast = 1000.0f;

 private:
  void Frame();
  int Shoot(const Shot& shot);
  void Touch(const ScriptEvent& event);
  void Pointer(ScriptEvent::Kind kind, glm::vec2 at);
  void Press(ScriptEvent::Kind kind, glm::vec2 share);
  void Draw(const Stroke& stroke);
  void Drag(const Aim& aim);
  // As shares of the screen.
  glm::vec2 PressPoint(glm::vec2 drag) const;
  void FollowRocket();
  const platform::Transform* Flying() const;
  void Settle(int minFrames);
  bool AnythingMoving() const;
  bool CanShoot() const;
  bool IsDecided() const;
  bool IsWinPending() const;
  Standing::Verdict CurrentVerdict() const;
  glm::vec2 StartPoint() const;
  static SlingshotController* Sling();
  std::vector<Target> Targets() const;
  std::vector<glm::vec2> EnemyCentres() const;

  platform::LogCapture myLog;
  app::HeadlessWorld myWorld;
  std::vector<ScriptEvent> myEvents;
  mutable std::vector<platform::RigidBody*> myBodies;
  // Where the latest shot's rocket or throwable was last seen, within a frame's flight of its blast.
  glm::vec2 myLastBlast{0.0f};
  bool myBlasted = false;
  float myLastMiss = kNoBlast;
};

}  // namespace solver
