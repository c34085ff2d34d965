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

// A copy of the game keeps "assets" beside its executable; an installed one has PATHBLAST_INSTALLED_ASSETS from it
// ("../share/pathblast" from bin/). A developer's build has neither and reads the source tree's.
std::filesystem::path BesideExecutable() {
  if (ExecutableSlot().empty()) return {};
  const std::filesystem::path folder = ExecutableSlot().parent_path();
  for (const std::filesystem::path& candidate : {folder / "assets", folder / PATHBLAST_INSTALLED_ASSETS}) {
    if (std::error_code error; std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
  }
  return {};
}

}  // namespace

const std::filesystem::path& Assets::Root() {
  std::filesystem::path& root = RootSlot();
  if (!root.empty()) return root;
  if (const char* env = std::getenv("PATHBLAST_ASSETS"); env && *env) {
    root = env;
  } else if (std::filesystem::path beside = BesideExecutable(); !beside.empty()) {
    root = beside;
  } else {
    root = PATHBLAST_ASSETS_DIR;
  }
  return root;
}

void Assets::SetRoot(const std::filesystem::path& root) { RootSlot() = root; }

void Assets::SetExecutablePath(const std::filesystem::path& executable) {
  // A game started through PATH or a symbolic link has only a name or the link in argv[0]; the system knows the
  // file itself where it has /proc.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  ExecutableSlot() = error ? std::filesystem::absolute(executable, error) : self;
}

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
