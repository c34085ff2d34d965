#pragma once
// Operations bound in data by name, such as a screen button's click:
//   "onClick": [{"target": "GameManager", "method": "LoadNextLevel"}]
// "component" (a type name) picks the component when several on the target answer the method.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Serializer.h"

namespace platform {

struct MethodInfo;

class ActionList {
 public:
  struct Call {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
  };

  // Calls every bound operation whose target still exists, in order.
  void Invoke() const;
  void Add(Component& target, const MethodInfo& method) { myCalls.push_back({&target, &method}); }
  std::vector<Call>& Calls() { return myCalls; }
  const std::vector<Call>& Calls() const { return myCalls; }
  int Count() const { return static_cast<int>(myCalls.size()); }

 private:
  std::vector<Call> myCalls;
};

template <>
struct Serializer<ActionList> {
  static std::string Kind() { return "a list of calls {\"target\", \"component\", \"method\"}"; }
  static void Read(ActionList& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);
  static void Copy(ActionList& target, const ActionList& source) { target = source; }
  static void Remap(ActionList& value, const CloneMap& map);
};

}  // namespace platform
