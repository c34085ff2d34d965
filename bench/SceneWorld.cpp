/*
 * Writes a scene given as JSON to a file in the headless world's folder and loads it from there.
 */
#include "SceneWorld.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace bench {

nlohmann::json Placed(const char* templateName, const std::string& name, float x, float y) {
  return {{"template", templateName}, {"name", name}, {"position", {x, y, 0}}};
}

SceneWorld::SceneWorld(const nlohmann::json& scene) {
  platform::Log::SetConsole(false);
  const std::filesystem::path file = myWorld.Folder() / "scene.json";
  // The temporary stream closes as this statement ends, so the file is complete before Load.
  std::ofstream(file) << scene.dump();
  myWorld.Load(file);
}

// Searches root objects only, not their children; the first of equal names wins, null if none.
platform::Object* SceneWorld::Find(const std::string& name) {
  for (const auto& root : myWorld.Engine().Scenes().GetActiveScene().Roots()) {
    if (root->Name() == name) return root.get();
  }
  return nullptr;
}

}  // namespace bench
