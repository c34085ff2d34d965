// Any bytes as a scene file and as a template file: parsed with the bounded reader, then built as both.
// Nothing may crash; a refused file is fine.
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json json;
  std::string problem;
  if (!platform::JsonFile::Parse(fuzzing::Text(data, size), json, problem)) return 0;
  // Components built from data look for the running engine.
  platform::Engine engine;
  std::unique_ptr<platform::Scene> scene = platform::SceneReader::LoadFromJson(json, "fuzz-scene.json", 0);
  std::unique_ptr<platform::Object> prototype = platform::SceneReader::LoadPrototypeFromJson(json, "fuzz-template.json", problem);
  return 0;
}
