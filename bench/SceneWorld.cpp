#include "SceneWorld.h"

#include <unistd.h>

#include <fstream>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/data/Store.h"

namespace bench {

nlohmann::json Placed(const char* templateName, const std::string& name, float x, float y) {
  return {{"template", templateName}, {"name", name}, {"position", {x, y, 0}}};
}

SceneWorld::SceneWorld(const nlohmann::json& scene) {
  platform::Log::SetConsole(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "pathblast-scene-XXXXXX").string();
  myFolder = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  platform::Store::Open(myFolder);
  myEngine = std::make_unique<platform::Engine>();
  mySystems = std::make_unique<app::GameSystems>(*myEngine, myInput, platform::AudioDevice::Open(true), myDevice);
  const std::filesystem::path file = myFolder / "scene.json";
  std::ofstream(file) << scene.dump();
  myEngine->Scenes().LoadScene(file.string());
  myEngine->Scenes().ProcessLoads();
}

SceneWorld::~SceneWorld() {
  myEngine.reset();
  mySystems.reset();
  platform::Store::Close();
  std::error_code ignored;
  std::filesystem::remove_all(myFolder, ignored);
}

platform::Object* SceneWorld::Find(const std::string& name) {
  for (const auto& root : myEngine->Scenes().GetActiveScene().Roots()) {
    if (root->Name() == name) return root.get();
  }
  return nullptr;
}

}  // namespace bench
