#include "platform/physics/PooledDispatcher.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Bullet's own pools hold 4096 manifolds; a pile of debris needs more than that at once.
constexpr int kBeyondFirstPool = 5000;

class PooledDispatcherTest : public ::testing::Test {
 protected:
  PooledDispatcherTest() {
    a.setCollisionShape(&box);  // a manifold reads the shapes' contact thresholds
    b.setCollisionShape(&box);
  }

  std::vector<btPersistentManifold*> TakeManifolds(int count) {
    std::vector<btPersistentManifold*> manifolds;
    for (int i = 0; i < count; ++i) manifolds.push_back(dispatcher.getNewManifold(&a, &b));
    return manifolds;
  }
  // Releases indices 0, 2, 4 and so on, then 1, 3, 5. The vector is emptied because its pointers
  // must not be used after release.
  void GiveBack(std::vector<btPersistentManifold*>& manifolds) {
    // Out of order, as pairs part during play: each goes back to the pool it came from.
    for (size_t i = 0; i < manifolds.size(); i += 2) dispatcher.releaseManifold(manifolds[i]);
    for (size_t i = 1; i < manifolds.size(); i += 2) dispatcher.releaseManifold(manifolds[i]);
    manifolds.clear();
  }

  // Declared before the dispatcher, which is built from it; members are destroyed in reverse
  // order, so the configuration also outlives the dispatcher.
  btDefaultCollisionConfiguration config;
  PooledDispatcher dispatcher{config};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btCollisionObject a;
  btCollisionObject b;
};

TEST_F(PooledDispatcherTest, PoolsGrowPastBulletsOwnAndAreReusedOnceGrown) {
  std::vector<btPersistentManifold*> manifolds = TakeManifolds(kBeyondFirstPool);
  EXPECT_EQ(dispatcher.getNumManifolds(), kBeyondFirstPool);
  const int grown = dispatcher.ManifoldCapacity();
  EXPECT_GE(grown, kBeyondFirstPool);
  GiveBack(manifolds);
  EXPECT_EQ(dispatcher.getNumManifolds(), 0);

  manifolds = TakeManifolds(kBeyondFirstPool);
  EXPECT_EQ(dispatcher.ManifoldCapacity(), grown) << "a second pile of the same size needs no new pool";
  GiveBack(manifolds);
}

TEST_F(PooledDispatcherTest, ReserveMakesRoomForTheScenesBodiesAtOnceWithinTheBound) {
  constexpr int kNoBound = 1 << 30;
  const int before = dispatcher.ManifoldCapacity();
  dispatcher.Reserve(10, kNoBound);
  EXPECT_EQ(dispatcher.ManifoldCapacity(), before) << "a small scene fits Bullet's own pool";
  dispatcher.Reserve(3000, kNoBound);
  const int reserved = dispatcher.ManifoldCapacity();
  EXPECT_GT(reserved, before);
  std::vector<btPersistentManifold*> manifolds = TakeManifolds(reserved);
  EXPECT_EQ(dispatcher.ManifoldCapacity(), reserved);
  GiveBack(manifolds);
  // A scene of a hundred thousand bodies gets no more room than its pairs may take.
  dispatcher.Reserve(100000, reserved + 100);
  EXPECT_LE(dispatcher.ManifoldCapacity(), reserved + reserved / 2);
}

}  // namespace
}  // namespace platform
