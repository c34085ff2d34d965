#pragma once
// Where the game's data lives, and safe resolution of names read from data or the store inside it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

class Assets {
 public:
  // The assets folder: $PATHBLAST_ASSETS, else "assets" beside the executable, else "../share/pathblast" from its
  // folder (an installed game), else the source tree's.
  static const std::filesystem::path& Root();
  static void SetRoot(const std::filesystem::path& root);
  // argv[0]; the running file's own path is taken instead where the system tells it.
  static void SetExecutablePath(const std::filesystem::path& executable);

  // `folder/name.extension` when `name` is a plain relative name ("CharacterSkins/FBI") that stays inside
  // `folder`: no "..", no absolute path, no backslash, no empty segment. Otherwise nothing.
  static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder, std::string_view name,
                                                      std::string_view extension);
};

}  // namespace platform
