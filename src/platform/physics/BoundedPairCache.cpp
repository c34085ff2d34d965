#include "platform/physics/BoundedPairCache.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace platform {

namespace {

// Bullet pairs a compound's children one by one with the other body's shapes, each pair with its own manifold.
std::int64_t ShapesOf(const btBroadphaseProxy& proxy) {
  const btCollisionShape& shape = *static_cast<const btCollisionObject*>(proxy.m_clientObject)->getCollisionShape();
  if (!shape.isCompound()) return 1;
  return std::max(static_cast<const btCompoundShape&>(shape).getNumChildShapes(), 1);
}

}  // namespace

bool BoundedPairCache::TakeWaited() {
  const bool waited = curWaited;
  curWaited = false;
  return waited;
}

// Bullet hands a pair's spare word back on removal: it holds the pair's charge.
btBroadphasePair* BoundedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  // Full: a pile offers its pairs by the million, and looking each up would cost more than all the rest. The
  // broadphase does not read what it gets back, so the pairs that exist need not be found.
  if (curCharged >= myBound) return Refuse();
  // The broadphase offers the pairs that exist again and again; only a new one grows the array.
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  if (!pair || getNumOverlappingPairs() == before) return pair;
  const std::int64_t charge = ShapesOf(*proxy0) * ShapesOf(*proxy1);
  if (charge > myBound - curCharged) {
    btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, nullptr);
    return Refuse();
  }
  pair->m_internalInfo1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(charge));
  curCharged += charge;
  return pair;
}

void* BoundedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher) {
  void* charge = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
  curCharged -= static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(charge));
  return nullptr;
}

btBroadphasePair* BoundedPairCache::Refuse() {
  curWaited = true;
  return nullptr;
}

}  // namespace platform
