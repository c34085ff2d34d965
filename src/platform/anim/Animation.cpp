/*
 * Plays one clip at a time by handing its time to a pose mixer, which samples the bones and blends
 * them. Enabling the component registers it with the animation system, whose pass then calls
 * AdvancePose. Binding happens on Awake or on the first play request, whichever comes first.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationClipSet.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Object.h"

namespace platform {

void Animation::Describe(TypeBuilder<Animation>& t) {
  t.Field("clips", &Animation::clips)
      .Field("defaultClip", &Animation::defaultClip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Method("Stop", &Animation::Stop);
}

void Animation::Awake() { EnsureBound(); }

void Animation::OnEnable() { AnimationSystem::Register(this); }

void Animation::OnDisable() { AnimationSystem::Unregister(this); }

void Animation::EnsureBound() {
  if (!myBound) Rebind();
}

void Animation::Rebind() {
  // Set before anything else because Play below calls EnsureBound, which would otherwise come back
  // here without end.
  myBound = true;
  myPlaying = false;
  myClip = -1;
  if (!myMixer.Bind(GetTransform(), clips, "Animation \"" + GetObject().Name() + "\"")) return;
  if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void Animation::Play(std::string_view name) {
  EnsureBound();
  if (const int clip = myMixer.FindClip(name); clip >= 0) StartClip(clip, 0.0f);
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  EnsureBound();
  const int clip = myMixer.FindClip(name);
  if (clip >= 0 && !(myPlaying && clip == myClip)) StartClip(clip, fadeLength);
}

void Animation::StartClip(int clip, float fadeLength) {
  myClip = clip;
  myTime = 0.0f;
  myPlaying = true;
  myMixer.BeginFade(fadeLength);
}

bool Animation::IsPlaying(std::string_view name) const {
  return myPlaying && myMixer.Clips()->Clips()[static_cast<size_t>(myClip)].Name() == name;
}

void Animation::AdvancePose(float deltaTime) {
  if (!myPlaying) return;
  myTime += deltaTime;
  const AnimationClip& clip = myMixer.Clips()->Clips()[static_cast<size_t>(myClip)];
  myMixer.Write(myClip, clip.ClipTime(myTime, clip.Loops()), deltaTime);
  // A fade that outlasts the clip keeps it playing: a 0.2 s clip faded in over 0.3 s holds its
  // last pose until the blend is done.
  if (!clip.Loops() && myTime >= clip.Length() && !myMixer.Fading()) myPlaying = false;
}

PLATFORM_REGISTER(Animation)

}  // namespace platform
