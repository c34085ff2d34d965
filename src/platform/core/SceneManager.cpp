/*
 * Requests to change scene are only recorded in one pending slot, where a newer request replaces
 * an older one; the change itself happens when ProcessLoads runs. That call builds the requested
 * scene beside the running one, waits if activation is held back, then swaps it in and marks the
 * shared operation done. A build that fails empties the slot and leaves the active scene
 * untouched. The persistent scene takes no part in a swap and is emptied only by UnloadAll.
 */
#include "platform/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneReader.h"

namespace platform {

// Both scenes exist from construction, so the getters can dereference them before anything is
// loaded.
SceneManager::SceneManager()
    : myActive(std::make_unique<Scene>("Empty", "", -1)),
      myPersistent(std::make_unique<Scene>("DontDestroyOnLoad", "", -1)) {}

SceneManager::~SceneManager() = default;

bool SceneManager::LoadBuildList(const std::string& file) {
  const std::filesystem::path path = Assets::Root() / file;
  nlohmann::json json;
  if (std::string error; !JsonFile::Read(path, json, error)) {
    Log::Error(error);
    return false;
  }
  if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
    Log::Error(path.string() + ": /scenes: expected an array of scene paths");
    return false;
  }
  // Collected aside and moved in only once every entry has passed: if entry 2 is a number, the
  // error names /scenes/2 and the previous build list stays whole.
  std::vector<std::string> scenes;
  for (size_t i = 0; i < json["scenes"].size(); ++i) {
    const nlohmann::json& entry = json["scenes"][i];
    if (!entry.is_string()) {
      Log::Error(path.string() + ": /scenes/" + std::to_string(i) + ": expected a scene path (string)");
      return false;
    }
    scenes.push_back(entry.get<std::string>());
  }
  myBuildList = std::move(scenes);
  return true;
}

const std::string& SceneManager::ScenePathByBuildIndex(int index) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  if (index < 0 || index >= SceneCountInBuildSettings()) return none;
  return myBuildList[static_cast<size_t>(index)];
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list (" +
               std::to_string(SceneCountInBuildSettings()) + " scenes)");
    return;
  }
  myPending = PendingLoad{ScenePathByBuildIndex(buildIndex), buildIndex, std::make_shared<AsyncOperation>(), {}};
}

// A scene opened by its file is still the build's scene of that file, with its build index.
void SceneManager::LoadScene(const std::string& path) {
  std::error_code error;
  const std::filesystem::path wanted = std::filesystem::weakly_canonical(path, error);
  // Stays -1 when no entry matches; the path is queued all the same.
  int index = -1;
  for (int i = 0; i < SceneCountInBuildSettings() && index < 0; ++i) {
    const std::string& entry = myBuildList[static_cast<size_t>(i)];
    if (entry == path || std::filesystem::weakly_canonical(Assets::Root() / entry, error) == wanted) index = i;
  }
  myPending = PendingLoad{path, index, std::make_shared<AsyncOperation>(), {}};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list (" +
               std::to_string(SceneCountInBuildSettings()) + " scenes)");
    // The caller gets an operation that is already finished, so waiting on isDone ends at once; a
    // load already pending is kept.
    operation->failed = true;
    operation->isDone = true;
    return operation;
  }
  myPending = PendingLoad{ScenePathByBuildIndex(buildIndex), buildIndex, operation, {}};
  return operation;
}

void SceneManager::ProcessLoads() {
  if (!myPending) return;
  PendingLoad& load = *myPending;
  // A held-back load comes through here on every call, so the scene is built once and kept until
  // activation is allowed.
  if (!load.built && !Build(load)) {
    Fail(load);
    return;
  }
  if (!load.operation->allowSceneActivation) return;
  std::unique_ptr<Scene> scene = std::move(load.built);
  std::shared_ptr<AsyncOperation> operation = load.operation;
  // The slot is emptied before activation because code run by Activate may request another load,
  // which a later reset would discard. It also ends the life of `load`, hence the scene and
  // operation taken out first.
  myPending.reset();
  Activate(std::move(scene));
  operation->progress = 1.0f;
  operation->isDone = true;
}

bool SceneManager::Build(PendingLoad& load) {
  load.built = SceneReader::Load(load.path, load.buildIndex);
  if (!load.built) return false;
  load.operation->progress = 0.9f;
  return true;
}

void SceneManager::Fail(PendingLoad& load) {
  Log::Error("Scene \"" + load.path + "\" was not loaded; the current scene keeps running");
  load.operation->failed = true;
  load.operation->isDone = true;
  // Last, since `load` refers into the slot.
  myPending.reset();
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
  Engine& engine = Engine::Instance();
  while (!myActive->Roots().empty()) engine.DestroyImmediate(*myActive->Roots().back());
  myActive = std::move(scene);
  // Nothing of the scenes before decides how this one plays: its random draws and its fixed steps start afresh.
  Random::Restart();
  engine.RestartFixedSteps();
  std::vector<Object*> roots;
  for (const auto& root : myActive->Roots()) {
    root->SetLive(true, myActive.get());
    roots.push_back(root.get());
  }
  // All roots are live before this single call, so code woken in the first root already finds the
  // later ones in the scene.
  engine.ActivateNewTree(roots);
  OnSceneLoaded.Invoke(*myActive);
}

void SceneManager::UnloadAll() {
  if (!Engine::Exists()) return;
  myPending.reset();
  for (Scene* scene : {myActive.get(), myPersistent.get()}) {
    while (!scene->Roots().empty()) Engine::Instance().DestroyImmediate(*scene->Roots().back());
  }
}

}  // namespace platform
