#pragma once
// Binds the clips of one file to the bones under an object and writes sampled, cross-faded poses to them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/BonePose.h"
#include "platform/core/Ref.h"

namespace platform {

class AnimationClipSet;
class Transform;

class PoseMixer {
 public:
  // Loads `clipsFile` and finds every bone its clips name under `root`; problems are logged naming `owner`.
  bool Bind(Transform& root, std::string_view clipsFile, std::string owner);
  // Puts the bones back in the pose they had when bound, and forgets them.
  void Unbind();
  bool Bound() const { return myClips != nullptr; }
  const AnimationClipSet* Clips() const { return myClips; }
  const std::string& Owner() const { return myOwner; }

  // Index of the named clip, or -1 after one error line naming the owner and the clip.
  int FindClip(std::string_view name) const;
  // Fades from the pose last written to whatever is written next, over `duration` seconds of fade time.
  void BeginFade(float duration);
  bool Fading() const { return myFadeLength > 0.0f; }
  // Writes `clip` at `clipTime`; bones the clip leaves out go back to rest. `fadeDelta` advances the fade.
  void Write(int clip, float clipTime, float fadeDelta);

 private:
  struct Bone {
    Ref<Transform> transform;
    BonePose rest;
  };

  int BoneIndex(std::string_view path) const;
  void BindTracks(Transform& root);
  void Apply();

  const AnimationClipSet* myClips = nullptr;
  std::string myOwner;
  std::string myFile;
  std::vector<Bone> myBones;
  std::vector<std::string> myBonePaths;
  std::vector<std::vector<int>> myTrackBones;  // per clip, per track: index into myBones, -1 when missing
  std::vector<BonePose> myCurPose;
  std::vector<BonePose> myFromPose;
  float myFadeLength = 0.0f;
  float myFadeElapsed = 0.0f;
};

}  // namespace platform
