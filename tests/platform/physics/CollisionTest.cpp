// Contacts through the frame loop: both objects hear of a new pair once, with the approach speed before impact.
#include "ComponentScene.h"
#include "platform/physics/PathFollower.h"

namespace componenttest {
namespace {

using platform::RigidBody;

// The wall's near face is at x = 0.9, so the ball of radius 0.25 touches it with its centre at
// 0.65. Gravity is off so that the ball arrives with the speed it was given.
constexpr const char* kWallAndBall = R"([
  {"name": "Wall", "position": [1, 0, 0], "components": [
    {"type": "BoxCollider", "size": [0.2, 3, 3]}, {"type": "ContactLog"}]},
  {"name": "Ball", "components": [
    {"type": "RigidBody", "useGravity": false, "angularDrag": 0},
    {"type": "SphereCollider", "radius": 0.25}, {"type": "ContactLog", "deathSpeed": 2}]}])";

class Contacts : public PhysicsScene {};

TEST_F(Contacts, RelativeSpeedAtTheThresholdIsToldApart) {
  struct Case {
    float speed;
    bool dies;
  };
  // The limit itself kills: 2.0 is lethal and 1.99 is not, so a small error in the reported speed
  // would show up as the wrong outcome.
  for (const Case c : {Case{2.0f, true}, Case{1.99f, false}}) {
    Load(kWallAndBall);
    Get<RigidBody>("Ball").SetVelocity({c.speed, 0.0f, 0.0f});
    // Half a second is enough: at 1.99 the ball covers the 0.65 to the wall in about 0.33 seconds.
    world.Frames(30);
    const ContactLog& ball = Get<ContactLog>("Ball");
    // Asserted, since the lines below read the first entry.
    ASSERT_EQ(ball.entries.size(), 1u) << c.speed << ": one report per new pair";
    EXPECT_EQ(ball.entries[0].other, "Wall");
    EXPECT_FLOAT_EQ(ball.entries[0].speed, c.speed);
    EXPECT_EQ(ball.dead, c.dies) << c.speed;
    const ContactLog& wall = Get<ContactLog>("Wall");
    // The wall has no RigidBody, only a collider.
    ASSERT_EQ(wall.entries.size(), 1u) << "the static side hears of it too";
    EXPECT_EQ(wall.entries[0].other, "Ball");
  }
}

TEST_F(Contacts, KinematicBodyOnAPathHitsAStaticWall) {
  Load(R"([
    {"name": "Wall", "position": [3, 0, 0], "components": [
      {"type": "BoxCollider", "size": [0.5, 4, 4]}, {"type": "ContactLog"}]},
    {"name": "Rocket", "components": [
      {"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.4, 0.2, 0.2]},
      {"type": "PathFollower", "waypoints": [[1, 0, 0], [6, 0, 0]], "speed": 5},
      {"type": "ContactLog", "deathSpeed": 1000}]}])");
  world.Frames(40);
  const ContactLog& rocket = Get<ContactLog>("Rocket");
  ASSERT_TRUE(rocket.Heard("Wall"));
  // Frames (60 Hz) and steps (50 Hz) alias: a step carries one or two frames of path motion.
  EXPECT_NEAR(rocket.entries[0].speed, 5.0f, 0.05f) << "the kinematic body counts with its path speed";
  EXPECT_TRUE(Get<ContactLog>("Wall").Heard("Rocket"));
  // The wall's face is at 2.75 and the rocket is 0.2 long ahead of its centre, so they meet with
  // the centre near 2.55. A rocket past 2.5 has really flown there.
  EXPECT_GT(world.Find("Rocket")->GetTransform().Position().x, 2.5f);
}

TEST_F(Contacts, ObjectSwitchedOffByAnEarlierContactHearsNoMore) {
  // Two balls reach the wall in the same step; the wall's first report switches the second ball off.
  Load(R"([
    {"name": "Wall", "position": [1, 0, 0], "components": [{"type": "BoxCollider", "size": [0.2, 6, 3]}]},
    {"name": "First", "position": [0, -1, 0], "components": [
      {"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.25}]},
    {"name": "Second", "position": [0, 1, 0], "components": [
      {"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.25},
      {"type": "ContactLog"}]}])");
  platform::Object* second = world.Find("Second");
  // The listener runs while the contacts of the step are being reported, when Second's own contact
  // is still waiting. That one must be dropped because its object is no longer active.
  Get<RigidBody>("First").OnContact.Add([second](const platform::Collision&) { second->SetActive(false); });
  // Equal speeds and equal starting x make both balls arrive in the same step; with different
  // values Second could report before it is switched off.
  Get<RigidBody>("First").SetVelocity({3.0f, 0.0f, 0.0f});
  Get<RigidBody>("Second").SetVelocity({3.0f, 0.0f, 0.0f});
  world.Frames(30);
  EXPECT_FALSE(second->ActiveInHierarchy());
  EXPECT_TRUE(second->GetComponent<ContactLog>()->entries.empty());
  // Switching an object off also takes its body out of the physics world, which leaves two of the
  // three.
  EXPECT_EQ(Bodies(), 2) << "wall and first ball";
}

}  // namespace
}  // namespace componenttest
