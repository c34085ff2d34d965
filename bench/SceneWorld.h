#pragma once
// The headless game's standard systems around one scene given as JSON, in a store of its own: the world the
// benchmarks set their scenes in.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSystems.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/NullRenderDevice.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kStepsPerFrame = 50.0 / 60.0;

nlohmann::json Placed(const char* templateName, const std::string& name, float x, float y = 0.0f);

class SceneWorld {
 public:
  explicit SceneWorld(const nlohmann::json& scene);
  ~SceneWorld();
  SceneWorld(const SceneWorld&) = delete;
  SceneWorld& operator=(const SceneWorld&) = delete;

  void Frame() { myEngine->Frame(kFrame); }
  platform::Object* Find(const std::string& name);
  const platform::PhysicsWorld& World() { return mySystems->Physics().World(); }
  platform::ScriptedInputSource& Input() { return myInput; }

 private:
  std::filesystem::path myFolder;
  platform::ScriptedInputSource myInput;
  platform::NullRenderDevice myDevice;
  std::unique_ptr<platform::Engine> myEngine;
  std::unique_ptr<app::GameSystems> mySystems;
};

}  // namespace bench
