#include "platform/data/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText() { return std::strerror(errno); }

std::string Kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "an unknown kind of file";
}

std::string Refusal(const fs::path& file, const std::string& what) {
  return file.string() + " is " + what + ", not a regular file: it is left as it is";
}

// The regular file a write replaces: `file` itself, or the file a link at `file` names. Nothing there yet is fine.
std::string Target(const fs::path& file, fs::path& target) {
  target = file;
  struct stat info {};
  // A path that cannot be looked at (a folder without access) is left for the write to report.
  if (::lstat(file.c_str(), &info) != 0) return "";
  if (S_ISLNK(info.st_mode)) {
    std::error_code error;
    target = fs::canonical(file, error);
    if (error || ::stat(target.c_str(), &info) != 0) return Refusal(file, "a link to nothing");
    if (!S_ISREG(info.st_mode)) return Refusal(file, "a link to " + Kind(info.st_mode));
  }
  return S_ISREG(info.st_mode) ? "" : Refusal(file, Kind(info.st_mode));
}

// Makes way for a file of ours: an old copy goes (a link there only loses the link). A folder, pipe or device by
// that name is in the way and stays: a pipe opened for writing would hold the write for ever.
std::string MakeWay(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "";
  if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return Refusal(path, Kind(info.st_mode));
  if (::unlink(path.c_str()) != 0) return "removing the old " + path.string() + ": " + ErrnoText();
  return "";
}

// Created afresh, never through a link, so the text lands in this folder and nowhere else. A half-written file
// (a full disk) would only mislead whoever looks into the folder: it goes again.
std::string WriteSynced(const fs::path& path, const std::string& text) {
  if (std::string problem = MakeWay(path); !problem.empty()) return problem;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return "creating " + path.string() + ": " + ErrnoText();
  std::string problem;
  size_t written = 0;
  while (problem.empty() && written < text.size()) {
    const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) problem = "writing " + path.string() + ": " + ErrnoText();
    else written += static_cast<size_t>(count);
  }
  if (problem.empty() && ::fsync(fd) != 0) problem = "syncing " + path.string() + ": " + ErrnoText();
  if (::close(fd) != 0 && problem.empty()) problem = "closing " + path.string() + ": " + ErrnoText();
  if (!problem.empty()) ::unlink(path.c_str());
  return problem;
}

void KeepPrevious(const fs::path& file, const fs::path& backup) {
  std::error_code error;
  if (!fs::exists(file, error) || !MakeWay(backup).empty()) return;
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
  fs::path target;
  if (std::string refusal = Target(file, target); !refusal.empty()) return refusal;
  fs::path temporary = target;
  temporary += ".tmp";
  std::string problem = WriteSynced(temporary, text);
  if (problem.empty()) {
    if (keepPreviousAs) KeepPrevious(target, *keepPreviousAs);
    if (std::rename(temporary.c_str(), target.c_str()) == 0) {
      const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
      return SyncFolder(folder);
    }
    problem = "renaming " + temporary.string() + " to " + target.string() + ": " + ErrnoText();
    ::unlink(temporary.c_str());
  }
  return problem;
}

}  // namespace platform
