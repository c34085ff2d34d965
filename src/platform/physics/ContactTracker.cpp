#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <tuple>

#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsBody.h"

namespace platform {

namespace {

// Bullet keeps points up to its breaking distance apart; only these count as touching.
constexpr float kTouchDistance = 0.005f;

// A point the solver pushed on touched this step even if it was still apart when the step began:
// a fast body is stopped at the surface by a speculative contact and never shows a penetration.
bool IsTouching(const btManifoldPoint& point) {
  return point.getDistance() <= kTouchDistance || point.getAppliedImpulse() > 0.0f;
}

bool HasTouchingPoint(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    if (IsTouching(manifold.getContactPoint(i))) return true;
  }
  return false;
}

void AddPoints(ContactPair& pair, const btPersistentManifold& manifold) {
  // Bullet's normal points from its body 1 to its body 0; ours points from b to a.
  bool aFirst = BodyOf(manifold.getBody0()) == pair.a;
  for (int i = 0; i < manifold.getNumContacts() && pair.pointCount < kMaxContactPoints; ++i) {
    const btManifoldPoint& point = manifold.getContactPoint(i);
    if (!IsTouching(point)) continue;
    ContactPoint& out = pair.points[pair.pointCount++];
    out.position = ToGlm(aFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
    out.normal = ToGlm(aFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
    out.separation = point.getDistance();
    out.shapeA = std::max(aFirst ? point.m_index0 : point.m_index1, 0);
    out.shapeB = std::max(aFirst ? point.m_index1 : point.m_index0, 0);
  }
}

// The walk reads a few bytes of each of thousands of manifolds and their bodies, scattered in memory: asking for
// them some manifolds ahead hides most of the misses that would stall it.
constexpr int kManifoldsAhead = 16;
constexpr int kBodiesAhead = 8;

void PrefetchManifold(const btPersistentManifold& manifold) {
  const btManifoldPoint* points = &manifold.getContactPoint(0);
  __builtin_prefetch(points);
  __builtin_prefetch(points + MANIFOLD_CACHE_SIZE);  // the bodies and the point count follow the points
}

void PrefetchBodies(const btPersistentManifold& manifold) {
  __builtin_prefetch(manifold.getBody0());
  __builtin_prefetch(manifold.getBody1());
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
  myNewContacts.clear();
  myNewTriggers.clear();
  GatherTouching(dispatcher);
  // Only the few new pairs are sorted; the many lasting ones cost a hash lookup each.
  std::sort(myNewKeys.begin(), myNewKeys.end(), [](const PairKey& x, const PairKey& y) {
    return std::tie(x.a, x.b, x.manifold) < std::tie(y.a, y.b, y.manifold);
  });
  for (auto first = myNewKeys.begin(); first != myNewKeys.end();) {
    auto last = std::find_if(first, myNewKeys.end(), [&](const PairKey& key) { return key.a != first->a || key.b != first->b; });
    Report(dispatcher, &*first, &*first + (last - first));
    first = last;
  }
}

void ContactTracker::GatherTouching(btDispatcher& dispatcher) {
  myPairs.NextStep();
  myNewKeys.clear();
  const int count = dispatcher.getNumManifolds();
  btPersistentManifold* const* manifolds = dispatcher.getInternalManifoldPointer();
  for (int i = 0; i < count; ++i) {
    if (i + kManifoldsAhead < count) PrefetchManifold(*manifolds[i + kManifoldsAhead]);
    if (i + kBodiesAhead < count) PrefetchBodies(*manifolds[i + kBodiesAhead]);
    const btPersistentManifold& manifold = *manifolds[i];
    const btCollisionObject* first = manifold.getBody0();
    const btCollisionObject* second = manifold.getBody1();
    if (!first->getUserPointer() || !second->getUserPointer() || !HasTouchingPoint(manifold)) continue;
    auto a = static_cast<std::uint32_t>(first->getUserIndex());
    auto b = static_cast<std::uint32_t>(second->getUserIndex());
    if (b < a) {
      std::swap(a, b);
      std::swap(first, second);
    }
    if (!myPairs.Touch(a, b)) myNewKeys.push_back({a, b, i, BodyOf(first), BodyOf(second)});
  }
}

void ContactTracker::Report(btDispatcher& dispatcher, const PairKey* first, const PairKey* last) {
  ContactPair pair;
  pair.a = first->bodyA;
  pair.b = first->bodyB;
  pair.relativeVelocity = pair.a->PreStepVelocity() - pair.b->PreStepVelocity();
  pair.relativeSpeed = glm::length(pair.relativeVelocity);
  for (const PairKey* key = first; key != last; ++key) AddPoints(pair, *dispatcher.getManifoldByIndexInternal(key->manifold));
  bool trigger = pair.a->IsTrigger() || pair.b->IsTrigger();
  (trigger ? myNewTriggers : myNewContacts).push_back(pair);
}

// The body's pairs are left to expire in the table, since its id never comes back: erasing them walked the whole
// table for each body, and a scene of thousands of bodies took minutes to unload.
void ContactTracker::Forget(const PhysicsBody& body) {
  for (auto* list : {&myNewContacts, &myNewTriggers}) {
    for (ContactPair& pair : *list) {
      if (pair.a == &body) pair.a = nullptr;
      if (pair.b == &body) pair.b = nullptr;
    }
  }
}

}  // namespace platform
