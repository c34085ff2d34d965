// Any bytes as an input script: parsed with the bounded reader, loaded with a frame offset, and played into an
// input state, its level points placed through a camera-like projection; and the same bytes as a level's proof,
// read for its par, its strokes and a bonus level's runners, with the stars they measure.
#include <algorithm>
#include <cstdint>

#include "FuzzSupport.h"
#include "flow/LevelStars.h"
#include "platform/core/Time.h"
#include "platform/data/JsonFile.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInputSource.h"
#include "shared/LevelProof.h"

namespace {

// Bounds the time one input can take, since the script's frame numbers come from the input; it
// also keeps last + 1 below from overflowing.
constexpr int kMaxFramesPlayed = 300;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Quiet();
  // As a camera 20 units before the plane shows it: the plane's far points land far off the screen.
  platform::ScriptedInputSource::worldToScreen = [](const glm::vec3& world) -> std::optional<glm::vec2> {
    return glm::vec2(world) * (1000.0f / (world.z + 20.0f)) + glm::vec2(540.0f, 960.0f);
  };
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json json;
  std::string error;
  if (!platform::JsonFile::Parse(fuzzing::Text(data, size), json, error)) return 0;
  LevelProof proof;
  if (proof.Read(json, "fuzz-proof.json", error)) {
    size_t points = 0;
    for (const auto& stroke : proof.Strokes()) points += stroke.size();
    if (points > proof.Events().size()) __builtin_trap();
    // A bonus level's runners, and the stars measured against them, stay within what the game shows.
    if (const auto& runners = proof.StoppedRunners()) {
      if (runners->stopped < 0 || runners->stopped > runners->of) __builtin_trap();
      const int stars = LevelStars::ForRunners(static_cast<int>(size % 50), static_cast<int>(size % 70), *runners);
      if (stars < 0 || stars > LevelStars::kMost) __builtin_trap();
    }
  }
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
