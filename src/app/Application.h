#pragma once
// Sets up the engine, its devices and the first scene from the options, and runs the frame loop.
#include <memory>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"

namespace platform {
class ScriptedInputSource;
}

namespace app {

class Application {
 public:
  explicit Application(Options options);
  ~Application();

  // The process exit code: 0 after a normal end, 1 when the game could not start.
  int Run();

 private:
  bool Start();
  bool LoadFirstScene();

  Options myOptions;
  std::unique_ptr<platform::Engine> myEngine;
  std::unique_ptr<platform::ScriptedInputSource> myScript;
};

}  // namespace app
