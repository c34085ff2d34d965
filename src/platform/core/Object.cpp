/*
 * Maintains a tree in which each object owns its children and components, while parent and scene
 * links are plain back pointers. Structural changes raise one global version number that caches
 * compare, and destruction marks life blocks dead so that weak handles test false. Activation is
 * refreshed through the engine only for live objects, so a tree can be assembled first and made
 * live later.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

Object::Object(std::string name)
    : myName(std::move(name)), myLife(std::make_shared<LifeBlock>()), myTransform(*this) {}

Object::~Object() {
  ++ourStructureVersion;
  // Runs before the members are destroyed, so a handle tested from a component's destructor
  // already reads false.
  myLife->alive = false;
  for (auto& component : myComponents) component->myLife->alive = false;
}

void Object::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Object \"" + myName + "\": layer " + std::to_string(layer) + " is outside 0-31; kept " +
               std::to_string(myLayer));
    return;
  }
  if (layer == myLayer) return;
  myLayer = layer;
  for (auto& component : myComponents) component->OnLayerChanged();
}

void Object::SetActive(bool active) {
  if (myActiveSelf == active) return;
  myActiveSelf = active;
  if (myLive && Engine::Exists()) Engine::Instance().RefreshActivation(*this);
}

Scene* Object::GetScene() const {
  const Object* object = this;
  while (object->myParent) object = object->myParent;
  // Only the root's pointer counts, hence the climb to the top first.
  return object->myScene;
}

Object& Object::Root() {
  Object* object = this;
  while (object->myParent) object = object->myParent;
  return *object;
}

Component* Object::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("Cannot add a component of type " + type.name + " to \"" + myName + "\": it cannot be created");
    return nullptr;
  }
  Component* component = Attach(type.create(), type);
  if (myLive && Engine::Exists()) Engine::Instance().RefreshActivation(*this);
  return component;
}

Component* Object::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
  component->myObject = this;
  component->myType = &type;
  // Taken from the engine's running counter, so later components get higher orders; without an
  // engine the component keeps its initial order.
  if (Engine::Exists()) component->myOrder = Engine::Instance().myNextOrder++;
  myComponents.push_back(std::move(component));
  ++ourStructureVersion;
  return myComponents.back().get();
}

void Object::Detach(const Component& component) {
  const int index = IndexOf(&component);
  if (index < 0) return;
  myComponents.erase(myComponents.begin() + index);
  ++ourStructureVersion;
}

int Object::IndexOf(const Component* component) const {
  for (size_t i = 0; i < myComponents.size(); ++i) {
    if (myComponents[i].get() == component) return static_cast<int>(i);
  }
  return -1;
}

void Object::AdoptChild(std::unique_ptr<Object> child, int index) {
  child->myParent = this;
  // A former root must drop its own scene pointer, since the scene is now found through the new
  // root.
  child->myScene = nullptr;
  child->SetLive(myLive, nullptr);
  child->myTransform.Touch();  // its world placement now starts from this object's
  ++ourStructureVersion;
  // With three children, index 1 makes the child second, while -1, 3 and 7 all put it last.
  if (index < 0 || index > static_cast<int>(myChildren.size())) myChildren.push_back(std::move(child));
  else myChildren.insert(myChildren.begin() + index, std::move(child));
}

std::unique_ptr<Object> Object::ReleaseChild(Object& child) {
  auto it = std::find_if(myChildren.begin(), myChildren.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == myChildren.end()) return nullptr;
  // Ownership moves out before the erase, which would otherwise destroy the child. The released
  // tree keeps its live flag until it is adopted or SetLive is called.
  std::unique_ptr<Object> released = std::move(*it);
  myChildren.erase(it);
  released->myParent = nullptr;
  released->myTransform.Touch();
  ++ourStructureVersion;
  return released;
}

void Object::SetLive(bool live, Scene* scene) {
  // Stored before the early return, so a root that is already live can still change scene; null
  // leaves the pointer as it was.
  if (scene) myScene = scene;
  // Stopping here skips the whole subtree, which relies on children sharing their parent's flag,
  // as AdoptChild ensures.
  if (myLive == live) return;
  myLive = live;
  for (auto& child : myChildren) child->SetLive(live, nullptr);
}

}  // namespace platform
