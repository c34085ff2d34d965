/*
 * Copies an object tree in two passes that share a CloneMap. The first builds the new objects,
 * records each original with its copy and copies the component fields; the second passes the
 * complete map to the remap function of each field. Remapping has to wait because a field may
 * refer to an object that is copied later in the walk.
 */
#include "platform/core/ObjectCopier.h"

#include "platform/core/Object.h"
#include "platform/data/CloneMap.h"
#include "platform/data/TypeInfo.h"

namespace platform {
namespace {

std::unique_ptr<Object> CloneTree(const Object& original, CloneMap& map) {
  auto copy = std::make_unique<Object>(original.Name());
  map.Add(&original, copy.get());
  copy->SetTag(original.Tag());
  copy->SetLayer(original.Layer());
  copy->SetActive(original.ActiveSelf());
  Transform& transform = copy->GetTransform();
  transform.SetLocalPosition(original.GetTransform().LocalPosition());
  transform.SetLocalRotation(original.GetTransform().LocalRotation());
  transform.SetLocalScale(original.GetTransform().LocalScale());
  for (const auto& component : original.Components()) {
    const TypeInfo& type = component->Type();
    Component* made = copy->AddComponent(type);
    // A type that cannot be created is left out, and the rest of the tree is still copied.
    if (!made) continue;
    for (const FieldInfo& field : type.fields) field.copy(*made, *component);
    made->SetEnabled(component->Enabled());
  }
  // Each child arrives with its own subtree complete, and appending keeps the sibling order.
  for (const auto& child : original.Children()) copy->AdoptChild(CloneTree(*child, map));
  return copy;
}

void RemapTree(Object& object, const CloneMap& map) {
  for (const auto& component : object.Components()) {
    for (const FieldInfo& field : component->Type().fields) field.remap(*component, map);
  }
  for (const auto& child : object.Children()) RemapTree(*child, map);
}

}  // namespace

std::unique_ptr<Object> ObjectCopier::Copy(const Object& original) {
  CloneMap map;
  std::unique_ptr<Object> copy = CloneTree(original, map);
  RemapTree(*copy, map);
  return copy;
}

}  // namespace platform
