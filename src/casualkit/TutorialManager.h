#pragma once
// A tutorial as a list of steps, run one after the other: a step waits for its start events and its delay, then
// points out its objects, shows its bubble and swipes a hand between its points until its own events have all fired
// (or its time is up), and the next step follows. Finished steps are stored, so a lesson learnt is not taught again.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/data/ActionList.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "utilities/ListenToEvent.h"

namespace TeskCasualGameKit {

class TutorialManager : public platform::Component {
  PLATFORM_TYPE(TutorialManager)
 public:
  struct TutorialStep {
    static void Describe(platform::RecordBuilder<TutorialStep>& r);

    /// Seconds before the step starts once its start events have fired.
    float executeAfter = 0.0f;
    // Switched on while the step runs.
    std::vector<platform::Ref<platform::Object>> objectsToHighlight;
    // The hand swipes from each point to the next while the step runs.
    std::vector<platform::Ref<platform::Object>> swipeBetweenPoints;
    bool displayTextBubble = false;
    std::string textBubbleText;
    bool saveProgress = true;
    bool forceEndAfterDuration = false;
    /// Seconds.
    float forceEndAfter = 0.0f;
    // Each must fire while the step waits for it to start (none: it starts at once)...
    std::vector<TeskUtilities::ListenToEvent> executeStepEvents;
    // ... and each while it runs, for it to finish.
    std::vector<TeskUtilities::ListenToEvent> stepSatisfiedEvents;
    // Instead of executeStepEvents, for the step a stored tutorial starts again at.
    std::vector<TeskUtilities::ListenToEvent> executeStepEventsAfterRestart;
    platform::ActionList onStepRequestedToStart;
    platform::ActionList onStepStarted;
    platform::ActionList onStepFinished;
  };

  static void Describe(platform::TypeBuilder<TutorialManager>& t);

  // The manager stepped most recently; null once it is gone.
  static inline TutorialManager* Instance = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The step running or waiting to start; the number of steps once the tutorial is over.
  int CurrentStep() const { return curStep; }
  bool IsStepRunning() const { return curRunning; }

  std::vector<TutorialStep> tutorialSteps;
  // Where a step's bubble shows its text.
  platform::Ref<platform::UIElement> textBubble;
  platform::Ref<platform::Text> textBubbleTXT;
  // A hand in the world, swiped between a step's points.
  platform::Ref<platform::Transform> swipeHand;
  /// World units a second.
  float swipeSpeed = 3.0f;
  // The stored key of the first step not yet finished; empty keeps nothing.
  std::string progressKey;

  int curStep = 0;
  bool curRunning = false;
  platform::RoutineHandle stepEnum;

 private:
  platform::Routine RunSteps(bool restarted);
  platform::Routine AwaitAll(std::vector<TeskUtilities::ListenToEvent>& events, float timeLimit);
  void ShowStep(const TutorialStep& step, bool shown);
  void Swipe(const TutorialStep& step);

  float curSwipeTime = 0.0f;
};

}  // namespace TeskCasualGameKit
