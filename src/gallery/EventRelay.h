#pragma once
// Listens, from the moment the scene starts, to an event named in data and runs the calls bound to it: how a scene
// reacts to an event of a component that has no calls of its own.
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "utilities/ListenToEvent.h"

class EventRelay : public platform::Component {
  PLATFORM_TYPE(EventRelay)
 public:
  static void Describe(platform::TypeBuilder<EventRelay>& t);

  void Start() override;
  void OnDestroy() override;

  TeskUtilities::ListenToEvent relay;
};
