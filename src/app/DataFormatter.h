#pragma once
// Lays out every JSON data file under the assets folder in the data layout (short values on one line), so the
// files a designer writes by hand and the ones tools write read and diff alike. The level checker holds every
// level to it.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

class DataFormatter {
 public:
  // Rewrites the files that are not laid out yet; the process exit code (1 when a file could not be read or
  // written, each named on its own line).
  static int Run();
  // Whether a data file's text is already laid out; `problem` is set when it does not parse.
  static bool IsLaidOut(const std::filesystem::path& file, std::string& problem);
  static std::vector<std::filesystem::path> DataFiles();
};

}  // namespace app
