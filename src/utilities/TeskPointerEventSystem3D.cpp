/*
 * Turns the pointer's position into enter and exit calls by comparing what the ray meets now with
 * what was hovered before. Update casts one ray and gives it to one of two trackers, each with its
 * own memory: a list for several objects, a single reference for the nearest. When tracking
 * several, enters go out before exits; when tracking the nearest, the exit comes first. Without a
 * camera nothing is tracked.
 */
#include "utilities/TeskPointerEventSystem3D.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "utilities/ITeskPointerEnter.h"
#include "utilities/ITeskPointerExit.h"

namespace TeskUtilities {

PLATFORM_REGISTER(TeskPointerEventSystem3D)

namespace {
// Components are searched in the object's own order and destroyed ones are passed over. The result
// is null when no live component implements the interface, which the senders take as nobody to
// tell.
template <class Interface>
Interface* FirstOf(const platform::Object& object) {
  for (const auto& component : object.Components()) {
    if (component->IsDestroyed()) continue;
    if (auto* found = dynamic_cast<Interface*>(component.get())) return found;
  }
  return nullptr;
}
}  // namespace

void TeskPointerEventSystem3D::Describe(platform::TypeBuilder<TeskPointerEventSystem3D>& t) {
  t.Field("detectMultipleObjects", &TeskPointerEventSystem3D::detectMultipleObjects)
      .Field("maxMultipleObjects", &TeskPointerEventSystem3D::maxMultipleObjects, {1, 64})
      .Field("detectableLayers", &TeskPointerEventSystem3D::detectableLayers)
      .Field("cam", &TeskPointerEventSystem3D::cam);
}

void TeskPointerEventSystem3D::Start() {
  if (!cam) cam = platform::Camera::Main();
  curRayHits.reserve(static_cast<size_t>(std::max(maxMultipleObjects, 1)));
}

void TeskPointerEventSystem3D::Update() {
  if (!cam) return;
  const platform::Ray ray = cam->ScreenPointToRay(platform::Input::PointerPosition());
  if (detectMultipleObjects) TrackMultiple(ray);
  else TrackNearest(ray);
}

void TeskPointerEventSystem3D::TrackMultiple(const platform::Ray& ray) {
  // Objects destroyed since the last frame get no notice and simply leave the list.
  std::erase_if(curHoveredObjects, [](const platform::Ref<platform::Object>& object) { return !object; });
  platform::Physics::RaycastAll(ray.origin, ray.direction, curRayHits, maxMultipleObjects,
                                platform::Physics::kMaxDistance, detectableLayers);
  curRayHitList.clear();
  for (const platform::ColliderHit& hit : curRayHits) {
    platform::Object* object = hit.object;
    // An object can turn up in several hits; it is listed once, so it gets at most one enter.
    if (!object || std::find(curRayHitList.begin(), curRayHitList.end(), object) != curRayHitList.end()) continue;
    curRayHitList.push_back(object);
    if (Hovers(object)) continue;
    // Recorded before the notice, so the object already counts as hovered while its receiver runs.
    curHoveredObjects.emplace_back(object);
    SendEnter(*object);
  }
  for (size_t i = 0; i < curHoveredObjects.size();) {
    // A copy, not a reference into the vector: the erase below shifts the elements, and SendExit
    // still needs this object afterwards.
    const platform::Ref<platform::Object> object = curHoveredObjects[i];
    if (object && std::find(curRayHitList.begin(), curRayHitList.end(), object.Get()) != curRayHitList.end()) {
      ++i;
      continue;
    }
    // The next element slides into place i, so i stays put after an erase; advancing would skip
    // that element.
    curHoveredObjects.erase(curHoveredObjects.begin() + static_cast<std::ptrdiff_t>(i));
    SendExit(object);
  }
}

void TeskPointerEventSystem3D::TrackNearest(const platform::Ray& ray) {
  platform::ColliderHit hit;
  const bool found = platform::Physics::Raycast(ray.origin, ray.direction, hit, platform::Physics::kMaxDistance,
                                                detectableLayers) &&
                     hit.object;
  if (found && curHoveredObject == hit.object) return;
  const platform::Ref<platform::Object> previous = curHoveredObject;
  // The new state is stored before either notice, so a receiver reading curHoveredObject sees the
  // present target. The old one survives in previous for its exit.
  curHoveredObject = found ? hit.object : nullptr;
  SendExit(previous);
  if (found) SendEnter(*hit.object);
}

bool TeskPointerEventSystem3D::Hovers(const platform::Object* object) const {
  return std::any_of(curHoveredObjects.begin(), curHoveredObjects.end(),
                     [object](const platform::Ref<platform::Object>& hovered) { return hovered == object; });
}

void TeskPointerEventSystem3D::SendEnter(platform::Object& object) {
  if (ITeskPointerEnter* receiver = FirstOf<ITeskPointerEnter>(object)) receiver->OnTeskPointerEnter();
}

// A destroyed object is told nothing.
void TeskPointerEventSystem3D::SendExit(const platform::Ref<platform::Object>& object) {
  if (!object) return;
  if (ITeskPointerExit* receiver = FirstOf<ITeskPointerExit>(*object)) receiver->OnTeskPointerExit();
}

}  // namespace TeskUtilities
