/*
 * Ties a folder on disk to the life of an object.
 */
#include "solver/TempFolder.h"

#include <stdlib.h>

namespace solver {

TempFolder::TempFolder(const std::string& prefix, const std::filesystem::path& parent) {
  std::error_code error;
  const std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path(error) : parent;
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so pattern then holds the real name; on failure myPath
  // stays empty and the destructor removes nothing.
  if (mkdtemp(pattern.data())) myPath = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!myPath.empty()) std::filesystem::remove_all(myPath, ignored);
}

}  // namespace solver
