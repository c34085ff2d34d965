#pragma once
// Sphere overlaps, rays, segments and sphere sweeps against the exact shapes of a world's bodies.
#include <climits>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

class btCollisionObject;
class btCollisionWorld;
class btSphereShape;

namespace platform {

class PhysicsLayers;

// Results are written into the caller's vector (cleared first), so a caller that keeps one allocates once.
// Rays longer than kMaxRayDistance are cut to it.
class PhysicsQueries {
 public:
  static constexpr float kMaxRayDistance = 10000.0f;

  PhysicsQueries(btCollisionWorld& world, const PhysicsLayers& layers);
  ~PhysicsQueries();
  PhysicsQueries(const PhysicsQueries&) = delete;
  PhysicsQueries& operator=(const PhysicsQueries&) = delete;

  // One hit per touched shape, ascending by body creation id, then shape index.
  int OverlapSphere(glm::vec3 centre, float radius, LayerMask mask, std::vector<OverlapHit>& hits,
                    QueryTriggers triggers = QueryTriggers::Include) const;
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit,
               QueryTriggers triggers = QueryTriggers::Include) const;
  // Nearest first; equal distances by body creation id, then shape index.
  int RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                 std::vector<RaycastHit>& hits, int maxHits = INT_MAX,
                 QueryTriggers triggers = QueryTriggers::Include) const;
  bool Linecast(glm::vec3 from, glm::vec3 to, LayerMask mask, RaycastHit& hit,
                QueryTriggers triggers = QueryTriggers::Include) const;
  // Shapes overlapping the sphere at the start come first, at distance 0, in OverlapSphere's order; then the
  // sweep's hits, nearest first. A sweep of length 0 is exactly OverlapSphere.
  int SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, LayerMask mask,
                    std::vector<RaycastHit>& hits, QueryTriggers triggers = QueryTriggers::Include) const;

  // How far along from..to (0..1) the body's swept sphere gets before it meets something it would collide with.
  float SweepFraction(const PhysicsBody& body, glm::vec3 from, glm::vec3 to) const;

 private:
  btSphereShape& Probe(glm::vec3 centre, float radius) const;

  btCollisionWorld& myWorld;
  const PhysicsLayers& myLayers;
  std::unique_ptr<btSphereShape> myProbeShape;
  std::unique_ptr<btCollisionObject> myProbe;
};

}  // namespace platform
