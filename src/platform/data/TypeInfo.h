#pragma once
// One description per component type: its fields, methods callable by name and named events.
// The one table serves scene loading, copying, SendMessage, Invoke and event lookup.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/data/FieldRange.h"

namespace platform {

class Component;
class LoadContext;
class CloneMap;

enum HookFlag : uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&, const std::string& pointer)> read;
  std::function<void(Component& target, const Component& source)> copy;
  std::function<void(Component&, const CloneMap&)> remap;  // re-aims references into a copied tree
  std::optional<FieldRange> range;                          // the numbers it takes, when they are bounded
  // What its values look like in data; asked only when described, since a reference's kind names a type whose
  // own description may still be in the making.
  std::function<std::string()> kind;
  std::function<std::string(const Component&)> show;        // its value as data, for simple values; else ""
  std::string unit;                                         // what its numbers measure ("m/s"), for readers
};

struct MethodInfo {
  std::string name;
  std::function<void(Component&)> call;
};

struct EventInfo {
  std::string name;
  std::type_index signature;  // the Event<...> type
  std::function<void*(Component&)> get;
};

class TypeInfo {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<EventInfo> events;
  uint32_t hooks = 0;

  const FieldInfo* FindField(std::string_view fieldName) const;
  // Its fields, one a line, with what they take, their defaults and ranges: what --describe prints.
  std::string Description() const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
  const EventInfo* FindEvent(std::string_view eventName) const;

  template <class T>
  static const TypeInfo& Of() {
    return T::StaticType();
  }
};

// Every registered component type by name, for the loader.
class TypeRegistry {
 public:
  static bool Add(const TypeInfo& (*getter)());
  static const TypeInfo* Find(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace platform

// In a component's class body: declares its description.
#define PLATFORM_TYPE(T)                              \
 public:                                              \
  static const ::platform::TypeInfo& StaticType();    \
                                                      \
 private:

// In the component's source file: builds the description from T::Describe and registers the type by name.
#define PLATFORM_REGISTER(T)                                              \
  const ::platform::TypeInfo& T::StaticType() {                           \
    static const ::platform::TypeInfo& info = ::platform::BuildType<T>(#T); \
    return info;                                                          \
  }                                                                       \
  namespace {                                                             \
  [[maybe_unused]] const bool kRegistered##T = ::platform::TypeRegistry::Add(&T::StaticType); \
  }
