/*
 * Turns physics callbacks into a list of entries that tests read after running frames, and
 * remembers whether a contact was hard enough to kill.
 */
#include "ComponentScene.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace componenttest {

void ContactLog::Describe(platform::TypeBuilder<ContactLog>& t) { t.Field("deathSpeed", &ContactLog::deathSpeed); }

void ContactLog::OnCollisionEnter(const platform::Collision& collision) {
  entries.push_back({collision.object->Name(), collision.RelativeSpeed(), false});
  // Reaching the limit exactly counts, and nothing here sets dead back to false.
  if (collision.RelativeSpeed() >= deathSpeed) dead = true;
}

void ContactLog::OnTriggerEnter(platform::Collider& other) {
  // Triggers are stored with speed 0 and leave dead alone.
  entries.push_back({other.GetObject().Name(), 0.0f, true});
}

bool ContactLog::Heard(const std::string& other) const {
  return std::any_of(entries.begin(), entries.end(), [&other](const Entry& entry) { return entry.other == other; });
}

PLATFORM_REGISTER(ContactLog)

}  // namespace componenttest
