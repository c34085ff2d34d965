#pragma once
// Clips in data are names of the clips made at start-up ("Explosion1"); an unknown name is logged with its
// file and field and plays silence.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/data/Serializer.h"

namespace platform {

template <>
struct Serializer<std::shared_ptr<AudioClip>> : PlainCopy<std::shared_ptr<AudioClip>> {
  static std::string Kind() { return "the name of a sound clip"; }
  static void Read(std::shared_ptr<AudioClip>& value, const nlohmann::json& j, LoadContext& ctx,
                   const std::string& ptr);
};

}  // namespace platform
