#include "app/Application.h"

#include <chrono>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#if defined(PATHBLAST_SANITIZE) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

#include <nlohmann/json.hpp>

#include "app/FirstScene.h"
#include "app/GameSystems.h"
#include "app/SceneReloader.h"
#include "app/WindowIcon.h"
#include "platform/core/DeveloperMode.h"
#include "platform/core/EventStream.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/FrameRateCap.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/Window.h"
#include "platform/sdk/DesktopSdk.h"

namespace app {

using namespace platform;

namespace {
constexpr float kFixedFrameTime = 1.0f / 60.0f;
// The player's choice of full screen or a window, made with F11 or Alt+Enter.
constexpr const char* kFullscreenKey = "FULLSCREEN";

// The sanitizer build's leak check runs after the game is gone and follows what libraries hold through their
// globals. The GL driver is unloaded with the window, and what it held would read as leaks of no known library,
// which no suppression can name; in that build no library loaded during the run is unloaded at its end.
void KeepLibrariesLoaded() {
#if defined(PATHBLAST_SANITIZE) && !defined(__EMSCRIPTEN__)
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* found) {
        auto& list = *static_cast<std::vector<std::string>*>(found);
        if (info->dlpi_name && *info->dlpi_name) list.push_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

Application::Application(Options options) : myOptions(std::move(options)) {}

Application::~Application() {
  KeepLibrariesLoaded();
  // Scene objects let go of voices and registrations before the systems and devices they use go.
  myEngine.reset();
  mySdk.reset();
  mySystems.reset();
  myInput.reset();
  myRenderDevice.reset();
  myWindow.reset();
  Store::Close();
  EventStream::Close();
}

Application::StartResult Application::Start() {
  if (!myOptions.eventsFile.empty()) {
    std::string error;
    if (!EventStream::Open(myOptions.eventsFile, error)) {
      Log::Error(error);
      return StartResult::Failed;
    }
  }
  Random::InitState(myOptions.seed.value_or(1u));
  DeveloperMode::enabled = myOptions.developer;
  // All text is measured with the font, headless too: a game without it cannot lay out its screens.
  if (!FontAtlas::Usable(FontAtlas::kDefaultPath)) return StartResult::Failed;
  OpenStore();
  if (!myOptions.headless) {
    if (const StartResult opened = OpenWindow(); opened != StartResult::Ok) return opened;
  }
  if (!myRenderDevice) myRenderDevice = std::make_unique<NullRenderDevice>();
  if (myOptions.safeArea) {
    const auto& [x, y, width, height] = *myOptions.safeArea;
    Screen::safeArea = {x, y, width, height};
  }
  myEngine = std::make_unique<Engine>();
  if (!SetUpInput()) return StartResult::Failed;
  SetUpSystems();
  myEngine->Scenes().OnSceneLoaded.Add([](Scene& scene) {
    EventStream::Write("scene", {{"name", scene.Name()}, {"index", scene.BuildIndex()}, {"path", scene.Path()}});
  });
  if (!myEngine->Scenes().LoadBuildList("build.json")) return StartResult::Failed;
  return LoadFirstScene() ? StartResult::Ok : StartResult::Failed;
}

void Application::OpenStore() {
  if (!myOptions.dataDir.empty()) {
    Store::Open(myOptions.dataDir);
    return;
  }
  const std::filesystem::path folder = Store::DefaultFolder();
  if (folder.empty()) {
    Log::Warning("No home folder (HOME is unset and the user database names none): progress lasts this run only; "
                 "--data-dir DIR keeps it");
    return;
  }
  Log::Info("Progress is kept in " + folder.string());
  Store::Open(folder);
}

Application::StartResult Application::OpenWindow() {
  myWindow = std::make_unique<Window>();
  WindowSettings settings;
  settings.width = myOptions.windowWidth;
  settings.height = myOptions.windowHeight;
  settings.appId = PATHBLAST_APP_ID;
  settings.iconPng = WindowIconPng();
  settings.fullscreen = myOptions.fullscreen;
#ifndef __EMSCRIPTEN__  // a page may go full screen only at the player's gesture
  settings.fullscreen = settings.fullscreen || Store::GetInt(kFullscreenKey, 0) != 0;
#endif
  if (!myWindow->Open(settings)) return myWindow->NoDisplay() ? StartResult::NoDisplay : StartResult::NoGraphics;
  auto device = GlRenderDevice::Create(&Window::GetProcAddress, myWindow->Api());
  if (!device) return StartResult::NoGraphics;
  myRenderDevice = std::move(device);
  // The first scene frames itself for the real screen, not the headless phone.
  const glm::ivec2 drawable = myWindow->DrawableSize();
  Screen::SetSize(drawable.x, drawable.y);
  if (myOptions.fpsCap > 0) myFrameCap = std::make_unique<FrameRateCap>(myOptions.fpsCap);
  return StartResult::Ok;
}

bool Application::SetUpInput() {
  if (!myOptions.inputScript.empty() || !myWindow) {
    auto script = std::make_unique<ScriptedInputSource>();
    std::string error;
    if (!myOptions.inputScript.empty() && !script->LoadFile(myOptions.inputScript, error)) {
      Log::Error(error);
      return false;
    }
    myInput = std::move(script);
  } else {
    auto sdl = std::make_unique<SdlInputSource>();
    myWindow->SendInputTo(*sdl);
    myInput = std::move(sdl);
  }
  return true;
}

void Application::SetUpSystems() {
  // Headless runs (tests, bots) see no consent prompt and no advertisement screens unless they ask for them;
  // "off" is a run without the publisher's service at all, so nothing asks for consent either.
  const std::string ads = myOptions.ads.empty() && myWindow ? "sim" : myOptions.ads;
  if (const std::optional<AdMode> mode = ParseAdMode(ads); mode && *mode != AdMode::Off) {
    mySdk = std::make_unique<DesktopSdk>();
    mySdk->SetMode(*mode);
    PublisherSdk::SetCurrent(mySdk.get());
  }
  GameSystemsDesc systems{.input = myInput.get(),
                          .audio = AudioDevice::Open(myOptions.headless),
                          .renderDevice = myRenderDevice.get(),
                          .window = myWindow.get(),
                          .sdk = mySdk.get()};
  if (!myOptions.recordFile.empty()) {
    myRecorder = std::make_unique<InputRecorder>();
    systems.tools.push_back(myRecorder.get());
  }
  if (myOptions.developer) {
    myReloader = std::make_unique<SceneReloader>();
    systems.tools.push_back(myReloader.get());
  }
  mySystems = std::make_unique<GameSystems>(*myEngine, std::move(systems));
}

bool Application::LoadFirstScene() {
  std::string error;
  if (FirstScene::Load(myEngine->Scenes(), myOptions.scene, error)) return true;
  Log::Error("--scene " + (myOptions.scene.empty() ? std::string("0") : myOptions.scene) + ": " + error);
  return false;
}

// A scripted or recorded run takes frames of the replay's length, so a script plays to the same outcome in a
// window as headless, however fast the machine draws.
bool Application::FixedFrameTime() const {
  return myOptions.headless || !myOptions.screenshot.empty() || !myOptions.recordFile.empty() ||
         !myOptions.inputScript.empty();
}

bool Application::SaveRecording() const {
  if (!myRecorder) return true;
  std::string error;
  if (myRecorder->Save(myOptions.recordFile, error)) return true;
  Log::Error("The recorded input could not be written: " + error);
  return false;
}

// Taken at the last frame: a failed write is already logged; a window closed before that frame took none.
bool Application::ScreenshotTaken() const {
  if (myOptions.screenshot.empty() || mySystems->Render().ScreenshotWritten()) return true;
  if (curFrame < myOptions.frames) {
    Log::Error("No screenshot was written to " + myOptions.screenshot + ": the run ended before frame " +
               std::to_string(myOptions.frames));
  }
  return false;
}

int Application::Run() {
  switch (Start()) {
    case StartResult::Ok: break;
    case StartResult::Failed: return 1;
    case StartResult::NoDisplay: return 3;  // the window said why
    case StartResult::NoGraphics:
      Log::Error("No GL ES 3.0 or desktop GL 3.3 context could be made; the game cannot draw on this machine");
      return 3;
  }
  if (myWindow) RunWindowed();
  else RunHeadless();
  // Each failure is already logged; the exit code tells a script that the run's output is incomplete.
  const bool saved = Store::Flush();
  const bool recorded = SaveRecording();
  const bool shot = ScreenshotTaken();
  return saved && recorded && shot && !EventStream::Failed() ? 0 : 4;
}

void Application::RunHeadless() {
  for (int frame = 0; myOptions.frames < 0 || frame < myOptions.frames; ++frame) {
    myEngine->Frame(kFixedFrameTime);
  }
}

void Application::RunWindowed() {
  myLastTicks = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: one frame per animation frame. Run never returns here (the page lives on), and
  // this object with it.
  emscripten_set_main_loop_arg(
      [](void* self) {
        if (!static_cast<Application*>(self)->WindowedFrame()) emscripten_cancel_main_loop();
      },
      this, 0, true);
#else
  while (WindowedFrame()) {
  }
#endif
}

bool Application::WindowedFrame() {
  if (myOptions.frames >= 0 && curFrame >= myOptions.frames) return false;
  const WindowEvents events = myWindow->PollEvents();
  if (events.quit) return false;
  if (events.fullscreenSwitched) Store::SetInt(kFullscreenKey, myWindow->IsFullscreen() ? 1 : 0);
  if (events.focusLost) HandleFocus(false);
  if (events.focusGained) HandleFocus(true);
  Screen::dpi = myWindow->Dpi();
  const auto now = std::chrono::steady_clock::now();
  const float delta = FixedFrameTime() ? kFixedFrameTime : std::chrono::duration<float>(now - myLastTicks).count();
  myLastTicks = now;
  RenderSystem& render = mySystems->Render();
  ++curFrame;
  if (!myOptions.screenshot.empty() && curFrame == myOptions.frames) render.RequestScreenshot(myOptions.screenshot);
  myEngine->Frame(delta);
  if (Input::GetKeyDown("f3")) render.SetDebugDraw(!render.DebugDraw());  // collider wireframes
  if (myFrameCap) myFrameCap->Wait();
  return true;
}

// A game in the background stands still and is silent; it picks up where it was on return. The pause is the
// engine's own, apart from the time scale the game sets (an advertisement), so neither undoes the other.
void Application::HandleFocus(bool focused) {
  myEngine->SetPaused(!focused);
  mySystems->Audio().SetSuspended(!focused);
}

}  // namespace app
