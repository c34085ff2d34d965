/*
 * Compares the heap allocations of Bullet's sequential solver with those of PooledSolver while an
 * island gains one body per solve. Each solver works on a GrowingIsland of its own, so the two
 * runs share no bodies. The island builds its bodies beforehand and counts only around the
 * solveGroup call, which keeps set-up out of the totals.
 */
#include "platform/physics/PooledSolver.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/HeapCounter.h"

namespace platform {
namespace {

using testing_support::HeapCounter;

// An island that gains a body a step, as a heap does while debris keeps landing on it.
class GrowingIsland {
 public:
  // All 400 bodies exist before the first solve, more than the 300 the test reaches, so a larger
  // count only lengthens the prefix of myObjects that is passed on.
  explicit GrowingIsland(btSequentialImpulseConstraintSolver& solver) : mySolver(solver) {
    for (int i = 0; i < 400; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &myBox, btVector3(1.0f, 1.0f, 1.0f));
      myBodies.push_back(std::make_unique<btRigidBody>(info));
      myObjects.push_back(myBodies.back().get());
    }
  }

  // One solve of the first `count` bodies; the allocations it made.
  long Solve(int count) {
    const long before = HeapCounter::Allocations();
    mySolver.solveGroup(myObjects.data(), count, nullptr, 0, nullptr, 0, myInfo, nullptr, &myDispatcher);
    return HeapCounter::Allocations() - before;
  }

 private:
  btSequentialImpulseConstraintSolver& mySolver;
  btBoxShape myBox{btVector3(0.5f, 0.5f, 0.5f)};
  // Owns the bodies that myObjects points to; they share myBox, which is declared earlier and so
  // outlives them.
  std::vector<std::unique_ptr<btRigidBody>> myBodies;
  std::vector<btCollisionObject*> myObjects;
  btContactSolverInfo myInfo;
  btDefaultCollisionConfiguration myConfig;
  btCollisionDispatcher myDispatcher{&myConfig};
};

TEST(PooledSolver, AnIslandGrowingBodyByBodyAllocatesOnlyNowAndThen) {
  if (!HeapCounter::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  btSequentialImpulseConstraintSolver bare;
  PooledSolver pooled;
  GrowingIsland bareIsland(bare);
  GrowingIsland pooledIsland(pooled);
  long bareAllocations = 0;
  long pooledAllocations = 0;
  // Both ends are included, which makes 201 solves: the lower bound of 200 means about one
  // allocation per solve. GrowAhead runs between solves, outside the counted span, so its own
  // allocations are not in pooledAllocations.
  for (int count = 100; count <= 300; ++count) {
    bareAllocations += bareIsland.Solve(count);
    pooledAllocations += pooledIsland.Solve(count);
    pooled.GrowAhead();
  }
  EXPECT_GE(bareAllocations, 200) << "Bullet's own solver grows its bodies to the exact count each time";
  EXPECT_LE(pooledAllocations, 4);
}

}  // namespace
}  // namespace platform
