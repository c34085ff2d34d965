/*
 * Deactivates its own object on waking unless developer mode is already on.
 */
#include "flow/DeveloperOnly.h"

#include "platform/core/DeveloperMode.h"
#include "platform/core/Object.h"

PLATFORM_REGISTER(DeveloperOnly)

void DeveloperOnly::Awake() {
  if (!platform::DeveloperMode::enabled) GetObject().SetActive(false);
}
