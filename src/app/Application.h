#pragma once
// Sets up the engine, its devices and systems and the first scene from the options, and runs the frame loop.
#include <chrono>
#include <memory>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"

namespace platform {
class DesktopSdk;
class InputRecorder;
class FrameRateCap;
class InputSource;
class RenderDevice;
class Window;
}  // namespace platform

namespace app {

class GameSystems;
class SceneReloader;

class Application {
 public:
  explicit Application(Options options);
  ~Application();

  // The process exit code (CommandLine::Help lists them): 0 after a normal end, 1 when the game could not start,
  // 3 without a display or any GL, 4 when the run ended but its progress, its events, its recording or its
  // screenshot could not be written.
  int Run();

 private:
  enum class StartResult { Ok, Failed, NoDisplay, NoGraphics };
  StartResult Start();
  void OpenStore();
  StartResult OpenWindow();
  bool SetUpInput();
  void SetUpSystems();
  bool LoadFirstScene();
  void RunHeadless();
  void RunWindowed();
  // One frame of the windowed game; false once it is over (quit, or the --frames count reached).
  bool WindowedFrame();
  void HandleFocus(bool focused);
  bool FixedFrameTime() const;
  bool SaveRecording() const;
  bool ScreenshotTaken() const;

  Options myOptions;
  std::unique_ptr<platform::Window> myWindow;
  std::unique_ptr<platform::RenderDevice> myRenderDevice;
  std::unique_ptr<platform::Engine> myEngine;
  std::unique_ptr<platform::InputSource> myInput;
  std::unique_ptr<platform::DesktopSdk> mySdk;
  std::unique_ptr<GameSystems> mySystems;
  std::unique_ptr<platform::InputRecorder> myRecorder;
  std::unique_ptr<SceneReloader> myReloader;
  std::unique_ptr<platform::FrameRateCap> myFrameCap;
  int curFrame = 0;
  std::chrono::steady_clock::time_point myLastTicks;
};

}  // namespace app
