#include "platform/physics/PooledDispatcher.h"

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include <algorithm>

namespace platform {

namespace {
// Bricks of a fallen wall touch about four neighbours and the ground; each pair holds one manifold and one
// algorithm, and a pair of boxes near each other holds both before they touch.
constexpr int kPairsPerBody = 6;
}  // namespace

PooledDispatcher::PooledDispatcher(btDefaultCollisionConfiguration& config)
    : btCollisionDispatcher(&config),
      myManifolds(*config.getPersistentManifoldPool()),
      myAlgorithms(*config.getCollisionAlgorithmPool()) {}

void PooledDispatcher::Reserve(int bodies, int most) {
  const int pairs = static_cast<int>(std::min<long long>(static_cast<long long>(bodies) * kPairsPerBody, most));
  myManifolds.Reserve(pairs);
  myAlgorithms.Reserve(pairs);
}

// Bullet takes from and gives back to the pool its pointer names, so the pointer is aimed first.
btPersistentManifold* PooledDispatcher::getNewManifold(const btCollisionObject* a, const btCollisionObject* b) {
  m_persistentManifoldPoolAllocator = &myManifolds.WithRoom();
  return btCollisionDispatcher::getNewManifold(a, b);
}

void PooledDispatcher::releaseManifold(btPersistentManifold* manifold) {
  m_persistentManifoldPoolAllocator = &myManifolds.Holding(manifold);
  btCollisionDispatcher::releaseManifold(manifold);
}

void* PooledDispatcher::allocateCollisionAlgorithm(int size) {
  m_collisionAlgorithmPoolAllocator = &myAlgorithms.WithRoom();
  return btCollisionDispatcher::allocateCollisionAlgorithm(size);
}

void PooledDispatcher::freeCollisionAlgorithm(void* memory) {
  m_collisionAlgorithmPoolAllocator = &myAlgorithms.Holding(memory);
  btCollisionDispatcher::freeCollisionAlgorithm(memory);
}

int PooledDispatcher::GrowingPool::Capacity() const {
  int capacity = myFirst.getMaxCount();
  for (const auto& pool : myMore) capacity += pool->getMaxCount();
  return capacity;
}

btPoolAllocator& PooledDispatcher::GrowingPool::WithRoom() {
  if (myFirst.getFreeCount() > 0) return myFirst;
  for (const auto& pool : myMore) {
    if (pool->getFreeCount() > 0) return *pool;
  }
  Add(Capacity() / 2);  // half again: a manifold is near a kilobyte, and thousands of bodies need tens of thousands
  return *myMore.back();
}

btPoolAllocator& PooledDispatcher::GrowingPool::Holding(void* memory) {
  for (const auto& pool : myMore) {
    if (pool->validPtr(memory)) return *pool;
  }
  return myFirst;
}

void PooledDispatcher::GrowingPool::Reserve(int count) {
  const int missing = count - Capacity();
  if (missing > 0) Add(std::max(missing, Capacity() / 2));
}

void PooledDispatcher::GrowingPool::Add(int count) {
  myMore.push_back(std::make_unique<btPoolAllocator>(myFirst.getElementSize(), count));
}

}  // namespace platform
