#pragma once
// Template objects the game loads by name at run time, confined to assets/resources/.
#include <string>
#include <string_view>

namespace platform {

class Object;

class Resources {
 public:
  // The prototype of "assets/resources/<name>.json", or null (logged) when the name leaves the folder or
  // names nothing loadable. Copy it with Instantiate.
  static Object* Load(std::string_view name);
  // The same, with the reason in `error` instead of the log, for callers that say more about the failure.
  static Object* Load(std::string_view name, std::string& error);
};

}  // namespace platform
