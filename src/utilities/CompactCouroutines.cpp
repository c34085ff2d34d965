#include "utilities/CompactCouroutines.h"

#include <utility>

#include "platform/core/Time.h"
#include "utilities/Yielders.h"

namespace TeskUtilities {

namespace {
void CallIfSet(const Callback& callback) {
  if (callback) callback();
}
}  // namespace

// Parameters are taken by value: the routine's frame keeps its own copies for its whole run.
platform::Routine CompactCouroutines::CompactCoroutine(float startAfter, float duration, Execution execute,
                                                       Callback onStart, Callback onEnd) {
  if (startAfter > kNoTime) co_await Yielders::GetWaitForSeconds(startAfter);
  CallIfSet(onStart);
  if (duration <= kNoTime) {
    if (execute) execute(1.0f);
    CallIfSet(onEnd);
    co_return;
  }
  if (!execute) {
    co_await Yielders::GetWaitForSeconds(duration);
    CallIfSet(onEnd);
    co_return;
  }
  const float startTime = platform::Time::time;
  for (float now = startTime; now < startTime + duration; now = platform::Time::time) {
    execute((now - startTime) / duration);
    co_await platform::NextFrame{};
  }
  // However long the last frame was, the run ends on exactly 1.
  execute(1.0f);
  CallIfSet(onEnd);
}

void CompactCouroutines::StartCompactCoroutine(platform::Component& player, float startAfter, float duration,
                                               Execution execute, Callback onStart, Callback onEnd) {
  player.StartCoroutine(
      CompactCoroutine(startAfter, duration, std::move(execute), std::move(onStart), std::move(onEnd)));
}

}  // namespace TeskUtilities
