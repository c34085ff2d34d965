#pragma once
// Listener lists: receivers are added and removed by the identity of (receiver, handler); lambdas for data bindings.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

template <class... Args>
class Event {
 public:
  Event() = default;
  // Listeners belong to the live event, not to its value: a copied component starts with none.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  template <class R>
  void Add(R* receiver, void (R::*handler)(Args...)) {
    Listener listener;
    listener.receiver = receiver;
    listener.key = KeyOf(handler);
    if constexpr (requires { receiver->Life(); }) listener.life = receiver->Life();
    listener.call = [](void* target, const MethodKey& key, Args... args) {
      void (R::*method)(Args...);
      std::memcpy(&method, key.data(), sizeof(method));
      (static_cast<R*>(target)->*method)(args...);
    };
    myListeners.push_back(std::move(listener));
  }

  // Removes the most recent listener added with the same pair.
  template <class R>
  void Remove(R* receiver, void (R::*handler)(Args...)) {
    const MethodKey key = KeyOf(handler);
    for (size_t i = myListeners.size(); i-- > 0;) {
      if (myListeners[i].receiver == receiver && myListeners[i].key == key && !myListeners[i].function) {
        myListeners.erase(myListeners.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  // A lambda listener; `owner` (optional) silences it once that object or component is gone. Returns an id for Remove.
  int Add(std::function<void(Args...)> function, LifeHandle owner = {}) {
    Listener listener;
    listener.function = std::move(function);
    listener.life = std::move(owner);
    listener.id = ++myLastId;
    myListeners.push_back(std::move(listener));
    return myLastId;
  }

  void Remove(int id) {
    for (auto it = myListeners.begin(); it != myListeners.end(); ++it) {
      if (it->id == id && it->function) {
        myListeners.erase(it);
        return;
      }
    }
  }

  // Walks a snapshot, so listeners added or removed during the call take effect next time.
  void Invoke(Args... args) const {
    if (myListeners.empty()) return;
    SnapshotScope scope;
    std::vector<Listener>& snapshot = scope.list;
    snapshot.assign(myListeners.begin(), myListeners.end());
    for (const Listener& listener : snapshot) {
      if (listener.life && !listener.life->alive) continue;
      if (listener.function) {
        listener.function(args...);
      } else {
        listener.call(listener.receiver, listener.key, args...);
      }
    }
  }

  void Clear() { myListeners.clear(); }
  int Count() const { return static_cast<int>(myListeners.size()); }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

  struct Listener {
    void* receiver = nullptr;
    MethodKey key{};
    void (*call)(void*, const MethodKey&, Args...) = nullptr;
    std::function<void(Args...)> function;
    LifeHandle life;
    int id = 0;
  };

  // Snapshot lists are kept per raise depth rather than per event: a steady frame's raises allocate nothing, and
  // an event destroyed by one of its own listeners leaves the list being walked intact. Main thread only.
  struct SnapshotScope {
    SnapshotScope() : list(Acquire()) {}
    ~SnapshotScope() {
      list.clear();
      --Depth();
    }
    SnapshotScope(const SnapshotScope&) = delete;
    SnapshotScope& operator=(const SnapshotScope&) = delete;

    static std::vector<Listener>& Acquire() {
      static std::vector<std::unique_ptr<std::vector<Listener>>> levels;
      const size_t depth = Depth()++;
      if (depth == levels.size()) levels.push_back(std::make_unique<std::vector<Listener>>());
      return *levels[depth];
    }
    static size_t& Depth() {
      static size_t depth = 0;
      return depth;
    }

    std::vector<Listener>& list;
  };

  template <class M>
  static MethodKey KeyOf(M handler) {
    static_assert(sizeof(M) <= sizeof(MethodKey), "member function pointer wider than expected");
    MethodKey key{};
    std::memcpy(key.data(), &handler, sizeof(M));
    return key;
  }

  std::vector<Listener> myListeners;
  int myLastId = 0;
};

}  // namespace platform
