#pragma once
// Plays a rig's clips through named states that triggers and clip ends move between, with cross-fades,
// then turns the head and upper body towards a point (the look-at pass).
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorState.h"
#include "platform/anim/PoseMixer.h"
#include "platform/anim/PoseSource.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class Animator : public Component, public PoseSource {
  PLATFORM_TYPE(Animator)
 public:
  static void Describe(TypeBuilder<Animator>& t);

  std::string clips;  // file name under assets/animations/
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;  // taken from whichever state is playing
  std::string defaultState;                             // empty: the first state
  float speed = 1.0f;
  std::string headBone = "Pelvis/Spine/Chest/Neck/Head";
  std::string bodyBone = "Pelvis/Spine/Chest";

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // A trigger stays set until a transition takes it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  const std::string& CurrentStateName() const;
  bool IsInTransition() const { return myMixer.Fading(); }
  // Valid for the running pass only: call them from OnAnimatorIK.
  void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f);
  void SetLookAtPosition(const glm::vec3& position) { myLookAtPosition = position; }
  // Reads the clips and states again, after code has changed the fields.
  void Rebind();

  void AdvancePose(float deltaTime) override;

 private:
  struct Route {
    int from;  // -1: any state
    int trigger;
    int to;
    float duration;
    bool exitTime;
  };
  struct LookAtBone {
    Ref<Transform> bone;
    glm::vec3 facing{0.0f, 0.0f, -1.0f};  // the character's facing, in the bone's own axes at rest
    glm::quat unturned{1.0f, 0.0f, 0.0f, 0.0f};  // local rotations around the last turn
    glm::quat turned{1.0f, 0.0f, 0.0f, 0.0f};
    bool turnedLastPass = false;
  };

  void EnsureBound();
  void ResolveStates();
  void AddRoutes(int from, const std::vector<AnimatorTransition>& transitions);
  int StateIndex(std::string_view name) const;
  int TriggerIndex(std::string_view name) const;
  int FindTrigger(std::string_view name) const;
  LookAtBone ResolveLookAtBone(const std::string& path) const;
  bool ClipEnded() const;
  void TakeRoute();
  void Enter(int state, float fade);
  void RunLookAt();
  void Turn(LookAtBone& target, float weight);
  static void UndoTurn(LookAtBone& target);

  PoseMixer myMixer;
  bool myBound = false;
  std::vector<int> myStateClips;
  std::vector<Route> myRoutes;
  std::vector<std::string> myTriggerNames;
  std::vector<char> myTriggersSet;
  int myDefaultState = -1;
  int myCurState = -1;
  float myStateTime = 0.0f;
  LookAtBone myHead;
  LookAtBone myBody;
  float myLookAtWeight = 0.0f;
  float myBodyWeight = 0.0f;
  float myHeadWeight = 0.0f;
  glm::vec3 myLookAtPosition{0.0f};
  bool myLookAtWarned = false;
};

}  // namespace platform
