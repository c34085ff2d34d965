#pragma once
// What --describe prints for a level designer: every component type a scene may carry, or one type's fields
// with what they take, their defaults and ranges, straight from the data layer's own descriptions.
#include <string>

namespace app {

class TypeCatalog {
 public:
  // An empty name lists every type. Returns the process exit code: 2 for a type that does not exist.
  static int Print(const std::string& typeName);
};

}  // namespace app
