#pragma once
// Resumable routines (C++20 coroutines) stepped by the frame loop, and the waits they can await.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Coroutine.h"

namespace platform {

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, FixedUpdate, Until };

// What the innermost running routine of a chain waits for; the runner keeps one per started routine.
struct WaitState {
  WaitKind kind = WaitKind::None;
  float until = 0.0f;                       // Seconds: the game time to resume at
  const std::function<bool()>* predicate = nullptr;  // Until
  int frame = 0;                            // the frame the wait began
  uint64_t pass = 0;                        // the runner pass the wait began in
};

class Routine {
 public:
  struct promise_type {
    WaitState* wait = nullptr;                   // the chain's wait record (owned by the runner)
    std::coroutine_handle<promise_type>* leaf = nullptr;  // the chain's innermost routine
    std::coroutine_handle<> parent;              // set while awaited by another routine

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
        promise_type& promise = self.promise();
        if (promise.parent) {
          *promise.leaf = std::coroutine_handle<promise_type>::from_address(promise.parent.address());
          return promise.parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : myHandle(handle) {}
  Routine(Routine&& other) noexcept : myHandle(std::exchange(other.myHandle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      myHandle = std::exchange(other.myHandle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  explicit operator bool() const { return bool(myHandle); }
  Handle Release() { return std::exchange(myHandle, {}); }

  // Awaiting a routine runs it inside the awaiting one, which goes on when it ends.
  bool await_ready() const noexcept { return !myHandle || myHandle.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) {
    promise_type& child = myHandle.promise();
    promise_type& parent = awaiting.promise();
    child.parent = awaiting;
    child.wait = parent.wait;
    child.leaf = parent.leaf;
    *parent.leaf = myHandle;
    return myHandle;
  }
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (myHandle) myHandle.destroy();
    myHandle = {};
  }
  Handle myHandle;
};

// Identifies a started routine; stopping an ended or unknown one does nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
void BeginWait(WaitState& wait, WaitKind kind);
}

template <WaitKind Kind>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const { detail::BeginWait(*routine.promise().wait, Kind); }
  void await_resume() const noexcept {}
};

// Resume in the next frame's routine pass.
struct NextFrame : SimpleWait<WaitKind::NextFrame> {};
// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame : SimpleWait<WaitKind::EndOfFrame> {};
// Resume right after the next physics step's FixedUpdate.
struct WaitForFixedUpdate : SimpleWait<WaitKind::FixedUpdate> {};

// Resume once `seconds` of scaled game time have passed. Holds nothing but its duration, so one object
// may be awaited by many routines at once.
class WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : mySeconds(seconds) {}
  float Seconds() const { return mySeconds; }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}

 private:
  float mySeconds;
};

// Resume in the first routine pass at which the predicate holds.
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : myPredicate(std::move(predicate)) {}
  bool await_ready() const { return myPredicate(); }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}

 private:
  std::function<bool()> myPredicate;
};

}  // namespace platform
