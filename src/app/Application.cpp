#include "app/Application.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/core/EventStream.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Store.h"
#include "platform/input/ScriptedInputSource.h"

namespace app {

using namespace platform;

namespace {
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
}

Application::Application(Options options) : myOptions(std::move(options)) {}

Application::~Application() {
  myEngine.reset();
  Store::Close();
  EventStream::Close();
}

bool Application::Start() {
  if (!myOptions.eventsFile.empty()) {
    std::string error;
    if (!EventStream::Open(myOptions.eventsFile, error)) {
      Log::Error(error);
      return false;
    }
  }
  Random::InitState(myOptions.seed.value_or(1u));
  Store::Open(myOptions.dataDir.empty() ? Store::DefaultFolder() : std::filesystem::path(myOptions.dataDir));
  myEngine = std::make_unique<Engine>();
  myScript = std::make_unique<ScriptedInputSource>();
  if (!myOptions.inputScript.empty()) {
    std::string error;
    if (!myScript->LoadFile(myOptions.inputScript, error)) {
      Log::Error(error);
      return false;
    }
  }
  myEngine->AddSystem(myScript.get());
  myEngine->Scenes().OnSceneLoaded.Add([](Scene& scene) {
    EventStream::Write("scene", {{"name", scene.Name()}, {"index", scene.BuildIndex()}, {"path", scene.Path()}});
  });
  if (!myEngine->Scenes().LoadBuildList("build.json")) return false;
  return LoadFirstScene();
}

bool Application::LoadFirstScene() {
  SceneManager& scenes = myEngine->Scenes();
  const std::string& scene = myOptions.scene;
  int index = 0;
  const auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  if (scene.empty() || (ec == std::errc() && end == scene.data() + scene.size())) {
    if (index < 0 || index >= scenes.SceneCountInBuildSettings()) {
      Log::Error("--scene " + scene + ": the build list has no scene at that index (it has " +
                 std::to_string(scenes.SceneCountInBuildSettings()) + ")");
      return false;
    }
    scenes.LoadScene(index);
  } else {
    scenes.LoadScene(scene);
  }
  // The first scene is built before the first frame, so a broken file stops the start here.
  scenes.ProcessLoads();
  if (scenes.GetActiveScene().BuildIndex() < 0 && scenes.GetActiveScene().Roots().empty()) {
    Log::Error("The first scene could not be loaded");
    return false;
  }
  return true;
}

int Application::Run() {
  if (!Start()) return 1;
  for (int frame = 0; myOptions.frames < 0 || frame < myOptions.frames; ++frame) {
    myEngine->Frame(kHeadlessFrameTime);
  }
  Store::Flush();
  return 0;
}

}  // namespace app
