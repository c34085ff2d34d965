/*
 * Polls the active scene's file and restarts the level when its write time changes. UpdateMotions
 * compares times and hands a changed file to Reload, which tries it out and then either shows the
 * errors or starts the level again. The file and time last seen are the state between looks; a
 * scene seen for the first time is just noted by Follow. The error panel outlives scene changes
 * and goes with a good reload or with this object.
 */
#include "app/SceneReloader.h"

#include <glm/glm.hpp>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Over everything but the publisher's own screens.
constexpr int kPanelOrder = 29000;
// Counts error lines before wrapping, so the panel can hold more rows than this.
constexpr size_t kMaxShownLines = 10;
// Characters a line of the panel holds on a phone held upright.
constexpr size_t kLineWidth = 64;

fs::path FileOf(const platform::Scene& scene) {
  const fs::path path(scene.Path());
  return path.is_absolute() ? path : platform::Assets::Root() / path;
}

// A file that cannot be looked at gives the default time instead of throwing, so a file that
// vanishes for a moment reads as changed.
fs::file_time_type WriteTime(const fs::path& file) {
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(file, error);
  return error ? fs::file_time_type{} : time;
}

// The text has no wrapping of its own: long error lines break after a space or a slash.
std::string Wrapped(const std::string& line) {
  std::string text;
  size_t start = 0;
  while (line.size() - start > kLineWidth) {
    // With the last space at index 60, the first row gets 60 characters and the next starts at 61;
    // a slash there would stay at the end of the row. Without a break past the start, the row is
    // cut at 64, so the loop always moves on.
    size_t cut = line.find_last_of(" /", start + kLineWidth);
    cut = cut == std::string::npos || cut <= start ? start + kLineWidth : cut + 1;
    const size_t end = line[cut - 1] == ' ' ? cut - 1 : cut;  // the space the line breaks at goes
    text += line.substr(start, end - start) + "\n  ";
    start = cut;
  }
  return text + line.substr(start);
}

// With no size delta and no offset, the rectangle is exactly the area between its anchors.
platform::RectTransform& Stretch(platform::Object& object, glm::vec2 anchorMin, glm::vec2 anchorMax) {
  auto* rect = object.AddComponent<platform::RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetSizeDelta(glm::vec2(0.0f));
  rect->SetAnchoredPosition(glm::vec2(0.0f));
  return *rect;
}

}  // namespace

SceneReloader::~SceneReloader() { HideErrors(); }

void SceneReloader::UpdateMotions() {
  // Unscaled time keeps the checks going while the game's own time is stopped.
  if (platform::Time::unscaledTime < myNextCheck) return;
  myNextCheck = platform::Time::unscaledTime + kCheckInterval;
  const platform::Scene& scene = platform::Engine::Instance().Scenes().GetActiveScene();
  if (scene.Path().empty()) return;
  const fs::path file = FileOf(scene);
  // Another scene became active: its present write time is the starting point, and nothing is
  // reloaded.
  if (file != myFile) {
    Follow(file);
    return;
  }
  const fs::file_time_type written = WriteTime(file);
  if (written == lastWrite) return;
  // Noted before the reload, so a broken file is tried once per save and not at each look.
  lastWrite = written;
  Reload(file, scene.BuildIndex());
}

void SceneReloader::Follow(const fs::path& file) {
  myFile = file;
  lastWrite = WriteTime(file);
}

// The new file is read once to see whether it loads; only then does the running level make way for it.
void SceneReloader::Reload(const fs::path& file, int buildIndex) {
  std::vector<std::string> errors;
  {
    platform::LogCapture capture;
    if (!platform::SceneReader::Load(file.string(), buildIndex)) {
      for (const auto& line : capture.Lines()) {
        // Warnings do not hold a reload back.
        if (line.level == platform::LogLevel::Error) errors.push_back(line.text);
      }
    }
  }
  if (!errors.empty()) {
    ShowErrors(errors);
    return;
  }
  HideErrors();
  platform::Log::Info("Scene file " + file.string() + " changed: the level restarts from it");
  // A level the game manager is running restarts through it; a scene outside the build list, or
  // one with no current level, is loaded directly by its path.
  if (GameManager::Instance && GameManager::Instance->currentLevel && buildIndex >= 0) {
    GameManager::Instance->RestartLevel();
  } else {
    platform::Engine::Instance().Scenes().LoadScene(file.string());
  }
}

void SceneReloader::ShowErrors(const std::vector<std::string>& lines) {
  // Built on first need and reused: later bad saves just replace the text. The anchors from 0.62
  // to 1 give it the top 38% of the screen, and neither part takes raycasts, so input reaches what
  // lies beneath.
  if (!myPanel) {
    platform::Object* root = platform::CreateObject("SceneErrors");
    platform::DontDestroyOnLoad(*root);
    root->AddComponent<platform::Canvas>()->sortingOrder = kPanelOrder;
    platform::Object* panel = platform::CreateObject("Panel", &root->GetTransform());
    Stretch(*panel, {0.0f, 0.62f}, {1.0f, 1.0f});
    auto* backdrop = panel->AddComponent<platform::Image>();
    backdrop->color = platform::Color{0.45f, 0.05f, 0.06f, 0.9f};
    backdrop->raycastTarget = false;
    platform::Object* label = platform::CreateObject("Lines", &panel->GetTransform());
    Stretch(*label, {0.03f, 0.03f}, {0.97f, 0.97f});
    myText = label->AddComponent<platform::Text>();
    myText->fontSize = 28.0f;
    myText->alignment = platform::Text::Alignment::UpperLeft;
    myText->raycastTarget = false;
    myPanel = root;
  }
  std::string text = "The saved scene has errors; the level runs on as it was:";
  for (size_t i = 0; i < lines.size() && i < kMaxShownLines; ++i) text += "\n" + Wrapped(lines[i]);
  // With 13 errors, ten are shown and the last row says "... and 3 more".
  if (lines.size() > kMaxShownLines) text += "\n... and " + std::to_string(lines.size() - kMaxShownLines) + " more";
  myText->SetText(text);
}

void SceneReloader::HideErrors() {
  // The backdrop and text are children of this root and go with it. Both references are cleared at
  // once, so ShownErrors is empty from here on.
  if (myPanel) platform::Destroy(myPanel.Get());
  myPanel = nullptr;
  myText = nullptr;
}

std::string SceneReloader::ShownErrors() const { return myText ? myText->text : std::string(); }

}  // namespace app
