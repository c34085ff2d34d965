#pragma once
// Template objects the game loads by name at run time, confined to assets/resources/.
#include <string_view>

namespace platform {

class Object;

class Resources {
 public:
  // The prototype of "assets/resources/<name>.json", or null (logged) when the name leaves the folder or
  // names nothing loadable. Copy it with Instantiate.
  static Object* Load(std::string_view name);
};

}  // namespace platform
