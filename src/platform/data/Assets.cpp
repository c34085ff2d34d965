#include "platform/data/Assets.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

std::filesystem::path& RootSlot() {
  static std::filesystem::path root;
  return root;
}

std::filesystem::path& ExecutableSlot() {
  static std::filesystem::path executable;
  return executable;
}

bool PlainName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

const std::filesystem::path& Assets::Root() {
  std::filesystem::path& root = RootSlot();
  if (!root.empty()) return root;
  if (const char* env = std::getenv("PATHBLAST_ASSETS"); env && *env) {
    root = env;
  } else if (std::error_code error;
             !ExecutableSlot().empty() && std::filesystem::exists(ExecutableSlot().parent_path() / "assets", error)) {
    root = ExecutableSlot().parent_path() / "assets";
  } else {
    root = PATHBLAST_ASSETS_DIR;
  }
  return root;
}

void Assets::SetRoot(const std::filesystem::path& root) { RootSlot() = root; }

void Assets::SetExecutablePath(const std::filesystem::path& executable) { ExecutableSlot() = executable; }

std::optional<std::filesystem::path> Assets::Resolve(const std::filesystem::path& folder, std::string_view name,
                                                     std::string_view extension) {
  if (!PlainName(name)) return std::nullopt;
  std::filesystem::path path = folder / std::filesystem::path(std::string(name) + std::string(extension));
  // A symbolic link inside the folder must not lead out of it either.
  std::error_code error;
  const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
  const std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
  if (error) return std::nullopt;
  const auto mismatch = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
  if (mismatch.first != base.end()) return std::nullopt;
  return path;
}

}  // namespace platform
