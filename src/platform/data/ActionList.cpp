/*
 * Reads bindings of a target component and one of its methods from JSON, and calls them in order.
 * Read checks the shape of each node at once but defers the path lookup, so that it does not
 * depend on the target being there yet. Invoke then calls the bindings that have a living target,
 * and Remap passes the targets through a clone map.
 */
#include "platform/data/ActionList.h"

#include "platform/data/TypeInfo.h"

namespace platform {
namespace {

// The first component in order that has the method wins; an empty typeName accepts any type,
// otherwise the name must match exactly.
Component* FindAnswering(Object& object, const std::string& method, const std::string& typeName) {
  for (const auto& component : object.Components()) {
    if (!typeName.empty() && component->Type().name != typeName) continue;
    if (component->Type().FindMethod(method)) return component.get();
  }
  return nullptr;
}

}  // namespace

void ActionList::Invoke() const {
  // A copy: an operation may rebind the list it was called from.
  const std::vector<Call> calls = myCalls;
  for (const Call& call : calls) {
    // Read fills target and method together, so a binding that failed to resolve has no target and
    // is skipped like one whose target is gone.
    if (Component* target = call.target.Get()) call.method->call(*target);
  }
}

void Serializer<ActionList>::Read(ActionList& value, const nlohmann::json& j, LoadContext& ctx,
                                  const std::string& ptr) {
  if (!j.is_array()) {
    ctx.Expected(ptr, "an array of {\"target\", \"method\"} bindings", j);
    return;
  }
  value.Calls().clear();
  // One slot per node, made up front: each deferred step writes to its own index, so the calls
  // keep the order of the file.
  value.Calls().resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& node = j[i];
    const std::string at = detail::Child(ptr, i);
    if (!node.is_object() || !node.contains("target") || !node["target"].is_string() || !node.contains("method") ||
        !node["method"].is_string() || (node.contains("component") && !node["component"].is_string())) {
      ctx.Expected(at, "{\"target\": path, \"method\": name, optional \"component\": type}", node);
      continue;
    }
    const std::string path = node["target"].get<std::string>();
    const std::string method = node["method"].get<std::string>();
    const std::string typeName = node.value("component", std::string());
    // Strings are copied because they end with this iteration; value and ctx are held by reference
    // and must stay in place until the deferred step has run.
    ctx.Defer([&value, i, path, method, typeName, &ctx, at] {
      Object* object = ctx.FindPath(path);
      if (!object) {
        ctx.Error(at + "/target", "the path \"" + path + "\" names no object");
        return;
      }
      Component* target = FindAnswering(*object, method, typeName);
      if (!target) {
        ctx.Error(at + "/method", "no component of \"" + path + "\" has the operation \"" + method + "\"");
        return;
      }
      value.Calls()[i] = {target, target->Type().FindMethod(method)};
    });
  }
}

void Serializer<ActionList>::Remap(ActionList& value, const CloneMap& map) {
  for (ActionList::Call& call : value.Calls()) Serializer<Ref<Component>>::Remap(call.target, map);
}

}  // namespace platform
