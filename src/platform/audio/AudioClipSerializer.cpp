/*
 * Turns a JSON value into a shared clip: null clears the field, and a string is looked up in the
 * program-wide library.
 */
#include "platform/audio/AudioClipSerializer.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synthesizer.h"
#include "platform/core/Log.h"

namespace platform {

void Serializer<std::shared_ptr<AudioClip>>::Read(std::shared_ptr<AudioClip>& value, const nlohmann::json& j,
                                                  LoadContext& ctx, const std::string& ptr) {
  if (j.is_null()) {
    value.reset();
    return;
  }
  if (!j.is_string()) {
    ctx.Expected(ptr, "a clip name (string) or null", j);
    // A value of the wrong type leaves the field as it was.
    return;
  }
  const std::string name = j.get<std::string>();
  const std::vector<std::string> known = Synthesizer::ClipNames();
  if (std::find(known.begin(), known.end(), name) == known.end()) {
    // Loading carries on: Get still returns a non-null silent clip for this name.
    Log::Error(ctx.File() + ": " + ptr + ": unknown clip \"" + name + "\"; it plays silence");
  }
  value = AudioSystem::Clips().Get(name);
}

}  // namespace platform
