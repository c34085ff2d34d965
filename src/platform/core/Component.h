#pragma once
// Base of every behaviour attached to an object. Hooks are public so the type table can tell which ones a type overrides.
#include <cstdint>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

class Object;
class Transform;
class TypeInfo;
struct Collision;
class Collider;

class Component {
 public:
  Component() : myLife(std::make_shared<LifeBlock>()) {}
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Hooks, called by the frame loop in the order it documents.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnAnimatorIK(int) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Engine-side notice for components that mirror the object's layer (physics).
  virtual void OnLayerChanged() {}

  Object& GetObject() const { return *myObject; }
  Transform& GetTransform() const;
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  bool Enabled() const { return myEnabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return !myLife->alive; }
  const LifeHandle& Life() const { return myLife; }
  const TypeInfo& Type() const { return *myType; }

  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  void Invoke(std::string_view method, float delay);
  void CancelInvoke(std::string_view method = {});

 private:
  friend class Object;
  friend class Engine;

  LifeHandle myLife;
  Object* myObject = nullptr;
  const TypeInfo* myType = nullptr;
  uint64_t myOrder = 0;  // creation order: the order hooks visit components
  bool myEnabled = true;
  bool myAwoken = false;
  bool myEnableCalled = false;  // OnEnable ran and OnDisable has not: the component is live in the loop
  bool myStarted = false;
  bool myStartQueued = false;
};

}  // namespace platform

#include "platform/core/Object.h"

namespace platform {

template <class T>
T* Component::GetComponent() const {
  return myObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return myObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return myObject->GetComponentInParent<T>();
}

}  // namespace platform
