#pragma once
// A fresh engine for one test: scenes from JSON text, frames of a fixed length, captured log lines, and the
// standard systems (or some of them) when the test runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace testing_support {

class TestWorld {
 public:
  TestWorld();
  ~TestWorld();

  // Builds and activates a scene from JSON; false when the loader refused it.
  bool Load(const nlohmann::json& scene, const std::string& file = "test-scene.json");
  void Frames(int count, float frameTime = 1.0f / 60.0f);
  platform::Object* Find(const std::string& path);
  // The component of type T on the object at `path`; a missing one fails the test.
  template <class T>
  T& Get(const std::string& path) {
    platform::Object* object = Find(path);
    EXPECT_NE(object, nullptr) << path;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

  // Runs the standard systems the description asks for from now on; a later call adds others after them (a test
  // that needs one more for a while). They go after the engine, so the scenes taken down at the end still leave
  // their worlds.
  app::GameSystems& Run(app::GameSystemsDesc systems);
  // The systems of the first call.
  app::GameSystems& Systems() { return *mySystems.front(); }

  platform::Engine& Engine() { return *myEngine; }
  platform::LogCapture& Log() { return myLog; }
  const std::filesystem::path& TempDir() const { return myTempDir; }

 private:
  platform::LogCapture myLog;
  std::vector<std::unique_ptr<app::GameSystems>> mySystems;
  std::unique_ptr<platform::Engine> myEngine;
  std::filesystem::path myTempDir;
};

// A fresh empty folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace testing_support
