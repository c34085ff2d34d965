// Path motions: length / speed seconds of scaled time, straight segments, look-ahead about z only, clean ends.
#include <cmath>

#include "ComponentScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/PathMotion.h"

namespace componenttest {
namespace {

using platform::PathMotion;
using platform::PathOrientation;

constexpr float kFrame = 0.05f;  // 20 frames a second keeps the arithmetic exact enough to count frames

class Motions : public PhysicsScene {
 protected:
  void SetUp() override { Load(R"([{"name": "Mover", "position": [0, 0, 0]}])"); }
  platform::Object& Mover() { return *world.Find("Mover"); }
  glm::vec3 Position() { return Mover().GetTransform().Position(); }
};

TEST_F(Motions, ArriveAfterLengthOverSpeedAndCompleteOnce) {
  int completions = 0;
  // Length 3 + 4 = 7 at speed 2: 3.5 s, 70 frames of 0.05 s.
  PathMotion::Move(Mover(), {{3, 0, 0}, {3, 4, 0}}, 2.0f, PathOrientation::None(), [&completions] { ++completions; });
  world.Frames(30, kFrame);  // 1.5 s: 3 units along, the corner
  EXPECT_NEAR(Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
  world.Frames(39, kFrame);
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(Position().y, 3.9f, 1e-3f);
  world.Frames(1, kFrame);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Position(), glm::vec3(3, 4, 0));
  world.Frames(5, kFrame);
  EXPECT_EQ(completions, 1);
}

TEST_F(Motions, StandStillAtTimeScaleZero) {
  PathMotion::Move(Mover(), {{10, 0, 0}}, 1.0f);
  world.Frames(10, kFrame);
  const glm::vec3 before = Position();
  platform::Time::timeScale = 0.0f;
  world.Frames(10, kFrame);
  EXPECT_EQ(Position(), before);
  platform::Time::timeScale = 2.0f;
  world.Frames(10, kFrame);
  EXPECT_NEAR(Position().x, before.x + 1.0f, 1e-4f);
}

TEST_F(Motions, LookAheadTurnsAboutZOnlyTowardsThePointFurtherOn) {
  Mover().GetTransform().SetEulerAngles({0, 90, 0});
  // A climb of 45 degrees, then level: the look-ahead sees the bend coming.
  PathMotion::Move(Mover(), {{4, 4, 0}, {8, 4, 0}}, 1.0f, PathOrientation::LookAhead(0.01f));
  world.Frames(20, kFrame);
  const glm::quat rotation = Mover().GetTransform().Rotation();
  EXPECT_NEAR(rotation.x, 0.0f, 1e-6f);
  EXPECT_NEAR(rotation.y, 0.0f, 1e-6f);
  const glm::vec3 right = Mover().GetTransform().Right();
  EXPECT_NEAR(right.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(right.y, std::sqrt(0.5f), 1e-4f);
  world.Frames(180, kFrame);  // past the bend, on the level segment
  EXPECT_NEAR(Mover().GetTransform().Right().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Mover().GetTransform().Right().z, 0.0f, 1e-6f);
}

TEST_F(Motions, KilledOrOrphanedMotionsEndWithoutTheirCallback) {
  int completions = 0;
  auto count = [&completions] { ++completions; };
  const platform::PathMotionHandle killed = PathMotion::Move(Mover(), {{1, 0, 0}}, 1.0f, {}, count);
  world.Frames(5, kFrame);
  PathMotion::Kill(killed);
  EXPECT_FALSE(PathMotion::IsPlaying(killed));
  const glm::vec3 stopped = Position();
  world.Frames(40, kFrame);
  EXPECT_EQ(Position(), stopped);
  const platform::PathMotionHandle orphan = PathMotion::Move(Mover(), {{1, 0, 0}}, 1.0f, {}, count);
  platform::Destroy(&Mover());
  world.Frames(40, kFrame);
  EXPECT_FALSE(PathMotion::IsPlaying(orphan));
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(physics.Motions().Count(), 0);
  EXPECT_FALSE(PathMotion::Move(*platform::CreateObject("Still"), {{1, 0, 0}}, 0.0f).IsValid());
  EXPECT_TRUE(world.Log().ContainsError("needs a positive speed"));
}

// A dynamic body under gravity is carried by its velocity: it keeps to the path, flies on at the path's speed
// past the end, and an obstacle on the way knocks it off the motion for good, without the arrival callback.
TEST_F(Motions, DynamicBodyIsSteeredByItsVelocityAndLeavesThePathAtItsSpeed) {
  Load(R"([{"name": "Ball", "position": [0, 5, 0], "components": [
             {"type": "RigidBody", "angularDrag": 0}, {"type": "SphereCollider", "radius": 0.2}]},
           {"name": "Ball2", "position": [0, 4, 1], "components": [
             {"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.2}]},
           {"name": "Wall", "position": [6, 5, 0], "components": [{"type": "BoxCollider", "size": [0.2, 4, 4]}]}])");
  platform::Object& ball = *world.Find("Ball");
  auto& body = Get<platform::RigidBody>("Ball");
  int completions = 0;
  PathMotion::Move(ball, {{2, 5, 0}, {2, 7, 0}}, 4.0f, {}, [&completions] { ++completions; });
  world.Frames(15, kFrame);  // 0.75 s: 3 units along, one past the corner
  EXPECT_NEAR(ball.GetTransform().Position().x, 2.0f, 0.02f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 6.0f, 0.05f);
  world.Frames(6, kFrame);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(body.Velocity().y, 4.0f, 0.5f);  // the last segment's way, gravity now acting

  platform::Object& ball2 = *world.Find("Ball2");
  const platform::PathMotionHandle blocked =
      PathMotion::Move(ball2, {{10, 4, 1}}, 4.0f, {}, [&completions] { ++completions; });
  world.Frames(60, kFrame);
  EXPECT_FALSE(PathMotion::IsPlaying(blocked));
  EXPECT_LT(ball2.GetTransform().Position().x, 6.0f);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace componenttest
