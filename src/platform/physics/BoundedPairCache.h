#pragma once
// Bullet's hashed cache of overlapping body pairs, holding at most a bound's worth of shape pairs. Each pair of
// bodies whose boxes overlap may hold a contact manifold, a collision algorithm and solver rows for every pair of
// their shapes, so bodies placed inside each other by the hundred would take memory by the gigabyte. A pair is
// charged the shape pairs it can hold (the product of the bodies' shape counts) while it lasts; one that would
// pass the bound is not made, and waits: the broadphase offers it again whenever one of its bodies moves on.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>

namespace platform {

class BoundedPairCache final : public btHashedOverlappingPairCache {
 public:
  // A lower bound makes no pair go, it only holds new ones back until enough have parted.
  void SetBound(std::int64_t shapePairs) { myBound = shapePairs; }
  // Whether a pair was offered with no room for it since the last call (then new pairs wait).
  bool TakeWaited();

  // Null for a pair that must wait, and for any pair while the bound is reached (Bullet's broadphase ignores the
  // pair returned).
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;

 private:
  btBroadphasePair* Refuse();

  std::int64_t myBound = 0;
  std::int64_t curCharged = 0;  // the shape pairs the pairs that exist may hold
  bool curWaited = false;
};

}  // namespace platform
