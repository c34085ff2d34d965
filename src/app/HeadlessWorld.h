#pragma once
// The game as tools run it without a window: the standard systems around a fresh engine, scripted input, a null
// renderer, silent audio and a store of its own in a temporary folder, stepped in frames of 1/60 s.
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSystems.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInputSource.h"

namespace app {

class HeadlessWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  // `systems` may add tools' systems or another render device; the input is always the world's own script.
  explicit HeadlessWorld(unsigned seed = 1, GameSystemsDesc systems = {});
  ~HeadlessWorld();
  HeadlessWorld(const HeadlessWorld&) = delete;
  HeadlessWorld& operator=(const HeadlessWorld&) = delete;

  // The game's first scene, built at once; false when it did not load (the reasons are logged).
  bool Load(const std::filesystem::path& scene);
  void Frames(int count);

  platform::Engine& Engine() { return *myEngine; }
  GameSystems& Systems() { return *mySystems; }
  platform::ScriptedInputSource& Input() { return myInput; }
  // The run's own folder, which holds its store and goes with it: room for scratch files.
  const std::filesystem::path& Folder() const { return myStoreFolder; }

 private:
  std::filesystem::path myStoreFolder;
  platform::ScriptedInputSource myInput;
  std::unique_ptr<platform::Engine> myEngine;
  std::unique_ptr<GameSystems> mySystems;
};

}  // namespace app
