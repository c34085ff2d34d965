// The destruction kit: frozen fragments, one activation, blasts that free and throw, volumes that free on touch.
#include "ComponentScene.h"
#include "platform/physics/ActivationVolume.h"
#include "platform/physics/Bomb.h"
#include "platform/physics/Destructible.h"

namespace componenttest {
namespace {

using platform::Destructible;
using platform::RigidBody;

// A 2 x 2 wall of bricks named "<wall>/B<row><column>" standing on the ground at x; `settings` go to its
// Destructible.
std::string Wall(const std::string& name, float x, const std::string& settings = "") {
  // Bricks are cubes of 0.5 that touch without a gap: the rows are centred at y 0.25 and 0.75, the
  // columns at z -0.25 and 0.25. They are written row by row, and the tests count on that order in
  // Fragments(): 0 is B00, 1 is B01, 2 is B10 and 3 is B11.
  std::string bricks;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      if (!bricks.empty()) bricks += ",";
      bricks += R"({"name": "B)" + std::to_string(row) + std::to_string(column) + R"(", "position": [0, )" +
                std::to_string(0.25f + 0.5f * row) + ", " + std::to_string(0.5f * column - 0.25f) +
                R"(], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})";
    }
  }
  // The settings are bare members without braces, such as "activateAtRest": true. The comma before
  // them is added just when there are some, or the JSON would not parse.
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "components": [{"type": "Destructible")" + (settings.empty() ? "" : ", " + settings) +
         R"(}], "children": [)" + bricks + "]}";
}

// The top of the ground lies at y 0, where the lower row of bricks begins. It has a collider but
// no RigidBody.
constexpr const char* kGround =
    R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 10]}]})";

class Destruction : public PhysicsScene {
 protected:
  glm::vec3 BrickPosition(const std::string& path) { return world.Find(path)->GetTransform().Position(); }
  static int Sleeping(const Destructible& structure) {
    int asleep = 0;
    for (const auto& fragment : structure.Fragments()) asleep += fragment->IsSleeping() ? 1 : 0;
    return asleep;
  }
};

constexpr const char* kAtRest = R"("activateAtRest": true)";

TEST_F(Destruction, FragmentsHoldUntilActivationWhichHappensOnce) {
  // The ball flies at y 0.75 and z 0, the height of the upper row and the seam between its two
  // bricks, so it strikes B10 and B11.
  Load(std::string("[") + kGround + "," + Wall("Wall", 0.0f) + R"(,
    {"name": "Ball", "position": [-2, 0.75, 0], "components": [
      {"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.2}]}])");
  Destructible& wall = Get<Destructible>("Wall");
  ASSERT_EQ(wall.Fragments().size(), 4u);
  int activations = 0;
  wall.OnActivated.Add([&activations](Destructible&) { ++activations; });
  const glm::vec3 top = BrickPosition("Wall/B10");
  Get<RigidBody>("Ball").SetVelocity({6.0f, 0.0f, 0.0f});
  world.Frames(40);
  EXPECT_EQ(BrickPosition("Wall/B10"), top) << "a held fragment does not move when struck";
  EXPECT_FALSE(wall.IsActivated());
  // The brick is held by reference from here on: activation takes it out of the wall, and the path
  // "Wall/B10" no longer leads to it.
  RigidBody& brick = *wall.Fragments()[2];
  wall.Activate();
  // The second call must change nothing; the listener's count of 1 below shows that it was not
  // told again.
  wall.Activate();
  EXPECT_EQ(activations, 1);
  EXPECT_FALSE(brick.IsKinematic());
  EXPECT_EQ(brick.GetObject().Parent(), nullptr) << "fragments leave as free bodies";
  EXPECT_EQ(brick.GetTransform().Position(), top);
  // B10 is the brick on the negative z side, so this velocity leads away from its neighbour B11
  // and nothing is in its way.
  brick.SetVelocity({0.0f, 0.0f, -3.0f});
  world.Frames(30);
  EXPECT_LT(brick.GetTransform().Position().z, top.z - 0.5f);
}

TEST_F(Destruction, ImpactAtTheSetSpeedActivates) {
  struct Case {
    float speed;
    bool activates;
  };
  // The threshold is set to 4 below, with one speed on each side of it. The ball flies at the
  // centre of B00, so it meets the brick head on.
  for (const Case c : {Case{5.0f, true}, Case{3.0f, false}}) {
    Load(std::string("[") + kGround + "," + Wall("Wall", 0.0f) + R"(,
      {"name": "Ball", "position": [-2, 0.25, -0.25], "components": [
        {"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.2}]}])");
    Get<Destructible>("Wall").activateOnImpactSpeed = 4.0f;
    Get<Destructible>("Wall").OnEnable();  // takes the threshold set after loading
    Get<RigidBody>("Ball").SetVelocity({c.speed, 0.0f, 0.0f});
    world.Frames(40);
    EXPECT_EQ(Get<Destructible>("Wall").IsActivated(), c.activates) << c.speed;
  }
}

// Set free at rest, a structure is left out of the simulation, which would let a tall stack sag and creep over.
TEST_F(Destruction, AStructureSetFreeAtRestStandsAsleepUntilAMovingBodyStirsIt) {
  // The ball spans y 0.05 to 0.25: clear of the ground and below the middle of B00, which reaches
  // from 0 to 0.5. With a mass of 20 it pushes the brick out and does not bounce off.
  Load(std::string("[") + kGround + "," + Wall("Wall", 0.0f, kAtRest) + R"(,
    {"name": "Ball", "position": [-3, 0.15, -0.25], "components": [
      {"type": "RigidBody", "mass": 20, "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]}])");
  world.Frames(2);
  Destructible& wall = Get<Destructible>("Wall");
  // Both transforms are taken before the activation, while the fragments are still children of the
  // wall, and are followed after they have left it.
  const platform::Transform& struck = wall.Fragments()[0]->GetTransform();  // B00
  const platform::Transform& above = wall.Fragments()[2]->GetTransform();   // B10, on B00
  const glm::vec3 top = above.Position();
  wall.Activate();
  EXPECT_FALSE(wall.Fragments()[0]->IsKinematic());
  EXPECT_EQ(Sleeping(wall), 4);
  world.Frames(120);
  // A sleeping body is not moved by the simulation at all, so its position can be compared exactly
  // after 120 frames.
  EXPECT_EQ(above.Position(), top) << "nothing moved it";
  EXPECT_EQ(Sleeping(wall), 4);
  // The ball knocks the lower brick of one column out from under the upper one, which falls.
  Get<RigidBody>("Ball").SetVelocity({8.0f, 0.0f, 0.0f});
  world.Frames(90);
  EXPECT_GT(struck.Position().x, 0.5f) << "the struck brick flew";
  // The upper brick rested 0.5 above the ground; a drop of more than 0.3 means that it lost its
  // support and did not merely tilt.
  EXPECT_LT(above.Position().y, top.y - 0.3f) << "the brick above it fell";
}

TEST_F(Destruction, BombFreesTheDestructiblesItReachesAndThrowsMovingBodies) {
  // The rocket stands at x 0 with a range of 2.5. The near wall begins at x 0.75 and is reached,
  // the far one at 7.75 is not. The crate stands on the other side, so the blast has to throw it
  // towards negative x.
  Load(std::string("[") + kGround + "," + Wall("Near", 1.0f) + "," + Wall("Far", 8.0f) + R"(,
    {"name": "Crate", "position": [-1, 0.25, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]},
    {"name": "Rocket", "position": [0, 0.5, 0], "components": [
      {"type": "RigidBody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.1},
      {"type": "Bomb", "range": 2.5, "strength": 4}]}])");
  world.Frames(2);
  std::vector<std::string> order;
  for (const char* name : {"Near", "Far"}) {
    // The listeners are added before the blast, so the list tells which structures were freed and
    // that the far one was not.
    Get<Destructible>(name).OnActivated.Add([&order](Destructible& d) { order.push_back(d.GetObject().Name()); });
  }
  Get<platform::Bomb>("Rocket").Explode();
  EXPECT_EQ(order, std::vector<std::string>{"Near"});
  EXPECT_TRUE(Get<Destructible>("Far").Fragments()[0]->IsKinematic());
  const RigidBody& brick = *Get<Destructible>("Near").Fragments()[3];
  // No frame is stepped after the explosion: these velocities are what the blast itself gave,
  // before gravity or contacts could change them.
  EXPECT_GT(brick.Velocity().x, 0.5f) << "freed fragments are thrown away from the centre";
  EXPECT_LT(Get<RigidBody>("Crate").Velocity().x, -0.5f);
  EXPECT_EQ(Get<RigidBody>("Rocket").Velocity(), glm::vec3(0.0f)) << "kinematic bodies are not thrown";
}

// Held or already set free at rest, a structure the blast reaches comes down whole, the pieces beyond its range too.
TEST_F(Destruction, BombWakesEveryPieceOfAStructureItReaches) {
  // The wall is hit once while its fragments are still held, and once after they were set free and
  // put to sleep; both have to end the same way.
  for (const bool setFreeBefore : {false, true}) {
    // The rocket at z -1.1 is 0.6 away from the face of B00, inside the range of 1. The nearest
    // edge of B11 is at z 0 and y 0.5, which is 1.1 along z and 0.25 up, about 1.13 away and out
    // of range.
    Load(std::string("[") + kGround + "," + Wall("Wall", 0.0f, kAtRest) + R"(,
      {"name": "Rocket", "position": [0, 0.25, -1.1], "components": [
        {"type": "RigidBody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.1},
        {"type": "Bomb", "range": 1.0, "strength": 4}]}])");
    world.Frames(2);
    Destructible& wall = Get<Destructible>("Wall");
    if (setFreeBefore) wall.Activate();
    Get<platform::Bomb>("Rocket").Explode();
    EXPECT_TRUE(wall.IsActivated()) << setFreeBefore;
    EXPECT_EQ(Sleeping(wall), 0) << setFreeBefore;
    // B11 is awake, as the count above shows, but has no speed: waking goes to the whole
    // structure, the throw to what is in range.
    EXPECT_EQ(wall.Fragments()[3]->Velocity(), glm::vec3(0.0f)) << "B11 lies beyond the blast's range";
  }
}

// After that, its pieces are loose debris: a blast moves what it reaches, not what is left standing beyond.
TEST_F(Destruction, ALaterBlastMovesOnlyWhatItReaches) {
  // This wall has no activateAtRest, so its bricks are simulated from the moment they are freed
  // and have to fall asleep by themselves.
  Load(std::string("[") + kGround + "," + Wall("Wall", 0.0f) + R"(,
    {"name": "Rocket", "position": [0, 0.25, -1.1], "components": [
      {"type": "RigidBody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.1},
      {"type": "Bomb", "range": 1.0, "strength": 0.1}]}])");
  world.Frames(2);
  Destructible& wall = Get<Destructible>("Wall");
  wall.Activate();
  world.Frames(180);
  // Asserted and not just expected, because whether the blast woke a brick can be told only if all
  // of them slept before it.
  ASSERT_EQ(Sleeping(wall), 4) << "the freed wall settled";
  Get<platform::Bomb>("Rocket").Explode();
  EXPECT_FALSE(wall.Fragments()[0]->IsSleeping()) << "B00 was reached";
  // The distances are those of the test before, about 1.13 for B11, yet here it sleeps on: a
  // structure that has already come to life is no longer woken as a whole.
  EXPECT_TRUE(wall.Fragments()[3]->IsSleeping()) << "B11 lies beyond the blast's range";
}

TEST_F(Destruction, ActivationVolumeFreesWhatItTouchesAndCanGrow) {
  // The volume starts with a half width of 0.1, far from the wall's face at x 2.75. The deathSpeed
  // of 1000 keeps the log from marking the rocket dead at a touch.
  Load(std::string("[") + kGround + "," + Wall("Wall", 3.0f) + R"(,
    {"name": "Rocket", "position": [0, 0.5, 0], "components": [
      {"type": "RigidBody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.1},
      {"type": "ActivationVolume", "size": [0.2, 0.2, 0.2]}, {"type": "ContactLog", "deathSpeed": 1000}]}])");
  world.Frames(2);
  EXPECT_FALSE(Get<Destructible>("Wall").IsActivated());
  EXPECT_EQ(Get<RigidBody>("Rocket").Body()->ShapeCount(), 1) << "the volume is no solid part of the carrier";
  // A width of 6 reaches 3 to each side of the rocket, 0.25 past the wall's face.
  Get<platform::ActivationVolume>("Rocket").SetSize({6.0f, 1.0f, 1.0f});
  // The new size is noticed while the simulation steps, so the wall is looked at after frames have
  // run and not right after SetSize.
  world.Frames(2);
  EXPECT_TRUE(Get<Destructible>("Wall").IsActivated()) << "the grown box reaches the wall 2.75 units away";
  const std::vector<ContactLog::Entry>& heard = Get<ContactLog>("Rocket").entries;
  // Asserted because reading the first entry of an empty vector is undefined.
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(heard[0].trigger) << "the carrier hears of the touch as a trigger";
}

}  // namespace
}  // namespace componenttest
