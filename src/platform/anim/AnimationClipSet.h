#pragma once
// The clips of one animation file (assets/animations/<name>.json), looked up by name:
//   {"clips": [{"name": "Wave", "length": 1, "loop": true, "interpolation": "smooth", "tracks": [
//     {"bone": "Pelvis/Spine/Chest/RightUpperArm", "keys": [{"time": 0, "rotation": [0, 0, -150]}, ...]}]}]}
// A bone no clip of the file animates is never touched; one the playing clip leaves out goes back to rest.
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

class AnimationClipSet {
 public:
  static void Describe(RecordBuilder<AnimationClipSet>& r);
  // Reads {"clips": [...]}; every problem goes into `ctx` with its JSON pointer.
  void Read(const nlohmann::json& j, LoadContext& ctx);

  const std::vector<AnimationClip>& Clips() const { return myClips; }
  // -1 when no clip has that name.
  int IndexOf(std::string_view name) const;

 private:
  std::vector<AnimationClip> myClips;
};

}  // namespace platform
