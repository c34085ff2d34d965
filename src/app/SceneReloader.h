#pragma once
// A designer's loop (--dev): when the running level's scene file is saved, the level restarts from the new file.
// A file with errors keeps the running level and shows its error lines at the top of the screen until a good
// save replaces them. The file's content decides, not its time: whatever the saves, the level ends on the last one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace app {

class SceneReloader : public platform::EngineSystem {
 public:
  // Seconds of real time between looks at the file's size and time, and between reads of its whole content: a
  // text editor may save twice within one tick of the file system's clock, the second time with the same size.
  static constexpr float kCheckInterval = 0.25f;
  static constexpr float kReadInterval = 1.0f;

  ~SceneReloader() override;
  void UpdateMotions() override;

  // The error lines on screen; empty when none are.
  std::string ShownErrors() const;

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const Stamp&) const = default;
  };
  // Cheap to look at; an error (the file gone for a moment) reads as a stamp of its own.
  static Stamp StampOf(const std::filesystem::path& file);

  // Reads the file: true when it holds something other than at the last read. `text` and `problem` are what it
  // holds now, and the next look compares with them.
  bool ContentChanged(std::string& text, std::string& problem);
  void Reload(const std::filesystem::path& file, const std::string& text, std::string problem, int buildIndex);
  void ShowErrors(const std::vector<std::string>& lines);
  void HideErrors();

  std::filesystem::path myFile;
  Stamp lastStamp;
  std::size_t lastContent = 0;
  float myNextCheck = 0.0f;
  float myNextRead = 0.0f;
  platform::Ref<platform::Object> myPanel;
  platform::Ref<platform::Text> myText;
};

}  // namespace app
