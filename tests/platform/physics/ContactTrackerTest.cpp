// New contact pairs: impact speed before the solver, kinematic hits, triggers, and swept collision.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"

namespace physicstest {
namespace {

// A character dies at a relative speed of 2: the reported speed must be the approach speed itself.
class ImpactSpeed : public ::testing::TestWithParam<float> {};

TEST_P(ImpactSpeed, IsTheClosingSpeedBeforeTheSolver) {
  constexpr float kDeathSpeed = 2.0f;
  PhysicsWorld world;
  world.SetGravity(glm::vec3(0.0f));
  // Box takes half extents and a last argument of 0 makes the body static. The wall's face is thus
  // at x = -0.5, and the ball of radius 0.25 touches it with its centre at -0.75.
  PhysicsBody* wall = world.AddBody(Body({Box({0.5f, 2.0f, 2.0f})}, {0.0f, 0.0f, 0.0f}, 0.0f));
  PhysicsBody* ball = world.AddBody(Body({Sphere(0.25f)}, {-2.0f, 0.0f, 0.0f}));
  ball->SetVelocity({GetParam(), 0.0f, 0.0f});

  int reports = 0;
  // A negative start value cannot be mistaken for a reported speed if no contact comes.
  float speed = -1.0f;
  glm::vec3 normal(0.0f);
  // The loop goes on after the impact, so a second report of the same pair would be counted.
  for (int step = 0; step < 150; ++step) {
    world.Step(kDt);
    if (const ContactPair* pair = FindPair(world.NewContacts(), wall, ball)) {
      ++reports;
      speed = pair->relativeSpeed;
      normal = pair->points[0].normal;
      EXPECT_EQ(pair->a, wall);  // created first
      EXPECT_GE(pair->pointCount, 1);
    }
  }
  EXPECT_EQ(reports, 1);
  EXPECT_FLOAT_EQ(speed, GetParam());
  EXPECT_EQ(speed >= kDeathSpeed, GetParam() >= kDeathSpeed);
  EXPECT_GT(normal.x, 0.9f);  // from the ball towards the wall
  // Contact is at -0.75; the bound allows only a slight sinking into the wall.
  EXPECT_LT(ball->Position().x, -0.7f);
}

INSTANTIATE_TEST_SUITE_P(AroundTheDeathThreshold, ImpactSpeed, ::testing::Values(2.0f, 1.99f));

// Walks the segments, taking off each length until the rest fits in one. On the path used below, a
// distance of 2 uses up the first leg of about 1.414 and leaves 0.586 on the second, giving x = -2
// + 0.586 = -1.414 at y = 1. Distances past the end give the last point, so the path must not be
// empty.
glm::vec3 PointAlong(const std::vector<glm::vec3>& path, float distance) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    float length = glm::distance(path[i - 1], path[i]);
    if (distance <= length) return glm::mix(path[i - 1], path[i], distance / length);
    distance -= length;
  }
  return path.back();
}

struct KinematicCase {
  bool kinematicContacts;
  bool expectHit;
};

class KinematicPath : public ::testing::TestWithParam<KinematicCase> {};

TEST_P(KinematicPath, ReportsTheStaticWallItRunsInto) {
  constexpr float kSpeed = 5.0f;
  PhysicsWorld world;
  world.SetKinematicContacts(GetParam().kinematicContacts);
  // The wall's face is at x = 0.75 and the rocket's half length is 0.2, so they touch with the
  // rocket's centre at 0.55, on the second leg of the path.
  PhysicsBody* wall = world.AddBody(Body({Box({0.25f, 2.0f, 2.0f})}, {1.0f, 1.0f, 0.0f}, 0.0f));
  BodyDesc rocketDesc = Body({Box({0.2f, 0.05f, 0.05f})}, {-3.0f, 0.0f, 0.0f});
  rocketDesc.kinematic = true;
  PhysicsBody* rocket = world.AddBody(rocketDesc);
  const std::vector<glm::vec3> path{{-3.0f, 0.0f, 0.0f}, {-2.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f}};

  const ContactPair* hit = nullptr;
  ContactPair firstHit;
  for (int step = 1; step <= 100 && !hit; ++step) {
    // The target is worked out from the step number, not from the current position, so errors do
    // not add up along the path.
    rocket->MovePosition(PointAlong(path, kSpeed * kDt * step));
    world.Step(kDt);
    hit = FindPair(world.NewContacts(), wall, rocket);
    if (hit) firstHit = *hit;
  }
  // Checks both settings; the case without a hit then leaves before the contact's data is read.
  ASSERT_EQ(hit != nullptr, GetParam().expectHit);
  if (!hit) return;
  // The second leg runs straight along x into the wall, so the closing speed equals the full path
  // speed.
  EXPECT_NEAR(firstHit.relativeSpeed, kSpeed, 1e-3f);
  EXPECT_LT(rocket->Position().x, 1.0f);
  EXPECT_EQ(firstHit.points[0].shapeA, 0);
}

INSTANTIATE_TEST_SUITE_P(Setting, KinematicPath,
                         ::testing::Values(KinematicCase{true, true}, KinematicCase{false, false}));

// Enough lasting pairs to make the pair tables grow while they are in use.
TEST(LastingPairs, AreReportedOnlyWhenTheyBegin) {
  PhysicsWorld world;
  PhysicsBody* ground = AddGround(world);
  std::vector<PhysicsBody*> boxes;
  for (int i = 0; i < 150; ++i) {
    // Fifteen boxes to a row and ten rows: i = 32 gives column 2, row 2, at (1.2, 0.25, 1.2).
    // Boxes are 0.4 wide at a spacing of 0.6, so neighbours stay apart. Each row starts 0.02
    // higher than the one before, which spreads the landings over several steps.
    boxes.push_back(world.AddBody(Body({Box(glm::vec3(0.2f))}, {(i % 15) * 0.6f, 0.21f + (i / 15) * 0.02f, (i / 15) * 0.6f})));
  }
  std::vector<int> landings(boxes.size(), 0);
  int otherReports = 0;
  for (int step = 0; step < 150; ++step) {
    world.Step(kDt);
    for (const ContactPair& pair : world.NewContacts()) {
      // The ground was created first and so is side a of the pair, which leaves the box as side b.
      auto box = std::find(boxes.begin(), boxes.end(), pair.b);
      if (pair.a == ground && box != boxes.end()) {
        ++landings[box - boxes.begin()];
      } else {
        ++otherReports;
      }
    }
  }
  // Exactly one landing for each box: a box that never landed or was reported twice would lower
  // this count.
  EXPECT_EQ(std::count(landings.begin(), landings.end(), 1), static_cast<long>(boxes.size()));
  EXPECT_EQ(otherReports, 0);
}

// A kinematic body standing still keeps its touches without a new walk; placed away and back, it touches anew.
TEST(StandingKinematicPairs, LastUntilTheBodyIsPlacedElsewhere) {
  PhysicsWorld world;
  world.SetKinematicContacts(true);
  PhysicsBody* wall = world.AddBody(Body({Box({0.5f, 2.0f, 2.0f})}, {0.0f, 0.0f, 0.0f}, 0.0f));
  // The block's near face is at x = 0.4 and the wall's at 0.5, so they overlap by 0.1 from the
  // start.
  BodyDesc blockDesc = Body({Box(glm::vec3(0.5f))}, {0.9f, 0.0f, 0.0f});
  blockDesc.kinematic = true;
  PhysicsBody* block = world.AddBody(blockDesc);
  const auto reportsOver = [&](int steps) {
    int reports = 0;
    for (int step = 0; step < steps; ++step) {
      world.Step(kDt);
      // The comparison adds 1 for a step that reports the pair as new and 0 otherwise.
      reports += FindPair(world.NewContacts(), wall, block) != nullptr;
    }
    return reports;
  };
  EXPECT_EQ(reportsOver(60), 1);
  block->SetPosition({5.0f, 0.0f, 0.0f});
  // These steps give the world the chance to see the pair apart; only then can the return below
  // count as a new touch.
  EXPECT_EQ(reportsOver(2), 0);
  block->SetPosition({0.9f, 0.0f, 0.0f});
  EXPECT_EQ(reportsOver(2), 1);
}

TEST(TriggerPairs, ReportOnceWithoutStoppingTheBody) {
  PhysicsWorld world;
  // The zone spans y from 1.75 to 2.25, directly under the falling ball.
  BodyDesc zoneDesc = Body({Box({1.0f, 0.25f, 1.0f})}, {0.0f, 2.0f, 0.0f}, 0.0f);
  zoneDesc.trigger = true;
  PhysicsBody* zone = world.AddBody(zoneDesc);
  PhysicsBody* ball = world.AddBody(Body({Sphere(0.2f)}, {0.0f, 4.0f, 0.0f}));

  int triggerReports = 0;
  for (int step = 0; step < 60; ++step) {
    world.Step(kDt);
    triggerReports += FindPair(world.NewTriggers(), zone, ball) != nullptr;
    // Overlapping a trigger must never show up as a solid contact, so this is checked at every
    // step.
    EXPECT_EQ(FindPair(world.NewContacts(), zone, ball), nullptr);
  }
  EXPECT_EQ(triggerReports, 1);
  // Well below the zone, so the ball fell through it without being held up.
  EXPECT_LT(ball->Position().y, 1.0f);
}

struct SweepCase {
  const char* name;
  bool kinematic;
  bool continuous;
};

class FastSphere : public ::testing::TestWithParam<SweepCase> {};

// 0.6 units a step against a 0.2 wall: without a swept test the sphere jumps from in front of it to behind it.
TEST_P(FastSphere, StopsAtAThinWallOnlyWhenContinuous) {
  constexpr float kSpeed = 30.0f;
  // The start is chosen so that the steps straddle the wall: after 5 steps the sphere is at -0.3
  // and after 6 at 0.3. Touching needs a centre within 0.2 of the wall's, so neither position
  // overlaps it.
  const glm::vec3 start(-3.3f, 0.0f, 0.0f);
  PhysicsWorld world;
  world.SetGravity(glm::vec3(0.0f));
  PhysicsBody* wall = world.AddBody(Body({Box({0.1f, 1.0f, 1.0f})}, {0.0f, 0.0f, 0.0f}, 0.0f));
  BodyDesc desc = Body({Sphere(0.1f)}, start);
  desc.kinematic = GetParam().kinematic;
  desc.continuous = GetParam().continuous;
  PhysicsBody* sphere = world.AddBody(desc);
  // A dynamic sphere gets its speed once, while a kinematic one is given a new target before each
  // step.
  if (!desc.kinematic) sphere->SetVelocity({kSpeed, 0.0f, 0.0f});

  float furthest = start.x;
  float reportedSpeed = 0.0f;
  for (int step = 1; step <= 60; ++step) {
    if (desc.kinematic) sphere->MovePosition(start + glm::vec3(kSpeed * kDt * step, 0.0f, 0.0f));
    world.Step(kDt);
    // The maximum over all steps is kept, so passing the wall briefly and being pushed back would
    // still be noticed.
    furthest = std::max(furthest, sphere->Position().x);
    if (const ContactPair* pair = FindPair(world.NewContacts(), wall, sphere)) reportedSpeed = pair->relativeSpeed;
  }
  // A swept sphere should stop near x = -0.2, where it touches the wall, and report its full
  // speed. A discrete one must get beyond 0.2, clear of the far side.
  if (GetParam().continuous) {
    EXPECT_LT(furthest, -0.1f);
    EXPECT_NEAR(reportedSpeed, kSpeed, 0.01f);
  } else {
    EXPECT_GT(furthest, 0.2f);
  }
}

// Covers both kinds of motion with and without sweeping; the lambda names each test after its case
// instead of a number.
INSTANTIATE_TEST_SUITE_P(Motion, FastSphere,
                         ::testing::Values(SweepCase{"Dynamic", false, true}, SweepCase{"Kinematic", true, true},
                                           SweepCase{"DynamicDiscrete", false, false},
                                           SweepCase{"KinematicDiscrete", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
