#pragma once
// What every fuzzing program shares: a quiet log and a scratch folder in memory where one exists.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace fuzzing {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A folder of this process's own, removed at exit; in memory where the machine has it, which keeps the
// store's fsyncs cheap.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : myPath((std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                     : std::filesystem::temp_directory_path()) /
               ("pathblast-fuzz-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(myPath);
    std::filesystem::create_directories(myPath);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(myPath, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return myPath; }

 private:
  std::filesystem::path myPath;
};

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Millions of refused inputs would each print their errors.
inline void Quiet() { platform::Log::SetConsole(false); }

}  // namespace fuzzing
