/*
 * Keeps a list of started coroutines and resumes each one once the wait it last suspended on has
 * come due. Start runs the first step at once; after that Run walks the list once per pass, and
 * the await_suspend functions fill in the entry's WaitState that Due reads. Stopping only marks an
 * entry: Compact destroys the coroutine later, when no step or pass is on the stack, so a step may
 * stop its own routine or start others.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace detail {
// Notes the frame and pass of the suspension, so that Due can insist on a later one.
void BeginWait(WaitState& wait, WaitKind kind) {
  wait.kind = kind;
  wait.frame = Time::frameCount;
  wait.pass = Engine::Instance().Routines().CurrentPass();
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
  WaitState& wait = *routine.promise().wait;
  detail::BeginWait(wait, WaitKind::Seconds);
  wait.until = Time::time + mySeconds;
}

void WaitUntil::await_suspend(Routine::Handle routine) const {
  WaitState& wait = *routine.promise().wait;
  detail::BeginWait(wait, WaitKind::Until);
  // Points into the awaiter, which lives in the suspended coroutine until it resumes.
  wait.predicate = &myPredicate;
}

RoutineRunner::~RoutineRunner() { Clear(); }

RoutineHandle RoutineRunner::Start(Component& host, Routine routine) {
  if (!routine) return {};
  if (!host.GetObject().ActiveInHierarchy()) {
    Log::Error("A routine cannot start on \"" + host.GetObject().Name() + "\": the object is inactive");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = myNextId++;
  entry->host = &host;
  entry->hostLife = host.Life();
  entry->root = routine.Release();
  entry->leaf = entry->root;
  // The promise keeps addresses inside the entry, so entries are held by unique_ptr and do not
  // move when the vector grows.
  entry->root.promise().wait = &entry->wait;
  entry->root.promise().leaf = &entry->leaf;
  Entry& started = *entry;
  myEntries.push_back(std::move(entry));
  // Copied before the step: a routine that finishes in its first step may be destroyed inside
  // Resume, entry included.
  const RoutineHandle handle{started.id};
  Resume(started);
  return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
  for (auto& entry : myEntries) {
    if (entry->id == handle.id) entry->stopped = true;
  }
}

void RoutineRunner::StopAll(const Component& host) {
  for (auto& entry : myEntries) {
    if (entry->host == &host) entry->stopped = true;
  }
}

void RoutineRunner::StopInactive() {
  for (auto& entry : myEntries) {
    if (HostGone(*entry)) entry->stopped = true;
  }
}

bool RoutineRunner::HostGone(const Entry& entry) const {
  // The life flag is tested first, because the host pointer may only be followed while the
  // component is alive.
  return !entry.hostLife->alive || !entry.host->GetObject().ActiveInHierarchy();
}

// Seconds needs both a later frame and the time: a 0.5 s wait begun at time 2.0 in frame 10
// resumes in the first Frame pass from frame 11 on with time at least 2.5. The EndOfFrame and
// Fixed waits compare pass numbers instead, so a fixed wait can resume at the next fixed pass of
// the same frame.
bool RoutineRunner::Due(const Entry& entry, RoutinePass pass) const {
  const WaitState& wait = entry.wait;
  switch (wait.kind) {
    case WaitKind::NextFrame: return pass == RoutinePass::Frame && Time::frameCount > wait.frame;
    case WaitKind::Seconds:
      return pass == RoutinePass::Frame && Time::frameCount > wait.frame && Time::time >= wait.until;
    case WaitKind::Until:
      return pass == RoutinePass::Frame && Time::frameCount > wait.frame && (*wait.predicate)();
    case WaitKind::EndOfFrame: return pass == RoutinePass::EndOfFrame && wait.pass < myPass;
    case WaitKind::FixedUpdate: return pass == RoutinePass::Fixed && wait.pass < myPass;
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineRunner::Resume(Entry& entry) {
  entry.wait.kind = WaitKind::None;
  entry.running = true;
  ++myDepth;
  entry.leaf.resume();
  --myDepth;
  entry.running = false;
  if (entry.root.done()) entry.stopped = true;
  if (myDepth == 0) Compact();
}

void RoutineRunner::Run(RoutinePass pass) {
  ++myPass;
  ++myDepth;
  // Index loop: routines started during the pass are appended and wait for a later pass.
  for (size_t i = 0; i < myEntries.size(); ++i) {
    Entry& entry = *myEntries[i];
    // A step that itself calls Run must not resume the coroutine it is executing in.
    if (entry.stopped || entry.running) continue;
    if (HostGone(entry)) {
      entry.stopped = true;
      continue;
    }
    if (Due(entry, pass)) Resume(entry);
  }
  --myDepth;
  Compact();
}

void RoutineRunner::Compact() {
  // Entries are in use further up the stack while the depth is above zero; the outermost caller
  // cleans up.
  if (myDepth > 0) return;
  std::erase_if(myEntries, [](const std::unique_ptr<Entry>& entry) {
    if (!entry->stopped || entry->running) return false;
    entry->root.destroy();
    return true;
  });
}

int RoutineRunner::Count() const {
  return static_cast<int>(std::count_if(myEntries.begin(), myEntries.end(),
                                        [](const auto& entry) { return !entry->stopped; }));
}

void RoutineRunner::Clear() {
  for (auto& entry : myEntries) entry->stopped = true;
  Compact();
}

}  // namespace platform
