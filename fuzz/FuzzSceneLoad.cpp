// Any bytes as the first scene of a headless run: the game's own start-up loads it and plays a few frames
// with a pointer stroke, so what loads must also run.
#include <cstdint>

#include "FuzzSupport.h"
#include "app/Application.h"

namespace {

constexpr int kFrames = 8;

const std::filesystem::path& Folder() {
  static const fuzzing::ScratchFolder folder("scene-load");
  return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Quiet();
  fuzzing::WriteFile(Folder() / "stroke.json", R"({"events": [{"frame": 2, "pointer": "down", "x": 540, "y": 700},
      {"frame": 4, "pointer": "move", "x": 700, "y": 900}, {"frame": 6, "pointer": "up", "x": 800, "y": 1000}]})");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path scene = Folder() / "scene.json";
  fuzzing::WriteFile(scene, fuzzing::Text(data, size));
  std::filesystem::remove_all(Folder() / "data");
  app::Options options;
  options.headless = true;
  options.frames = kFrames;
  options.scene = scene.string();
  options.dataDir = (Folder() / "data").string();
  options.inputScript = (Folder() / "stroke.json").string();
  app::Application(options).Run();
  return 0;
}
