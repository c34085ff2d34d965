#pragma once
// The physics layers by name, so data says "Enemy" where it meant layer 10. The game names its layers once, before
// any scene is read; an unnamed layer is still reached by its number.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class LayerNames {
 public:
  // Layers 0 to 31, each name once.
  static void Set(std::vector<std::pair<int, std::string>> names);
  static std::optional<int> Find(std::string_view name);
  // Empty for a layer without a name.
  static std::string_view Of(int layer);
  // "Default (0), Player (8), ...", for messages and type descriptions.
  static std::string Choices();

 private:
  static std::vector<std::pair<int, std::string>>& Table();
};

}  // namespace platform
