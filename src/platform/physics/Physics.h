#pragma once
// Questions game code asks the physics world: sphere overlaps, rays, segments and sphere sweeps with layer masks.
#include <initializer_list>
#include <vector>

#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Collider;
class Object;

struct ColliderHit {
  Collider* collider = nullptr;
  Object* object = nullptr;  // the object of the collider's body, or the collider's own object without one
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// Layer masks are int bit masks, bit n for layer n. Results are ordered as documented per query, so game code
// that walks them (blast candidates) behaves the same on every run.
class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr float kMaxDistance = PhysicsQueries::kMaxRayDistance;

  // The mask of the given layers.
  static int MaskOf(std::initializer_list<int> layers);

  // One entry per touched collider, ascending by body creation, then by collider within the body.
  static std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius, int layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Include);
  // Colliders overlapping at the start come first at distance 0 (OverlapSphere's order), then the sweep's, nearest
  // first; a sweep of length 0 is exactly OverlapSphere.
  static std::vector<ColliderHit> SphereCastAll(glm::vec3 centre, float radius, glm::vec3 direction,
                                                float distance = 0.0f, int layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Include);
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, ColliderHit& hit, float maxDistance = kMaxDistance,
                      int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
  // Nearest first; equal distances by body creation, then collider.
  static std::vector<ColliderHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kMaxDistance,
                                             int layerMask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Include);
  // The same hits, at most maxHits of them, written into `hits` (cleared first): a caller that keeps the list
  // allocates nothing once it has grown. Returns the count.
  static int RaycastAll(glm::vec3 origin, glm::vec3 direction, std::vector<ColliderHit>& hits, int maxHits,
                        float maxDistance = kMaxDistance, int layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Include);
  static bool Linecast(glm::vec3 from, glm::vec3 to, ColliderHit& hit, int layerMask = kAllLayers,
                       QueryTriggers triggers = QueryTriggers::Include);

 private:
  static bool Convert(const RaycastHit& raw, ColliderHit& hit);
  static std::vector<ColliderHit> ConvertAll(const std::vector<RaycastHit>& raw);
};

}  // namespace platform
