/*
 * Looks up entries in a type's description, prints it as text, and keeps the program-wide map from
 * type name to description getter. Types enter the map through Add, which PLATFORM_REGISTER runs
 * during static initialization; Find and Names read it afterwards.
 */
#include "platform/data/TypeInfo.h"

#include <map>

#include "platform/core/Component.h"

namespace platform {
namespace {

// Linear search; with duplicate names the earliest entry wins, and null means no match.
template <class Info>
const Info* FindNamed(const std::vector<Info>& list, std::string_view name) {
  for (const Info& info : list) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

// Being function-local, the map is constructed on first use, even when that is another file's
// static initializer. std::less<> lets Find search by string_view without building a string.
std::map<std::string, const TypeInfo& (*)(), std::less<>>& Registry() {
  static std::map<std::string, const TypeInfo& (*)(), std::less<>> registry;
  return registry;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const { return FindNamed(fields, fieldName); }
const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const { return FindNamed(methods, methodName); }
const EventInfo* TypeInfo::FindEvent(std::string_view eventName) const { return FindNamed(events, eventName); }

std::string TypeInfo::Description() const {
  std::string text = name + "\n";
  // Defaults are read from a newly created instance; a type without a factory is described without
  // them.
  const std::unique_ptr<Component> fresh = create ? create() : nullptr;
  for (const FieldInfo& field : fields) {
    text += "  " + field.name + ": " + field.kind();
    if (!field.unit.empty()) text += " in " + field.unit;
    if (field.range) text += ", " + field.range->Text();
    const std::string shown = fresh && field.show ? field.show(*fresh) : "";
    if (!shown.empty()) text += "; default " + shown;
    text += "\n";
  }
  for (const MethodInfo& method : methods) text += "  " + method.name + "(): a method for messages and buttons\n";
  for (const EventInfo& event : events) text += "  " + event.name + ": an event\n";
  return text;
}

// Calls the getter at once to learn the name, which builds the description. A later type with the
// same name replaces the earlier one.
bool TypeRegistry::Add(const TypeInfo& (*getter)()) {
  // Descriptions are function-local statics, so the order files register in does not matter.
  Registry()[getter().name] = getter;
  return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second();
}

// Names come out sorted, as the map orders them.
std::vector<std::string> TypeRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, getter] : Registry()) names.push_back(name);
  return names;
}

}  // namespace platform
