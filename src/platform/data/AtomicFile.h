#pragma once
// Writes a file whole or not at all: the text goes to a temporary file beside it, is synced, and is renamed over
// the old one (the rename is the commit point), then the folder is synced. A process killed at any moment leaves
// the old file or the new one, never a torn one; a failed write leaves no temporary file behind.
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
