#pragma once
// Writes a file whole or not at all: the text goes to a temporary file beside it, is synced, and is renamed over
// the old one (the rename is the commit point), then the folder is synced. A process killed at any moment leaves
// the old file or the new one, never a torn one; a failed write leaves no temporary file behind.
//
// Only a regular file is ever replaced. A folder, a pipe, a device or a socket at the path is refused and left as it
// is (a rename would put a regular file in its place). A link to a regular file is followed: the file it names is
// replaced beside itself and the link stays; a link to anything else, or to nothing, is refused.
#include <filesystem>
#include <string>

namespace platform {

class AtomicFile {
 public:
  // Empty on success, else what went wrong, naming the file. `keepPreviousAs`, when given, receives the file's
  // previous content first (best effort: a missing previous copy never fails the write).
  static std::string Write(const std::filesystem::path& file, const std::string& text,
                           const std::filesystem::path* keepPreviousAs = nullptr);
};

}  // namespace platform
