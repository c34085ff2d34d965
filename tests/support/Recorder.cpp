/*
 * Names the members of Recorder and Quiet for the type builder, registers both types, and holds
 * one journal of strings for the whole program.
 */
#include "support/Recorder.h"

namespace core_tests {

// Built on the first call; entries stay until a caller clears them.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void Recorder::Describe(platform::TypeBuilder<Recorder>& t) {
  t.Field("label", &Recorder::label)
      .Field("mood", &Recorder::mood)
      .Field("count", &Recorder::count, {0, 1000})
      .Field("speed", &Recorder::speed)
      .Unit("m/s")
      .Field("target", &Recorder::target)
      .Field("peer", &Recorder::peer)
      .Field("points", &Recorder::points)
      .Method("Die", &Recorder::Die)
      .NamedEvent("OnCount", &Recorder::OnCount);
}

// Both names lead to Ping, so Die called by name runs Ping.
void Quiet::Describe(platform::TypeBuilder<Quiet>& t) { t.Method("Ping", &Quiet::Ping).Method("Die", &Quiet::Ping); }

PLATFORM_REGISTER(Recorder)
PLATFORM_REGISTER(Quiet)

}  // namespace core_tests
