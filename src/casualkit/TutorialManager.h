#pragma once
// The authored description of a tutorial as a list of steps. The steps are data only: nothing runs them yet; the
// manager only publishes itself as the current one.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/ActionList.h"
#include "platform/data/TypeBuilder.h"
#include "utilities/ListenToEvent.h"

namespace TeskCasualGameKit {

class TutorialManager : public platform::Component {
  PLATFORM_TYPE(TutorialManager)
 public:
  struct TutorialStep {
    static void Describe(platform::RecordBuilder<TutorialStep>& r);

    /// Seconds before the step starts once requested.
    float executeAfter = 0.0f;
    std::vector<platform::Ref<platform::Object>> objectsToHighlight;
    std::vector<platform::Ref<platform::Object>> swipeBetweenPoints;
    bool displayTextBubble = false;
    std::string textBubbleText;
    bool saveProgress = true;
    bool forceEndAfterDuration = false;
    /// Seconds.
    float forceEndAfter = 0.0f;
    std::vector<TeskUtilities::ListenToEvent> executeStepEvents;
    std::vector<TeskUtilities::ListenToEvent> stepSatisfiedEvents;
    std::vector<TeskUtilities::ListenToEvent> executeStepEventsAfterRestart;
    platform::ActionList onStepRequestedToStart;
    platform::ActionList onStepStarted;
    platform::ActionList onStepFinished;
  };

  static void Describe(platform::TypeBuilder<TutorialManager>& t);

  // The manager stepped most recently; null once it is gone.
  static inline TutorialManager* Instance = nullptr;

  void Update() override;
  void OnDestroy() override;

  std::vector<TutorialStep> tutorialSteps;
};

}  // namespace TeskCasualGameKit
