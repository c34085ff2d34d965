/*
 * Runs sphere, ray and sweep questions against a Bullet collision world and turns the answers into
 * hits that name a body and a shape index. Each query builds a callback object: its needsCollision
 * filters candidates, and its addSingleResult converts or stores what Bullet reports. Bullet gives
 * hits in no useful order, so the list queries sort them, by distance where there is one, then by
 * body id and shape. The const methods share one probe sphere, resized and moved by Probe before
 * each use, so two of these queries must not run at once on the same object.
 */
#include "platform/physics/PhysicsQueries.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <tuple>

#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"

namespace platform {

namespace {

// Runs before the exact shape test. Objects without a body are refused, as are layers outside the
// mask: with mask 0b101, a body on layer 1 has bit 0b010 and is dropped.
bool Accepts(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
  const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!body || (mask & LayerBit(body->Layer())) == 0) return false;
  return triggers == QueryTriggers::Include || !body->IsTrigger();
}

// Bullet reports the child of a compound as its index; a plain shape reports -1 or nothing.
int ShapeIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? std::max(info->m_triangleIndex, 0) : 0; }

// Ordering by id instead of pointer keeps results the same from run to run, wherever the bodies
// lie in memory.
bool ByBodyThenShape(const OverlapHit& x, const OverlapHit& y) {
  return std::make_tuple(x.body->Id(), x.shape) < std::make_tuple(y.body->Id(), y.shape);
}

// Takes any two hit records with a body and a shape, so it can compare overlaps with each other
// and sweep hits with overlaps.
bool SameShape(const auto& x, const auto& y) { return x.body == y.body && x.shape == y.shape; }

bool NearestFirst(const RaycastHit& x, const RaycastHit& y) {
  return std::make_tuple(x.distance, x.body->Id(), x.shape) < std::make_tuple(y.distance, y.body->Id(), y.shape);
}

// Bullet calls back once per contact point, so one shape can be appended several times;
// OverlapSphere removes the repeats.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& probe, LayerMask mask, QueryTriggers triggers, std::vector<OverlapHit>& hits)
      : myProbe(probe), myMask(mask), myTriggers(triggers), myHits(hits) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, myMask, myTriggers); }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* first, int, int firstIndex,
                           const btCollisionObjectWrapper* second, int, int secondIndex) override {
    // The probe can arrive on either side of the pair, so the other object and its child index
    // must be taken from the same, opposite side. A negative index (plain shape) becomes 0.
    bool probeFirst = first->getCollisionObject() == &myProbe;
    const btCollisionObject* other = probeFirst ? second->getCollisionObject() : first->getCollisionObject();
    myHits.push_back({BodyOf(other), std::max(probeFirst ? secondIndex : firstIndex, 0)});
    return 0.0f;
  }

 private:
  const btCollisionObject& myProbe;
  LayerMask myMask;
  QueryTriggers myTriggers;
  std::vector<OverlapHit>& myHits;
};

// Works in two modes: with a vector it gathers all hits, without one it narrows down to the
// nearest.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(btVector3 from, btVector3 to, LayerMask mask, QueryTriggers triggers, std::vector<RaycastHit>* all)
      : myFrom(from), myTo(to), myMask(mask), myTriggers(triggers), myAll(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, myMask, myTriggers); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btCollisionObject& object = *result.m_collisionObject;
    // A normal given in the object's space needs only the rotation part of its transform;
    // translation would spoil a direction.
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit hit{BodyOf(&object), ShapeIndexOf(result.m_localShapeInfo),
                   ToGlm(myFrom.lerp(myTo, result.m_hitFraction)), ToGlm(normal.normalized()),
                   result.m_hitFraction * myFrom.distance(myTo)};
    // Leaving the closest fraction at its initial 1 keeps Bullet from culling hits behind this
    // one.
    if (myAll) {
      myAll->push_back(hit);
      return m_closestHitFraction;
    }
    nearest = hit;
    // hasHit() tests this pointer, so Raycast would report a miss without it. Lowering the
    // fraction shortens the ray, so a later callback can only bring a nearer hit. A fraction of
    // 0.25 on a 40 unit ray is a distance of 10.
    m_collisionObject = &object;
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

  RaycastHit nearest;

 private:
  btVector3 myFrom;
  btVector3 myTo;
  LayerMask myMask;
  QueryTriggers myTriggers;
  std::vector<RaycastHit>* myAll;  // nullptr: keep the nearest hit only
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  // The length must equal the distance between the sweep's start and end, since hit fractions are
  // multiplied by it.
  SweepCollector(float length, LayerMask mask, QueryTriggers triggers, std::vector<RaycastHit>& hits)
      : myLength(length), myMask(mask), myTriggers(triggers), myHits(hits) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, myMask, myTriggers); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btCollisionObject& object = *result.m_hitCollisionObject;
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    myHits.push_back({BodyOf(&object), ShapeIndexOf(result.m_localShapeInfo), ToGlm(result.m_hitPointLocal),
                      ToGlm(normal.normalized()), result.m_hitFraction * myLength});
    // The fraction is never lowered here, so shapes behind the first hit are reported too.
    return m_closestHitFraction;
  }

 private:
  float myLength;
  LayerMask myMask;
  QueryTriggers myTriggers;
  std::vector<RaycastHit>& myHits;
};

// Stops a body's swept sphere at whatever it would bounce off or report a contact with.
class BlockerSweep : public btCollisionWorld::ConvexResultCallback {
 public:
  BlockerSweep(const PhysicsBody& body, const PhysicsLayers& layers) : myBody(body), myLayers(layers) {}

  // The body itself must be skipped, because the sweep starts inside its own shape and would stop
  // at once.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* other = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return other && other != &myBody && !other->IsTrigger() && myLayers.ShouldCollide(myBody, *other);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    // For convex sweeps hasHit() means a fraction below 1, so this assignment both records the hit
    // and limits the search to nearer ones.
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

 private:
  const PhysicsBody& myBody;
  const PhysicsLayers& myLayers;
};

}  // namespace

PhysicsQueries::PhysicsQueries(btCollisionWorld& world, const PhysicsLayers& layers)
    : myWorld(world),
      myLayers(layers),
      myProbeShape(std::make_unique<btSphereShape>(1.0f)),
      myProbe(std::make_unique<btCollisionObject>()) {
  // The probe is never added to the world, so other queries don't find it. It only points at the
  // shape, which is declared before it in the class and so is destroyed after it.
  myProbe->setCollisionShape(myProbeShape.get());
}

// Defined here because the header only forward declares the Bullet types, and unique_ptr needs
// them complete to delete them.
PhysicsQueries::~PhysicsQueries() = default;

// Overwrites the radius and position left by the previous query; a negative radius counts as 0.
btSphereShape& PhysicsQueries::Probe(glm::vec3 centre, float radius) const {
  myProbeShape->setUnscaledRadius(std::max(radius, 0.0f));
  myProbe->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
  return *myProbeShape;
}

int PhysicsQueries::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask, std::vector<OverlapHit>& hits,
                                  QueryTriggers triggers) const {
  hits.clear();
  Probe(centre, radius);
  OverlapCollector collector(*myProbe, mask, triggers, hits);
  myWorld.contactTest(myProbe.get(), collector);
  // unique drops only neighbouring repeats, so the sort must come first. Hits (body 7, shape 0),
  // (3, 1), (7, 0) become (3, 1), (7, 0), and 2 is returned.
  std::sort(hits.begin(), hits.end(), ByBodyThenShape);
  hits.erase(std::unique(hits.begin(), hits.end(), SameShape<OverlapHit, OverlapHit>), hits.end());
  return static_cast<int>(hits.size());
}

bool PhysicsQueries::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                             RaycastHit& hit, QueryTriggers triggers) const {
  // A near-zero direction can't be normalised. The negated comparison also rejects a NaN distance.
  // On any false return the caller's hit is left untouched.
  if (glm::length(direction) < 1e-6f || !(maxDistance > 0.0f)) return false;
  btVector3 from = ToBullet(origin);
  btVector3 to = ToBullet(origin + glm::normalize(direction) * std::min(maxDistance, kMaxRayDistance));
  RayCollector collector(from, to, mask, triggers, nullptr);
  myWorld.rayTest(from, to, collector);
  if (!collector.hasHit()) return false;
  hit = collector.nearest;
  return true;
}

int PhysicsQueries::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                               std::vector<RaycastHit>& hits, int maxHits, QueryTriggers triggers) const {
  hits.clear();
  if (glm::length(direction) < 1e-6f || !(maxDistance > 0.0f)) return 0;
  btVector3 from = ToBullet(origin);
  btVector3 to = ToBullet(origin + glm::normalize(direction) * std::min(maxDistance, kMaxRayDistance));
  RayCollector collector(from, to, mask, triggers, &hits);
  myWorld.rayTest(from, to, collector);
  std::sort(hits.begin(), hits.end(), NearestFirst);
  // Cut after sorting, so the nearest hits are the ones kept: 5 hits with maxHits 3 lose the 2
  // farthest. A negative maxHits empties the list.
  if (static_cast<int>(hits.size()) > maxHits) hits.resize(static_cast<std::size_t>(std::max(maxHits, 0)));
  return static_cast<int>(hits.size());
}

bool PhysicsQueries::Linecast(glm::vec3 from, glm::vec3 to, LayerMask mask, RaycastHit& hit,
                              QueryTriggers triggers) const {
  // Equal end points give a zero direction and so no hit, and a segment beyond kMaxRayDistance is
  // shortened like a ray.
  return Raycast(from, to - from, glm::distance(from, to), mask, hit, triggers);
}

int PhysicsQueries::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                  LayerMask mask, std::vector<RaycastHit>& hits, QueryTriggers triggers) const {
  std::vector<OverlapHit> overlaps;
  OverlapSphere(origin, radius, mask, overlaps, triggers);
  hits.clear();
  // Points against the motion and serves as the normal of hits at distance 0. A zero vector marks
  // a missing direction, which ends the query after the overlaps.
  glm::vec3 back = glm::length(direction) > 1e-6f ? -glm::normalize(direction) : glm::vec3(0.0f);
  for (const OverlapHit& overlap : overlaps) hits.push_back({overlap.body, overlap.shape, origin, back, 0.0f});
  if (back == glm::vec3(0.0f) || !(maxDistance > 0.0f)) return static_cast<int>(hits.size());

  std::vector<RaycastHit> swept;
  float length = std::min(maxDistance, kMaxRayDistance);
  SweepCollector collector(length, mask, triggers, swept);
  btTransform start(btQuaternion::getIdentity(), ToBullet(origin));
  // Subtracting the backward vector moves forward: direction +x makes back (-1, 0, 0), so a length
  // of 5 ends at origin + (5, 0, 0).
  btTransform end(btQuaternion::getIdentity(), ToBullet(origin - back * length));
  myWorld.convexSweepTest(&Probe(origin, radius), start, end, collector);
  // The sweep can report shapes already touched at the start; those are in hits at distance 0 and
  // must not appear twice.
  std::erase_if(swept, [&](const RaycastHit& hit) {
    return std::any_of(overlaps.begin(), overlaps.end(), [&](const OverlapHit& overlap) { return SameShape(hit, overlap); });
  });
  // Sorted apart from the overlaps, which keep their own order at the front.
  std::sort(swept.begin(), swept.end(), NearestFirst);
  hits.insert(hits.end(), swept.begin(), swept.end());
  return static_cast<int>(hits.size());
}

float PhysicsQueries::SweepFraction(const PhysicsBody& body, glm::vec3 from, glm::vec3 to) const {
  float sweptRadius = body.Native().getCcdSweptSphereRadius();
  if (body.IsTrigger() || sweptRadius <= 0.0f || glm::distance(from, to) < 1e-6f) return 1.0f;
  btSphereShape sphere(sweptRadius);
  BlockerSweep sweep(body, myLayers);
  myWorld.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBullet(from)),
                          btTransform(btQuaternion::getIdentity(), ToBullet(to)), sweep);
  return sweep.hasHit() ? sweep.m_closestHitFraction : 1.0f;
}

}  // namespace platform
