#pragma once
// A fresh folder of its own, removed with everything in it when the owner goes.
#include <filesystem>
#include <string>

namespace solver {

class TempFolder {
 public:
  // Made under `parent` (the system's temporary folder when empty); Path() is empty when it could not be made.
  explicit TempFolder(const std::string& prefix, const std::filesystem::path& parent = {});
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return myPath; }

 private:
  std::filesystem::path myPath;
};

}  // namespace solver
