#pragma once
// The headless game around one scene given as JSON: the world the benchmarks set their scenes in.
#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessWorld.h"

namespace bench {

nlohmann::json Placed(const char* templateName, const std::string& name, float x, float y = 0.0f);

class SceneWorld {
 public:
  explicit SceneWorld(const nlohmann::json& scene);

  void Frame() { myWorld.Frames(1); }
  platform::Object* Find(const std::string& name);
  const platform::PhysicsWorld& World() { return myWorld.Systems().Physics().World(); }
  platform::ScriptedInputSource& Input() { return myWorld.Input(); }

 private:
  app::HeadlessWorld myWorld;
};

}  // namespace bench
