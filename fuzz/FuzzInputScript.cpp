// Any bytes as an input script: parsed with the bounded reader, loaded with a frame offset, and played into an
// input state.
#include <algorithm>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/core/Time.h"
#include "platform/data/JsonFile.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInputSource.h"

namespace {

constexpr int kMaxFramesPlayed = 300;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json json;
  std::string error;
  if (!platform::JsonFile::Parse(fuzzing::Text(data, size), json, error)) return 0;
  platform::ScriptedInputSource script;
  // A few frames either way, as a proof is played in a level loaded after the game's first frame.
  const int frameOffset = static_cast<int>(size % 7) - 3;
  if (!script.LoadJson(json, "fuzz-script.json", error, frameOffset)) return 0;
  platform::InputState state;
  const int last = std::min(script.LastFrame(), kMaxFramesPlayed);
  for (platform::Time::frameCount = 1; platform::Time::frameCount <= last + 1; ++platform::Time::frameCount) {
    state.BeginFrame();
    script.Poll(state);
  }
  platform::Time::frameCount = 0;
  return 0;
}
