#include "utilities/Yielders.h"

namespace TeskUtilities {

namespace {
// Enough for every distinct wait the game's levels use without rehashing.
constexpr size_t kReservedWaits = 100;
}  // namespace

Yielders::Shared::Shared() { _timeInterval.reserve(kReservedWaits); }

Yielders::Shared& Yielders::Get() {
  static Shared shared;
  return shared;
}

const platform::WaitForSeconds& Yielders::GetWaitForSeconds(float seconds) {
  return Get()._timeInterval.try_emplace(seconds, seconds).first->second;
}

const platform::WaitForEndOfFrame& Yielders::EndOfFrame() { return Get().endOfFrame; }

const platform::WaitForFixedUpdate& Yielders::NextPhysicsStep() { return Get().nextPhysicsStep; }

}  // namespace TeskUtilities
