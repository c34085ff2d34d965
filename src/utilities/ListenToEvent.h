#pragma once
// Names an event of a component on some object (the object, the component's type name, the event's name), so data
// can point at it: once initialised and listening, every raise of that event raises OnEventFired once.
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/data/ActionList.h"
#include "platform/data/Serializer.h"

namespace TeskUtilities {

class ListenToEvent {
 public:
  using Callback = std::function<void()>;

  ListenToEvent();
  ~ListenToEvent();
  // A copy names the same event but listens to nothing until it is initialised itself.
  ListenToEvent(const ListenToEvent& other);
  ListenToEvent& operator=(const ListenToEvent& other);

  static void Describe(platform::RecordBuilder<ListenToEvent>& r);

  // Finds the named event; a missing object, component type, component or event is logged and leaves the record
  // listening to nothing.
  void Initialize(Callback onTargetEventFired = {});
  // `target` must outlive the listening, unless `targetOwner` says when it is gone.
  void Initialize(platform::Event<>& target, Callback onTargetEventFired = {}, platform::LifeHandle targetOwner = {});
  // Listening twice still relays each raise once.
  void StartListening();
  void StopListening();
  bool IsListening() const { return myRelayId != 0; }

  platform::Ref<platform::Object> GO;
  std::string ComponentName;
  std::string EventName;
  // Code listeners; data binds its calls to OnEventFiredCalls, which is written "OnEventFired" in data.
  platform::Event<> OnEventFired;
  platform::ActionList OnEventFiredCalls;

 private:
  void Relay();
  bool TargetAlive() const;
  // The event and the life of its component, or null (logged).
  platform::Event<>* ResolveTarget(platform::LifeHandle& owner) const;

  platform::Event<>* targetEvent = nullptr;
  platform::LifeHandle myTargetOwner;
  int myRelayId = 0;
  // Silences the relay once this record is gone, whatever the target's own life.
  platform::LifeHandle myLife;
};

}  // namespace TeskUtilities
