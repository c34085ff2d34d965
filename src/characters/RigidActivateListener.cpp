/*
 * Start finds the Destructible on the same object and subscribes to its OnActivated, whose handler
 * clears the object's parent; OnDestroy takes the subscription back.
 */
#include "characters/RigidActivateListener.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

PLATFORM_REGISTER(RigidActivateListener)

void RigidActivateListener::Start() {
  rigid = GetComponent<platform::Destructible>();
  if (!rigid) {
    platform::Log::Error("RigidActivateListener on '" + GetObject().Name() + "' has no Destructible to listen to");
    return;
  }
  rigid->OnActivated.Add(this, &RigidActivateListener::OnActivated);
}

void RigidActivateListener::OnDestroy() {
  // The reference stays null when Start found no Destructible, and then nothing was subscribed.
  if (rigid) rigid->OnActivated.Remove(this, &RigidActivateListener::OnActivated);
}

void RigidActivateListener::OnActivated(platform::Destructible&) { GetTransform().SetParent(nullptr, true); }
