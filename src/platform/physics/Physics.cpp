/*
 * Answers game-side spatial queries by passing them to the physics world and translating its
 * body-and-shape hits into colliders and objects. Each query fetches the world's query interface
 * anew, runs it, and sends the raw hits through PhysicsBinding; hits that lead to no collider are
 * dropped. Without a physics system the queries report nothing found. The list queries gather raw
 * hits in function-local static buffers and copy the results out before returning, so a buffer's
 * contents matter only within one call.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsBinding.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

namespace {

// Null while there is no PhysicsSystem, so callers must test it before use.
const PhysicsQueries* Queries() {
  PhysicsSystem* system = PhysicsSystem::Instance();
  return system ? &system->World().Queries() : nullptr;
}

LayerMask MaskBits(int layerMask) { return static_cast<LayerMask>(layerMask); }

}  // namespace

int Physics::MaskOf(std::initializer_list<int> layers) {
  LayerMask mask = 0;
  for (int layer : layers) {
    // A layer out of range is logged and skipped while the others still count: {0, 40, 3} gives
    // bits 0 and 3, which is 9. An empty list gives 0.
    if (PhysicsLayers::IsValid(layer)) mask |= LayerBit(layer);
    else Log::ErrorOnce("Physics::MaskOf: layer " + std::to_string(layer) + " is outside 0..31");
  }
  return static_cast<int>(mask);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 centre, float radius, int layerMask, QueryTriggers triggers) {
  std::vector<Collider*> found;
  const PhysicsQueries* queries = Queries();
  if (!queries) return found;
  static std::vector<OverlapHit> hits;
  queries->OverlapSphere(centre, radius, MaskBits(layerMask), hits, triggers);
  for (const OverlapHit& hit : hits) {
    if (const PhysicsBinding* binding = PhysicsBinding::Of(hit.body)) {
      if (Collider* collider = binding->ColliderAt(hit.shape)) found.push_back(collider);
    }
  }
  return found;
}

std::vector<ColliderHit> Physics::SphereCastAll(glm::vec3 centre, float radius, glm::vec3 direction, float distance,
                                                int layerMask, QueryTriggers triggers) {
  const PhysicsQueries* queries = Queries();
  if (!queries) return {};
  static std::vector<RaycastHit> hits;
  queries->SphereCastAll(centre, radius, direction, distance, MaskBits(layerMask), hits, triggers);
  return ConvertAll(hits);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, ColliderHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  const PhysicsQueries* queries = Queries();
  RaycastHit raw;
  // The order of the && chain matters: raw is converted only after the query reports a hit. On
  // false, the caller's hit keeps its old contents.
  return queries && queries->Raycast(origin, direction, maxDistance, MaskBits(layerMask), raw, triggers) &&
         Convert(raw, hit);
}

std::vector<ColliderHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                             QueryTriggers triggers) {
  const PhysicsQueries* queries = Queries();
  if (!queries) return {};
  static std::vector<RaycastHit> hits;
  queries->RaycastAll(origin, direction, maxDistance, MaskBits(layerMask), hits, INT_MAX, triggers);
  return ConvertAll(hits);
}

int Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, std::vector<ColliderHit>& hits, int maxHits,
                        float maxDistance, int layerMask, QueryTriggers triggers) {
  // Cleared before the early return, so a reused list never shows hits from an earlier call.
  hits.clear();
  const PhysicsQueries* queries = Queries();
  if (!queries || maxHits <= 0) return 0;
  static std::vector<RaycastHit> raw;
  // The query runs without a limit because maxHits counts converted hits. With maxHits 2 and a
  // first raw hit that has no collider, the second and third are still returned; a limit of 2 here
  // would leave just one.
  queries->RaycastAll(origin, direction, maxDistance, MaskBits(layerMask), raw, INT_MAX, triggers);
  for (const RaycastHit& one : raw) {
    if (static_cast<int>(hits.size()) >= maxHits) break;
    ColliderHit hit;
    if (Convert(one, hit)) hits.push_back(hit);
  }
  return static_cast<int>(hits.size());
}

bool Physics::Linecast(glm::vec3 from, glm::vec3 to, ColliderHit& hit, int layerMask, QueryTriggers triggers) {
  const PhysicsQueries* queries = Queries();
  RaycastHit raw;
  return queries && queries->Linecast(from, to, MaskBits(layerMask), raw, triggers) && Convert(raw, hit);
}

// Writes hit only on success, so a false return leaves it untouched. The binding may be null, and
// so may the collider for the shape; either one rejects the hit.
bool Physics::Convert(const RaycastHit& raw, ColliderHit& hit) {
  const PhysicsBinding* binding = PhysicsBinding::Of(raw.body);
  Collider* collider = binding ? binding->ColliderAt(raw.shape) : nullptr;
  if (!collider) return false;
  hit = {collider, &binding->GetObject(), raw.point, raw.normal, raw.distance};
  return true;
}

// Keeps the order of the raw hits. The result can be shorter than raw, so its size is no count of
// what the world reported.
std::vector<ColliderHit> Physics::ConvertAll(const std::vector<RaycastHit>& raw) {
  std::vector<ColliderHit> hits;
  hits.reserve(raw.size());
  for (const RaycastHit& one : raw) {
    ColliderHit hit;
    if (Convert(one, hit)) hits.push_back(hit);
  }
  return hits;
}

}  // namespace platform
