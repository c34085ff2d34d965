/*
 * Turns an event named by text into a live subscription. Initialize resolves or takes the target
 * event, StartListening subscribes Relay to it, and a relayed raise goes first to the code
 * listeners, then to the calls bound in data. The event is held as a raw pointer, so adding and
 * removing the relay both check the owner's life handle first.
 */
#include "utilities/ListenToEvent.h"

#include <memory>
#include <typeindex>

#include "platform/core/Log.h"
#include "platform/data/TypeInfo.h"

namespace TeskUtilities {

ListenToEvent::ListenToEvent() : myLife(std::make_shared<platform::LifeBlock>()) {}

// Clearing the flag also covers a target that could no longer be unsubscribed from, since the
// relay captures this record's address.
ListenToEvent::~ListenToEvent() {
  StopListening();
  myLife->alive = false;
}

// The copy gets its own life block, so destroying either record leaves the other's relay working.
// Listeners in OnEventFired are not copied.
ListenToEvent::ListenToEvent(const ListenToEvent& other)
    : GO(other.GO),
      ComponentName(other.ComponentName),
      EventName(other.EventName),
      OnEventFiredCalls(other.OnEventFiredCalls),
      myLife(std::make_shared<platform::LifeBlock>()) {}

ListenToEvent& ListenToEvent::operator=(const ListenToEvent& other) {
  if (this == &other) return *this;
  StopListening();
  targetEvent = nullptr;
  myTargetOwner.reset();
  GO = other.GO;
  ComponentName = other.ComponentName;
  EventName = other.EventName;
  OnEventFiredCalls = other.OnEventFiredCalls;
  return *this;
}

void ListenToEvent::Describe(platform::RecordBuilder<ListenToEvent>& r) {
  r.Field("GO", &ListenToEvent::GO)
      .Field("ComponentName", &ListenToEvent::ComponentName)
      .Field("EventName", &ListenToEvent::EventName)
      .Field("OnEventFired", &ListenToEvent::OnEventFiredCalls);
}

void ListenToEvent::Initialize(Callback onTargetEventFired) {
  // The old subscription goes first, because myRelayId means something only to the event that
  // issued it.
  StopListening();
  targetEvent = ResolveTarget(myTargetOwner);
  if (onTargetEventFired) OnEventFired.Add(std::move(onTargetEventFired));
}

void ListenToEvent::Initialize(platform::Event<>& target, Callback onTargetEventFired,
                               platform::LifeHandle targetOwner) {
  StopListening();
  targetEvent = &target;
  myTargetOwner = std::move(targetOwner);
  if (onTargetEventFired) OnEventFired.Add(std::move(onTargetEventFired));
}

platform::Event<>* ListenToEvent::ResolveTarget(platform::LifeHandle& owner) const {
  owner.reset();
  const std::string what = "ListenToEvent " + ComponentName + "." + EventName + ": ";
  if (!GO) {
    platform::Log::Error(what + "no object is set");
    return nullptr;
  }
  const platform::TypeInfo* type = platform::TypeRegistry::Find(ComponentName);
  if (!type) {
    platform::Log::Error(what + "no component type is called \"" + ComponentName + "\"");
    return nullptr;
  }
  const platform::EventInfo* event = type->FindEvent(EventName);
  // The cast further down relies on this check, as the getter's result carries no event type of
  // its own.
  if (!event || event->signature != std::type_index(typeid(platform::Event<>))) {
    platform::Log::Error(what + (event ? "the event takes arguments" : "the type has no such event"));
    return nullptr;
  }
  for (const auto& component : GO->Components()) {
    if (&component->Type() == type && !component->IsDestroyed()) {
      owner = component->Life();
      return static_cast<platform::Event<>*>(event->get(*component));
    }
  }
  platform::Log::Error(what + "\"" + GO->Name() + "\" has no " + ComponentName);
  return nullptr;
}

void ListenToEvent::StartListening() {
  if (IsListening() || !targetEvent || !TargetAlive()) return;
  myRelayId = targetEvent->Add([this] { Relay(); }, myLife);
}

void ListenToEvent::StopListening() {
  if (!IsListening()) return;
  // With the owner gone the pointer may dangle, so only the id is cleared.
  if (targetEvent && TargetAlive()) targetEvent->Remove(myRelayId);
  myRelayId = 0;
}

bool ListenToEvent::TargetAlive() const { return !myTargetOwner || myTargetOwner->alive; }

void ListenToEvent::Relay() {
  OnEventFired.Invoke();
  OnEventFiredCalls.Invoke();
}

}  // namespace TeskUtilities
