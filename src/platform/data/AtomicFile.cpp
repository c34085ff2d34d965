/*
 * Replaces a file's content through a chain of steps that each hand back an empty string or a
 * message. Write fills and syncs a temporary file, optionally keeps the old content under a second
 * name, renames, and finally syncs the folder. The order matters: the data must reach the disk
 * before the rename exposes it.
 */
#include "platform/data/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText() { return std::strerror(errno); }

std::string WriteSynced(const fs::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "creating " + path.string() + ": " + ErrnoText();
  size_t written = 0;
  while (written < text.size()) {
    // A write may take fewer bytes than asked, so each pass continues from the count already
    // written.
    const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      // The message is built before close, which could overwrite errno.
      const std::string problem = "writing " + path.string() + ": " + ErrnoText();
      ::close(fd);
      return problem;
    }
    written += static_cast<size_t>(count);
  }
  if (::fsync(fd) != 0) {
    const std::string problem = "syncing " + path.string() + ": " + ErrnoText();
    ::close(fd);
    return problem;
  }
  if (::close(fd) != 0) return "closing " + path.string() + ": " + ErrnoText();
  return "";
}

void KeepPrevious(const fs::path& file, const fs::path& backup) {
  std::error_code error;
  if (!fs::exists(file, error)) return;
  ::unlink(backup.c_str());
  // A hard link keeps the old content reachable once the rename gives the file's name to the new
  // one. It needs the backup name free, hence the unlink before it; copying is the fallback.
  if (::link(file.c_str(), backup.c_str()) == 0) return;
  fs::copy_file(file, backup, fs::copy_options::overwrite_existing, error);
}

std::string SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "opening folder " + folder.string() + ": " + ErrnoText();
  const bool synced = ::fsync(fd) == 0;
  const std::string problem = synced ? "" : "syncing folder " + folder.string() + ": " + ErrnoText();
  ::close(fd);
  return problem;
}

}  // namespace

std::string AtomicFile::Write(const fs::path& file, const std::string& text, const fs::path* keepPreviousAs) {
  fs::path temporary = file;
  temporary += ".tmp";
  std::string problem = WriteSynced(temporary, text);
  if (problem.empty()) {
    if (keepPreviousAs) KeepPrevious(file, *keepPreviousAs);
    if (std::rename(temporary.c_str(), file.c_str()) == 0) {
      // A bare name such as "save.json" has no parent path, so the current folder is synced.
      const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
      return SyncFolder(folder);
    }
    problem = "renaming " + temporary.string() + " to " + file.string() + ": " + ErrnoText();
  }
  // A half-written temporary file (a full disk) would only mislead whoever looks into the folder.
  ::unlink(temporary.c_str());
  return problem;
}

}  // namespace platform
