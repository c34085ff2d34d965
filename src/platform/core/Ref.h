#pragma once
// Weak handles to scene objects, transforms and components: a handle tests false once its target is destroyed.
#include <memory>
#include <type_traits>

namespace platform {

struct LifeBlock {
  bool alive = true;
};
using LifeHandle = std::shared_ptr<LifeBlock>;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : myTarget(target) {
    if (target) myLife = target->Life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : myLife(other.LifeOf()), myTarget(other.Get()) {}

  explicit operator bool() const { return myTarget && myLife && myLife->alive; }
  T* Get() const { return *this ? myTarget : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() {
    myLife.reset();
    myTarget = nullptr;
  }

  // Two handles are equal when they name the same target, alive or not.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(myTarget) == static_cast<const void*>(other.RawTarget());
  }
  bool operator==(const T* other) const { return myTarget == other && (!other || bool(*this)); }

  const LifeHandle& LifeOf() const { return myLife; }
  T* RawTarget() const { return myTarget; }

 private:
  LifeHandle myLife;
  T* myTarget = nullptr;
};

}  // namespace platform
