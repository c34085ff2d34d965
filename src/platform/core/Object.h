#pragma once
// A scene object: name, tag, layer, active flag, placement, children and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class Scene;
class TypeInfo;

class Object {
 public:
  explicit Object(std::string name = "Object");
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return myName; }
  void SetName(std::string name) { myName = std::move(name); }
  const std::string& Tag() const { return myTag; }
  void SetTag(std::string tag) { myTag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return myTag == tag; }
  int Layer() const { return myLayer; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return myActiveSelf; }
  bool ActiveInHierarchy() const { return myActiveInHierarchy; }
  void SetActive(bool active);

  Transform& GetTransform() { return myTransform; }
  const Transform& GetTransform() const { return myTransform; }
  Object* Parent() const { return myParent; }
  const std::vector<std::unique_ptr<Object>>& Children() const { return myChildren; }
  Scene* GetScene() const;
  Object& Root();

  const LifeHandle& Life() const { return myLife; }
  bool IsDestroyed() const { return !myLife->alive; }
  // Part of a loaded scene (not a template's prototype, not an object still being built).
  bool IsLive() const { return myLive; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  const std::vector<std::unique_ptr<Component>>& Components() const { return myComponents; }
  int IndexOf(const Component* component) const;

  // Structure changes used by the engine, the loader and the transform.
  void AdoptChild(std::unique_ptr<Object> child, int index = -1);
  std::unique_ptr<Object> ReleaseChild(Object& child);
  // Marks the tree as part of a loaded scene (or not); activation follows through the engine.
  void SetLive(bool live, Scene* scene);
  // Bumped whenever any object gains or loses a child or a component, or goes: what caches a tree's parts
  // (the screen layer's walk) compares it to know they still stand.
  static uint64_t StructureVersion() { return ourStructureVersion; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;

  Component* Attach(std::unique_ptr<Component> component, const TypeInfo& type);
  void Detach(const Component& component);

  static inline uint64_t ourStructureVersion = 0;

  std::string myName;
  std::string myTag = "Untagged";
  int myLayer = 0;
  bool myActiveSelf = true;
  bool myActiveInHierarchy = false;
  bool myLive = false;
  bool myDestroyQueued = false;
  LifeHandle myLife;
  Transform myTransform;
  Object* myParent = nullptr;
  Scene* myScene = nullptr;  // set on roots only
  std::vector<std::unique_ptr<Object>> myChildren;
  std::vector<std::unique_ptr<Component>> myComponents;
};

}  // namespace platform

#include "platform/core/Component.h"
#include "platform/data/TypeInfo.h"

namespace platform {

namespace detail {

// A component of a final type is exactly of that type: comparing its type description is a pointer compare, where
// a cast walks the class hierarchy comparing type names (the screen layer asks for rectangles thousands of times a
// frame).
template <class T>
T* ComponentAs(Component* component) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_final_v<Plain> && requires { Plain::StaticType(); }) {
    return &component->Type() == &Plain::StaticType() ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

}  // namespace detail

template <class T>
T* Object::GetComponent() const {
  for (const auto& component : myComponents) {
    if (auto* match = detail::ComponentAs<T>(component.get()); match && !component->IsDestroyed()) return match;
  }
  return nullptr;
}

template <class T>
void Object::GetComponents(std::vector<T*>& out) const {
  for (const auto& component : myComponents) {
    if (auto* match = detail::ComponentAs<T>(component.get()); match && !component->IsDestroyed())
      out.push_back(match);
  }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !myActiveInHierarchy && myLive) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : myChildren) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !myActiveInHierarchy && myLive) return;
  GetComponents(out);
  for (const auto& child : myChildren) child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* object = this; object; object = object->myParent) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Object::AddComponent() {
  return static_cast<T*>(AddComponent(TypeInfo::Of<T>()));
}

}  // namespace platform
