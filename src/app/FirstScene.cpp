/*
 * Resolves the text as a build index, then as a name in assets/scenes, then as a path, and takes
 * the first that fits. The load is carried out at once instead of waiting for a frame, and success
 * is judged by whether the active scene has changed.
 */
#include "app/FirstScene.h"

#include <charconv>
#include <filesystem>

#include "platform/core/SceneManager.h"
#include "platform/data/Assets.h"

namespace app {

bool FirstScene::Load(platform::SceneManager& scenes, const std::string& scene, std::string& error) {
  int index = 0;
  // Empty text leaves index at 0, which is how no name comes to mean the first scene.
  const auto [end, parsed] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  const platform::Scene* before = &scenes.GetActiveScene();
  std::error_code ec;
  // The number must fill the whole text: "7" is an index, while "7up" goes on to the names. "-1"
  // counts as a number and is refused by the range check.
  if (scene.empty() || (parsed == std::errc() && end == scene.data() + scene.size())) {
    if (index < 0 || index >= scenes.SceneCountInBuildSettings()) {
      error = "the build list has no scene at that index (it has " +
              std::to_string(scenes.SceneCountInBuildSettings()) + ")";
      return false;
    }
    scenes.LoadScene(index);
  } else if (auto named = platform::Assets::Resolve(platform::Assets::Root() / "scenes", scene, ".json");
             named && std::filesystem::exists(*named, ec)) {
    scenes.LoadScene(named->string());
  } else if (std::filesystem::exists(scene, ec)) {
    scenes.LoadScene(scene);
  } else {
    error = "no such scene in the build list, in assets/scenes or as a file";
    return false;
  }
  // A broken file stops the start here; an empty scene is still a scene.
  scenes.ProcessLoads();
  if (&scenes.GetActiveScene() != before) return true;
  error = "the scene could not be loaded";
  return false;
}

}  // namespace app
