/*
 * Blends clips into one pose and writes it to the bones. Bind loads the file's clips, collects the
 * bones they animate and records rest placements; Write then rebuilds the pose from rest, lays one
 * clip over it and mixes in the pose a fade began from. Once bound, the tables indexed by bone
 * share one length and order, and Apply is the one step that changes the transforms.
 */
#include "platform/anim/PoseMixer.h"

#include <algorithm>

#include "platform/anim/AnimationClipSet.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {

bool PoseMixer::Bind(Transform& root, std::string_view clipsFile, std::string owner) {
  // Puts the old bones back at rest before BindTracks records rest again, so a rebind in mid-clip
  // does not take an animated pose for rest.
  Unbind();
  myOwner = std::move(owner);
  myFile = clipsFile;
  if (clipsFile.empty()) return false;  // a freshly added component: code sets the file and binds again
  std::string error;
  myClips = ClipLibrary::Load(clipsFile, error);
  if (!myClips) {
    Log::Error(myOwner + ": clips \"" + myFile + "\": " + error);
    return false;
  }
  BindTracks(root);
  return true;
}

void PoseMixer::BindTracks(Transform& root) {
  const std::vector<AnimationClip>& clips = myClips->Clips();
  myTrackBones.resize(clips.size());
  for (size_t c = 0; c < clips.size(); ++c) {
    for (const AnimationClip::Track& track : clips[c].Tracks()) {
      int index = BoneIndex(track.bone);
      if (index < 0) {
        if (Transform* bone = root.Find(track.bone)) {
          index = static_cast<int>(myBones.size());
          myBones.push_back({bone, {bone->LocalPosition(), bone->LocalRotation()}});
          myBonePaths.push_back(track.bone);
        } else {
          Log::Warning(myOwner + ": clip \"" + clips[c].Name() + "\" animates \"" + track.bone +
                       "\", which is not a bone of this object");
        }
      }
      // A missing bone is kept as -1, since Write uses one index for both this list and the clip's
      // tracks.
      myTrackBones[c].push_back(index);
    }
  }
  myCurPose.resize(myBones.size());
  for (size_t b = 0; b < myBones.size(); ++b) myCurPose[b] = myBones[b].rest;
  myFromPose = myCurPose;
}

int PoseMixer::BoneIndex(std::string_view path) const {
  const auto found = std::find(myBonePaths.begin(), myBonePaths.end(), path);
  return found == myBonePaths.end() ? -1 : static_cast<int>(found - myBonePaths.begin());
}

void PoseMixer::Unbind() {
  for (size_t b = 0; b < myBones.size(); ++b) myCurPose[b] = myBones[b].rest;
  Apply();
  myClips = nullptr;
  myBones.clear();
  myBonePaths.clear();
  myTrackBones.clear();
  myCurPose.clear();
  myFromPose.clear();
  myFadeLength = 0.0f;
}

// Logs a miss itself, so callers need only test for a negative index.
int PoseMixer::FindClip(std::string_view name) const {
  const int index = myClips ? myClips->IndexOf(name) : -1;
  if (index < 0) Log::Error(myOwner + ": no clip \"" + std::string(name) + "\" in \"" + myFile + "\"");
  return index;
}

void PoseMixer::BeginFade(float duration) {
  // This is the last mixed pose, so a fade started halfway through another goes on from what is
  // visible without a jump.
  myFromPose = myCurPose;  // same size: no allocation
  myFadeLength = std::max(duration, 0.0f);
  myFadeElapsed = 0.0f;
}

void PoseMixer::Write(int clip, float clipTime, float fadeDelta) {
  if (!myClips || clip < 0) return;
  // Starting from rest each time keeps the offsets added below from piling up over frames.
  for (size_t b = 0; b < myBones.size(); ++b) myCurPose[b] = myBones[b].rest;
  const AnimationClip& sampled = myClips->Clips()[static_cast<size_t>(clip)];
  const std::vector<int>& bones = myTrackBones[static_cast<size_t>(clip)];
  for (size_t t = 0; t < bones.size(); ++t) {
    if (bones[t] < 0) continue;
    BonePose& pose = myCurPose[static_cast<size_t>(bones[t])];
    const BonePose track = sampled.Sample(t, clipTime);
    // Position adds to rest, while rotation replaces it: rest height 1 with offset 0.2 gives 1.2.
    pose.position += track.position;
    pose.rotation = track.rotation;
  }
  if (Fading()) {
    myFadeElapsed += fadeDelta;
    // With a fade of 0.4 s and steps of 0.1 s, the first write already shows a quarter of the new
    // clip.
    const float weight = std::clamp(myFadeElapsed / myFadeLength, 0.0f, 1.0f);
    for (size_t b = 0; b < myBones.size(); ++b) {
      BonePose& pose = myCurPose[b];
      pose.position = glm::mix(myFromPose[b].position, pose.position, weight);
      pose.rotation = glm::slerp(myFromPose[b].rotation, pose.rotation, weight);
    }
    if (weight >= 1.0f) myFadeLength = 0.0f;
  }
  Apply();
}

void PoseMixer::Apply() {
  // Unchanged bones are left alone so their placement versions stay put while time stands still.
  for (size_t b = 0; b < myBones.size(); ++b) {
    Transform* bone = myBones[b].transform.Get();
    if (!bone) continue;
    if (bone->LocalPosition() != myCurPose[b].position) bone->SetLocalPosition(myCurPose[b].position);
    // The transform keeps the normalised rotation: compare with what it would keep.
    if (bone->LocalRotation() != glm::normalize(myCurPose[b].rotation)) bone->SetLocalRotation(myCurPose[b].rotation);
  }
}

}  // namespace platform
