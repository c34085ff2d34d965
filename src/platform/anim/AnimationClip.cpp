/*
 * Turns a time into a bone pose by finding the two keys around it and blending between them.
 * Describe maps the JSON fields when a clip is loaded, and Validate then checks rules that the
 * sampling relies on without testing them again. A player first passes its running time through
 * ClipTime and gives the result to Sample, once per track.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

void AnimationClip::Key::Describe(RecordBuilder<Key>& r) {
  r.Field("time", &Key::time).Field("rotation", &Key::rotation).Field("position", &Key::position);
}

void AnimationClip::Track::Describe(RecordBuilder<Track>& r) {
  r.Field("bone", &Track::bone).Field("keys", &Track::keys);
}

void AnimationClip::Describe(RecordBuilder<AnimationClip>& r) {
  r.Field("name", &AnimationClip::myName)
      .Field("length", &AnimationClip::myLength, {0, 3600})
      .Field("loop", &AnimationClip::myLoop)
      .Field("interpolation", &AnimationClip::myInterpolation)
      .Field("tracks", &AnimationClip::myTracks);
}

void AnimationClip::Validate(LoadContext& ctx, const std::string& ptr) const {
  if (myName.empty()) ctx.Error(detail::Child(ptr, "name"), "a clip needs a name");
  // ClipTime takes a remainder by the length, which has no value for 0.
  if (!(myLength > 0.0f)) ctx.Error(detail::Child(ptr, "length"), "the length must be above 0");
  for (size_t t = 0; t < myTracks.size(); ++t) {
    const std::string trackPtr = detail::Child(detail::Child(ptr, "tracks"), t);
    const Track& track = myTracks[t];
    if (track.bone.empty()) ctx.Error(detail::Child(trackPtr, "bone"), "a track needs a bone path");
    if (track.keys.empty()) ctx.Error(detail::Child(trackPtr, "keys"), "a track needs at least one key");
    for (size_t k = 0; k < track.keys.size(); ++k) {
      const float time = track.keys[k].time;
      const std::string keyPtr = detail::Child(detail::Child(detail::Child(trackPtr, "keys"), k), "time");
      // Equal times pass, so two keys at 1 s make a sudden jump there.
      if (time < 0.0f || time > myLength) ctx.Error(keyPtr, "the time lies outside the clip's length");
      else if (k > 0 && time < track.keys[k - 1].time) ctx.Error(keyPtr, "keys must be in time order");
    }
  }
}

float AnimationClip::ClipTime(float playTime, bool loop) const {
  if (!loop) return std::clamp(playTime, 0.0f, myLength);
  // The remainder keeps the sign of the playing time, so a negative time needs the shift: with
  // length 2, a time of 5 gives 1, and -0.5 gives 1.5.
  const float wrapped = std::fmod(playTime, myLength);
  return wrapped < 0.0f ? wrapped + myLength : wrapped;
}

float AnimationClip::Blend(float from, float to, float fraction) const {
  // Smooth starts and ends with no speed: a fraction of 0.25 becomes 0.15625, while 0.5 stays 0.5.
  const float eased =
      myInterpolation == Interpolation::Smooth ? fraction * fraction * (3.0f - 2.0f * fraction) : fraction;
  return from + (to - from) * eased;
}

BonePose AnimationClip::Sample(size_t track, float clipTime) const {
  const std::vector<Key>& keys = myTracks[track].keys;
  // Finds the first key later than the time: with keys at 0, 1 and 2, time 1.5 lies between the
  // second and third. Before the first key or after the last, both references name the same key,
  // so the span is 0 and that key's pose holds. The list must not be empty, which Validate checks.
  const auto next = std::upper_bound(keys.begin(), keys.end(), clipTime,
                                     [](float time, const Key& key) { return time < key.time; });
  const Key& after = next == keys.end() ? keys.back() : *next;
  const Key& before = next == keys.begin() ? keys.front() : *(next - 1);
  const float span = after.time - before.time;
  const float fraction = span > 0.0f ? std::clamp((clipTime - before.time) / span, 0.0f, 1.0f) : 0.0f;
  // Euler angles blend per axis so data can spin a bone past 180 degrees between two keys.
  glm::vec3 euler;
  glm::vec3 offset;
  for (int axis = 0; axis < 3; ++axis) {
    euler[axis] = Blend(before.rotation[axis], after.rotation[axis], fraction);
    offset[axis] = Blend(before.position[axis], after.position[axis], fraction);
  }
  return {offset, Transform::EulerToQuat(euler)};
}

void Serializer<AnimationClip::Interpolation>::Read(AnimationClip::Interpolation& value, const nlohmann::json& j,
                                                    LoadContext& ctx, const std::string& ptr) {
  if (j == "linear") value = AnimationClip::Interpolation::Linear;
  else if (j == "smooth") value = AnimationClip::Interpolation::Smooth;
  else ctx.Expected(ptr, Kind(), j);
}

}  // namespace platform
