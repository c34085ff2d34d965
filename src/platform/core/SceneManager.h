#pragma once
// The build list, the active scene, the persistent scene, and scene loads (at once or held back).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace platform {

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  // Reads {"scenes": ["scenes/Splash.json", ...]} relative to the assets folder. False (logged) on error.
  bool LoadBuildList(const std::string& file);
  void SetBuildList(std::vector<std::string> scenePaths) { myBuildList = std::move(scenePaths); }
  int SceneCountInBuildSettings() const { return static_cast<int>(myBuildList.size()); }
  const std::string& ScenePathByBuildIndex(int index) const;

  // Both replace the active scene at the end of this frame; a scene that fails to load leaves it running.
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& path);
  // Loads in the background; with allowSceneActivation false the old scene keeps running and progress
  // stays at 0.9 until it is set.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  Scene& GetActiveScene() { return *myActive; }
  Scene& PersistentScene() { return *myPersistent; }
  bool HasPendingLoad() const { return myPending.has_value(); }

  // Called by the frame loop at the end of each frame.
  void ProcessLoads();
  // Destroys every scene's objects (program end, tests).
  void UnloadAll();

  Event<Scene&> OnSceneLoaded;

 private:
  struct PendingLoad {
    std::string path;
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<Scene> built;
  };
  bool Build(PendingLoad& load);
  void Activate(std::unique_ptr<Scene> scene);
  void Fail(PendingLoad& load);

  std::vector<std::string> myBuildList;
  std::unique_ptr<Scene> myActive;
  std::unique_ptr<Scene> myPersistent;
  std::optional<PendingLoad> myPending;
};

}  // namespace platform
