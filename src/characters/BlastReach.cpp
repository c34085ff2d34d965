/*
 * Finds whom a blast touches and passes the hit on by message. Collect fills a list owned by the
 * caller and sends nothing; HitPlayerOrProp handles one candidate, choosing the message by its
 * tag.
 */
#include "characters/BlastReach.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

void AddOnce(platform::Object& object, std::vector<platform::Ref<platform::Object>>& reached) {
  const auto same = [&object](const platform::Ref<platform::Object>& known) { return known.Get() == &object; };
  if (std::none_of(reached.begin(), reached.end(), same)) reached.emplace_back(&object);
}

}  // namespace

void BlastReach::Collect(const glm::vec3& centre, float radius, int layerMask, platform::Collider* first,
                         const platform::Object* skip, std::vector<platform::Ref<platform::Object>>& reached) {
  reached.clear();
  if (first) AddOnce(first->GetObject(), reached);
  if (radius <= 0.0f) return;
  const glm::vec3 alongView{0.0f, 0.0f, 1.0f};
  // The sweep has length 0, so this tests the sphere at its centre and `alongView` has no effect
  // on the result.
  for (const platform::ColliderHit& hit : platform::Physics::SphereCastAll(centre, radius, alongView, 0.0f, layerMask)) {
    if (hit.collider && &hit.collider->GetObject() != skip) AddOnce(hit.collider->GetObject(), reached);
  }
}

HitType BlastReach::HitPlayerOrProp(platform::Object& candidate, HitType current) {
  if (candidate.CompareTag("Player")) {
    platform::SendMessage(candidate, "Die");
    return HitType::Player;
  }
  if (candidate.CompareTag("Explodable")) {
    platform::SendMessage(candidate, "ExplodeNow");
    return HitType::Explodable;
  }
  // Feeding each result back in as `current` keeps an earlier hit when later candidates carry
  // neither tag.
  return current;
}
