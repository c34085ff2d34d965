/*
 * Forwards a component's requests to its object and the running engine, which holds the routines
 * and delayed calls.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace platform {

// The life block is shared, so a handle that outlives the component can still read that it is
// gone.
Component::~Component() { myLife->alive = false; }

Transform& Component::GetTransform() const { return myObject->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (myEnabled == enabled) return;
  myEnabled = enabled;
  // The engine acts only on an awoken component of an active object; otherwise the flag waits for
  // activation.
  if (Engine::Exists()) Engine::Instance().SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const { return myEnabled && myObject->ActiveInHierarchy(); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Instance().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::Instance().Routines().Stop(handle); }

void Component::StopAllCoroutines() { Engine::Instance().Routines().StopAll(*this); }

void Component::Invoke(std::string_view method, float delay) { Engine::Instance().Invoke(*this, method, delay); }

void Component::CancelInvoke(std::string_view method) { Engine::Instance().CancelInvoke(*this, method); }

}  // namespace platform
