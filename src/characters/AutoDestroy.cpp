/*
 * Schedules its whole object, not just this component, for destruction when it starts.
 */
#include "characters/AutoDestroy.h"

#include "platform/core/Engine.h"

PLATFORM_REGISTER(AutoDestroy)

void AutoDestroy::Describe(platform::TypeBuilder<AutoDestroy>& t) {
  t.Field("destroyAfter", &AutoDestroy::destroyAfter, {0, 86400});
}

void AutoDestroy::Start() { platform::Destroy(&GetObject(), destroyAfter); }
