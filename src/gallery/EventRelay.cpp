/*
 * Ties the listener to the component's life: initialized, then listening from Start, stopped in
 * OnDestroy.
 */
#include "gallery/EventRelay.h"

PLATFORM_REGISTER(EventRelay)

void EventRelay::Describe(platform::TypeBuilder<EventRelay>& t) { t.Field("relay", &EventRelay::relay); }

void EventRelay::Start() {
  relay.Initialize();
  relay.StartListening();
}

void EventRelay::OnDestroy() { relay.StopListening(); }
