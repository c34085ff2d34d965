/*
 * Runs a state machine over the clips and lays a look-at turn on top. Rebind resolves the names of
 * states, clips, triggers and bones once, so the frame's pass needs no name lookups. AdvancePose
 * takes the last turn off, moves the state time on, follows at most one route, lets the mixer
 * write the pose and finally turns body and head. Triggers wait in one flag per name until a route
 * uses them. The tables mirror the public fields, so changed states need a new Rebind.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimationClipSet.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace platform {
namespace {

// The rig faces the camera (-z) when its root is not turned.
constexpr glm::vec3 kRigFacing{0.0f, 0.0f, -1.0f};

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("clips", &Animator::clips)
      .Field("states", &Animator::states)
      .Field("anyStateTransitions", &Animator::anyStateTransitions)
      .Field("defaultState", &Animator::defaultState)
      .Field("speed", &Animator::speed, {0, 100})
      .Field("headBone", &Animator::headBone)
      .Field("bodyBone", &Animator::bodyBone);
}

void Animator::Awake() { EnsureBound(); }

void Animator::OnEnable() { AnimationSystem::Register(this); }

void Animator::OnDisable() { AnimationSystem::Unregister(this); }

void Animator::EnsureBound() {
  if (!myBound) Rebind();
}

void Animator::Rebind() {
  myBound = true;
  // The turns come off before Bind, which records the bones' present placements as rest; a turned
  // bone that no clip of the old file animates would otherwise carry its turn into the new rest
  // pose and facing.
  UndoTurn(myHead);
  UndoTurn(myBody);
  myMixer.Bind(GetTransform(), clips, "Animator \"" + GetObject().Name() + "\"");
  ResolveStates();
  myHead = ResolveLookAtBone(headBone);
  myBody = ResolveLookAtBone(bodyBone);
  myCurState = -1;
  if (myDefaultState >= 0) Enter(myDefaultState, 0.0f);
}

void Animator::ResolveStates() {
  myStateClips.clear();
  myRoutes.clear();
  myTriggerNames.clear();
  // An unbound mixer is not asked, as FindClip would log one error per state for a single missing
  // file.
  for (const AnimatorState& state : states)
    myStateClips.push_back(myMixer.Bound() ? myMixer.FindClip(state.clip) : -1);
  myDefaultState = defaultState.empty() ? (states.empty() ? -1 : 0) : StateIndex(defaultState);
  if (!defaultState.empty() && myDefaultState < 0)
    Log::Error(myMixer.Owner() + ": the default state \"" + defaultState + "\" is not one of its states");
  for (size_t s = 0; s < states.size(); ++s) AddRoutes(static_cast<int>(s), states[s].transitions);
  AddRoutes(-1, anyStateTransitions);  // after every state's own, which therefore win
  myTriggersSet.assign(myTriggerNames.size(), 0);
}

void Animator::AddRoutes(int from, const std::vector<AnimatorTransition>& transitions) {
  for (const AnimatorTransition& transition : transitions) {
    const int to = transition.to.empty() ? myDefaultState : StateIndex(transition.to);
    if (to < 0) {
      Log::Error(myMixer.Owner() + ": a transition leads to the unknown state \"" + transition.to + "\"");
      continue;
    }
    // With neither condition the route would be taken in every pass.
    if (transition.trigger.empty() && !transition.exitTime) {
      Log::Error(myMixer.Owner() + ": a transition to \"" + states[static_cast<size_t>(to)].name +
                 "\" needs a trigger or an exit time");
      continue;
    }
    // -1 stands for no trigger; transitions naming the same trigger share one index, and so one
    // flag.
    int trigger = -1;
    if (!transition.trigger.empty()) {
      trigger = TriggerIndex(transition.trigger);
      if (trigger < 0) {
        trigger = static_cast<int>(myTriggerNames.size());
        myTriggerNames.push_back(transition.trigger);
      }
    }
    myRoutes.push_back({from, trigger, to, transition.duration, transition.exitTime});
  }
}

int Animator::StateIndex(std::string_view name) const {
  for (size_t s = 0; s < states.size(); ++s) {
    if (states[s].name == name) return static_cast<int>(s);
  }
  return -1;
}

int Animator::TriggerIndex(std::string_view name) const {
  const auto found = std::find(myTriggerNames.begin(), myTriggerNames.end(), name);
  return found == myTriggerNames.end() ? -1 : static_cast<int>(found - myTriggerNames.begin());
}

int Animator::FindTrigger(std::string_view name) const {
  const int index = TriggerIndex(name);
  if (index < 0) Log::Error(myMixer.Owner() + ": no transition uses the trigger \"" + std::string(name) + "\"");
  return index;
}

Animator::LookAtBone Animator::ResolveLookAtBone(const std::string& path) const {
  Transform* bone = path.empty() ? nullptr : GetTransform().Find(path);
  if (!bone) return {};
  // Brings the root's forward into the bone's own axes: under an unturned root, a bone resting at
  // 90 degrees about y stores (1, 0, 0), which its rotation carries back to (0, 0, -1).
  return {bone, glm::normalize(glm::inverse(bone->Rotation()) * GetTransform().TransformDirection(kRigFacing))};
}

void Animator::SetTrigger(std::string_view name) {
  EnsureBound();
  if (const int index = FindTrigger(name); index >= 0) myTriggersSet[static_cast<size_t>(index)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  EnsureBound();
  if (const int index = FindTrigger(name); index >= 0) myTriggersSet[static_cast<size_t>(index)] = 0;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return myCurState >= 0 && static_cast<size_t>(myCurState) < states.size()
             ? states[static_cast<size_t>(myCurState)].name
             : none;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight) {
  myLookAtWeight = std::clamp(weight, 0.0f, 1.0f);
  myBodyWeight = std::clamp(bodyWeight, 0.0f, 1.0f);
  myHeadWeight = std::clamp(headWeight, 0.0f, 1.0f);
}

void Animator::AdvancePose(float deltaTime) {
  // States changed by code without a Rebind: play nothing rather than read past the resolved tables.
  if (myCurState < 0 || myStateClips.size() != states.size()) return;
  UndoTurn(myHead);
  UndoTurn(myBody);
  const float step = deltaTime * speed;
  // Both speeds drive the clip, but only the animator's drives the fade: with 0.02 s, speed 2 and
  // state speed 0.5, the clip moves 0.02 s and the fade 0.04 s.
  myStateTime += step * states[static_cast<size_t>(myCurState)].speed;
  // Comes before the state is looked up, so that a newly entered state writes its first pose in
  // this very pass.
  TakeRoute();
  const AnimatorState& state = states[static_cast<size_t>(myCurState)];
  if (const int clip = myStateClips[static_cast<size_t>(myCurState)]; clip >= 0) {
    const AnimationClip& played = myMixer.Clips()->Clips()[static_cast<size_t>(clip)];
    myMixer.Write(clip, played.ClipTime(myStateTime, state.loop), step);
  }
  RunLookAt();
}

// The state's own loop flag counts here, not the clip's. A looping state or one without a clip
// never ends, so exit-time routes are not taken from it.
bool Animator::ClipEnded() const {
  const AnimatorState& state = states[static_cast<size_t>(myCurState)];
  const int clip = myStateClips[static_cast<size_t>(myCurState)];
  return !state.loop && clip >= 0 && myStateTime >= myMixer.Clips()->Clips()[static_cast<size_t>(clip)].Length();
}

// The first route that fits wins, in the order AddRoutes stored them, and the triggers of the
// others stay set for a later pass.
void Animator::TakeRoute() {
  for (const Route& route : myRoutes) {
    if (route.from != myCurState && route.from != -1) continue;
    if (route.exitTime && !ClipEnded()) continue;
    if (route.trigger >= 0 && !myTriggersSet[static_cast<size_t>(route.trigger)]) continue;
    // Used up only now: a trigger set early for a route with an exit time waits until the clip
    // ends.
    if (route.trigger >= 0) myTriggersSet[static_cast<size_t>(route.trigger)] = 0;
    Enter(route.to, route.duration);
    return;
  }
}

void Animator::Enter(int state, float fade) {
  myCurState = state;
  myStateTime = 0.0f;
  myMixer.BeginFade(fade);
}

void Animator::RunLookAt() {
  // Weights start at 0 in each pass, so a turn lasts only while a handler keeps asking for it.
  SetLookAtWeight(0.0f, 0.0f, 0.0f);
  // Index loop: a handler may add components to the object.
  const auto& components = GetObject().Components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i].get();
    if (!component->IsDestroyed() && component->IsActiveAndEnabled()) component->OnAnimatorIK(0);
  }
  if (myLookAtWeight <= 0.0f) return;
  // The body turns first; the head then turns from where the body left it.
  Turn(myBody, myLookAtWeight * myBodyWeight);
  Turn(myHead, myLookAtWeight * myHeadWeight);
}

// A bone no clip animates would otherwise keep last frame's turn and turn further every frame.
void Animator::UndoTurn(LookAtBone& target) {
  Transform* bone = target.bone.Get();
  // Undone only if the bone still has the rotation Turn left, so one set since by other code
  // stays.
  if (target.turnedLastPass && bone && bone->LocalRotation() == target.turned) bone->SetLocalRotation(target.unturned);
  target.turnedLastPass = false;
}

void Animator::Turn(LookAtBone& target, float weight) {
  if (weight <= 0.0f) return;
  Transform* bone = target.bone.Get();
  if (!bone) {
    if (!myLookAtWarned) Log::Warning(myMixer.Owner() + ": the look-at bones \"" + bodyBone + "\" and \"" +
                                      headBone + "\" are not both bones of this object");
    myLookAtWarned = true;
    return;
  }
  const glm::vec3 toTarget = myLookAtPosition - bone->Position();
  if (glm::dot(toTarget, toTarget) < 1e-10f) return;
  const glm::quat world = bone->Rotation();
  // The shortest turn from the bone's present facing to the target, in world axes, which is why it
  // goes left of the world rotation below. At weight 0.5, a target 90 degrees aside turns the bone
  // by 45.
  const glm::quat arc(glm::normalize(world * target.facing), glm::normalize(toTarget));
  target.unturned = bone->LocalRotation();
  bone->SetRotation(glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), arc, weight) * world);
  // Read back rather than computed, so that the exact comparison in UndoTurn matches what the
  // transform keeps.
  target.turned = bone->LocalRotation();
  target.turnedLastPass = true;
}

PLATFORM_REGISTER(Animator)

}  // namespace platform
