#pragma once
// A designer's loop (--dev): when the running level's scene file is saved, the level restarts from the new file.
// A file with errors keeps the running level and shows its error lines at the top of the screen until a good
// save replaces them.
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
  // Seconds of real time between looks at the file.
  static constexpr float kCheckInterval = 0.5f;

  ~SceneReloader() override;
  void UpdateMotions() override;

  // The error lines on screen; empty when none are.
  std::string ShownErrors() const;

 private:
  void Follow(const std::filesystem::path& file);
  void Reload(const std::filesystem::path& file, int buildIndex);
  void ShowErrors(const std::vector<std::string>& lines);
  void HideErrors();

  std::filesystem::path myFile;
  std::filesystem::file_time_type lastWrite{};
  float myNextCheck = 0.0f;
  platform::Ref<platform::Object> myPanel;
  platform::Ref<platform::Text> myText;
};

}  // namespace app
