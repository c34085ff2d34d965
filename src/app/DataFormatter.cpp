/*
 * Finds the JSON files under the assets folder, compares each one's text with its laid-out form
 * and rewrites those that differ. The check for a single file and the rewriting run share one
 * helper, so both mean the same by laid out. A file that fails is reported and counted, and the
 * run goes on with the next.
 */
#include "app/DataFormatter.h"

#include <algorithm>
#include <cstdio>

#include "platform/data/Assets.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/JsonFile.h"
#include "platform/data/JsonLayout.h"

namespace app {
namespace {

// The text of the file and its laid-out form; false with `problem` when it cannot be read or does not parse.
bool Layout(const std::filesystem::path& file, std::string& text, std::string& formatted, std::string& problem) {
  if (platform::JsonFile::ReadText(file, platform::JsonFile::kMaxBytes, text, problem) !=
      platform::JsonFile::Status::Read) {
    return false;
  }
  return platform::JsonLayout::FormatText(text, formatted, problem);
}

}  // namespace

// Directory order is unspecified, so the list is sorted to report files in the same order on each
// run. A root that cannot be opened gives an empty list.
std::vector<std::filesystem::path> DataFormatter::DataFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (auto entry = std::filesystem::recursive_directory_iterator(platform::Assets::Root(), error);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    if (error) break;
    if (entry->is_regular_file() && entry->path().extension() == ".json") files.push_back(entry->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// False has two meanings: the file failed to read or parse, or its text merely differs. Only the
// first sets problem, so pass it in empty to tell them apart.
bool DataFormatter::IsLaidOut(const std::filesystem::path& file, std::string& problem) {
  std::string text, formatted;
  return Layout(file, text, formatted, problem) && text == formatted;
}

int DataFormatter::Run() {
  int failures = 0;
  for (const std::filesystem::path& file : DataFiles()) {
    std::string text, formatted, problem;
    if (Layout(file, text, formatted, problem)) {
      if (text == formatted) continue;
      // The write returns its error text, empty on success; a failure falls through to the same
      // report as an unreadable file.
      problem = platform::AtomicFile::Write(file, formatted);
      if (problem.empty()) {
        std::printf("laid out %s\n", file.string().c_str());
        continue;
      }
    }
    std::fprintf(stderr, "%s: %s\n", file.string().c_str(), problem.c_str());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace app
