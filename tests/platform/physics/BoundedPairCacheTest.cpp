// The bound on pairs of shapes: piles of bodies placed inside each other, compounds whose shapes would pair by the
// ten thousand, and pairs that wait for room.
#include "platform/physics/BoundedPairCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestScene.h"

namespace physicstest {
namespace {

TEST(PairBound, GrowsWithTheShapesWithinTheMemoryBudget) {
  struct Case {
    std::int64_t shapes;
    int bound;
  };
  const Case cases[] = {
      {0, PhysicsWorld::kMinPairBound},
      {10, PhysicsWorld::kMinPairBound},
      {1000, 1000 * PhysicsWorld::kPairsPerShape},
      {100000, PhysicsWorld::kMaxPairBound},
      {std::int64_t{1} << 40, PhysicsWorld::kMaxPairBound},
  };
  for (const Case& c : cases) EXPECT_EQ(PhysicsWorld::PairBound(c.shapes), c.bound) << c.shapes << " shapes";
}

// Boxes at one point: every one overlaps every other, n * (n - 1) / 2 pairs.
std::vector<PhysicsBody*> Pile(PhysicsWorld& world, int count, glm::vec3 at) {
  std::vector<PhysicsBody*> pile;
  for (int i = 0; i < count; ++i) pile.push_back(world.AddBody(Body({Box(glm::vec3(0.5f))}, at)));
  return pile;
}

TEST(PairBound, HoldsAPilePlacedInsideItselfWhileItSpreads) {
  PhysicsWorld world;
  AddGround(world);
  constexpr int kBoxes = 300;  // 44 850 pairs, against a bound of 19 264
  Pile(world, kBoxes, {0.0f, 3.0f, 0.0f});
  const int bound = world.PairBound();
  ASSERT_LT(bound, kBoxes * (kBoxes - 1) / 2);
  EXPECT_TRUE(world.TakeWaitedPairs());
  EXPECT_FALSE(world.TakeWaitedPairs()) << "told once until a pair waits again";
  EXPECT_GT(world.Stats().pairs, bound * 9 / 10) << "the room there is goes to the pile";
  for (int step = 0; step < 60; ++step) {
    world.Step(kDt);
    const PhysicsStats stats = world.Stats();
    ASSERT_LE(stats.pairs, bound) << "step " << step;
    ASSERT_LE(stats.manifolds, bound) << "step " << step;
  }
  // The pairs it had pushed the pile apart, and the waiting ones had their turn.
  world.TakeWaitedPairs();
  world.Step(kDt);
  EXPECT_LT(world.Stats().pairs, bound / 2);
  EXPECT_FALSE(world.TakeWaitedPairs());
}

TEST(PairBound, ChargesACompoundForEveryPairOfItsShapes) {
  PhysicsWorld world;
  // 150 shapes each: 22 500 pairs of shapes between them, beyond the bound of 300 shapes (19 200).
  constexpr int kShapes = 150;
  std::vector<ShapeDesc> shapes;
  for (int i = 0; i < kShapes; ++i) shapes.push_back(Box(glm::vec3(0.5f), {0.001f * i, 0.0f, 0.0f}));
  BodyDesc desc = Body(shapes, {0.0f, 0.0f, 0.0f});
  desc.useGravity = false;
  world.AddBody(desc);
  world.AddBody(desc);
  ASSERT_LT(world.PairBound(), kShapes * kShapes);
  for (int step = 0; step < 5; ++step) world.Step(kDt);
  EXPECT_EQ(world.Stats().pairs, 0);
  EXPECT_EQ(world.Stats().manifolds, 0) << "no manifold for each pair of their shapes";
  EXPECT_TRUE(world.TakeWaitedPairs());
}

TEST(PairBound, AWaitingPairIsMadeOnceOthersHaveParted) {
  PhysicsWorld world;
  PhysicsBody* first = world.AddBody(Body({Box(glm::vec3(0.5f))}, {10.0f, 0.0f, 0.0f}));
  PhysicsBody* second = world.AddBody(Body({Box(glm::vec3(0.5f))}, {20.0f, 0.0f, 0.0f}));
  const std::vector<PhysicsBody*> pile = Pile(world, 300, {0.0f, 0.0f, 0.0f});
  world.Step(kDt);
  world.TakeWaitedPairs();
  first->SetPosition(second->Position());  // into a world with no room left
  EXPECT_TRUE(world.TakeWaitedPairs());
  world.Step(kDt);
  EXPECT_EQ(FindPair(world.NewContacts(), first, second), nullptr) << "their pair waits";
  for (PhysicsBody* body : pile) world.RemoveBody(body);
  bool met = false;
  for (int step = 0; step < 10 && !met; ++step) {
    world.Step(kDt);  // falling, both are offered to the broadphase again
    met = FindPair(world.NewContacts(), first, second) != nullptr;
  }
  EXPECT_TRUE(met);
}

}  // namespace
}  // namespace physicstest
