#pragma once
// A keyframed clip of a rig: per bone, local rotations (Euler degrees) and position offsets over time.
#include <string>
#include <vector>

#include "platform/anim/BonePose.h"
#include "platform/data/Serializer.h"

namespace platform {

class AnimationClip {
 public:
  enum class Interpolation { Linear, Smooth };

  struct Key {
    float time = 0.0f;
    glm::vec3 rotation{0.0f};  // local Euler degrees (z, then x, then y, as a transform takes them)
    glm::vec3 position{0.0f};  // added to the bone's rest position
    static void Describe(RecordBuilder<Key>& r);
  };

  struct Track {
    std::string bone;  // path under the animated object, "Pelvis/Spine/Head"
    std::vector<Key> keys;
    static void Describe(RecordBuilder<Track>& r);
  };

  static void Describe(RecordBuilder<AnimationClip>& r);
  // Checks what the reader cannot: a name, a positive length, keys in time order inside the clip.
  void Validate(LoadContext& ctx, const std::string& ptr) const;

  const std::string& Name() const { return myName; }
  float Length() const { return myLength; }
  bool Loops() const { return myLoop; }
  const std::vector<Track>& Tracks() const { return myTracks; }

  // Clip time for a playing time: wrapped when looping, held at the ends otherwise.
  float ClipTime(float playTime, bool loop) const;
  // The pose of one track at a clip time; `position` is the offset from the rest position.
  BonePose Sample(size_t track, float clipTime) const;

 private:
  float Blend(float from, float to, float fraction) const;

  std::string myName;
  float myLength = 1.0f;
  bool myLoop = false;
  Interpolation myInterpolation = Interpolation::Smooth;
  std::vector<Track> myTracks;
};

// Written as "linear" or "smooth" (eased in and out at every key).
template <>
struct Serializer<AnimationClip::Interpolation> : PlainCopy<AnimationClip::Interpolation> {
  static std::string Kind() { return "\"linear\" or \"smooth\""; }
  static void Read(AnimationClip::Interpolation& value, const nlohmann::json& j, LoadContext& ctx,
                   const std::string& ptr);
};

}  // namespace platform
