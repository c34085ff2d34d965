/*
 * Binds the tutorial steps to their field names and keeps a static pointer to the manager that was
 * updated last. The pointer is claimed in every Update and not once at creation, so it is null
 * until a first Update has run, and with several active managers it ends each frame on the last
 * one updated.
 */
#include "casualkit/TutorialManager.h"

namespace TeskCasualGameKit {

PLATFORM_REGISTER(TutorialManager)

void TutorialManager::TutorialStep::Describe(platform::RecordBuilder<TutorialStep>& r) {
  r.Field("executeAfter", &TutorialStep::executeAfter, {0, 3600})
      .Field("objectsToHighlight", &TutorialStep::objectsToHighlight)
      .Field("swipeBetweenPoints", &TutorialStep::swipeBetweenPoints)
      .Field("displayTextBubble", &TutorialStep::displayTextBubble)
      .Field("textBubbleText", &TutorialStep::textBubbleText)
      .Field("saveProgress", &TutorialStep::saveProgress)
      .Field("forceEndAfterDuration", &TutorialStep::forceEndAfterDuration)
      .Field("forceEndAfter", &TutorialStep::forceEndAfter, {0, 3600})
      .Field("executeStepEvents", &TutorialStep::executeStepEvents)
      .Field("stepSatisfiedEvents", &TutorialStep::stepSatisfiedEvents)
      .Field("executeStepEventsAfterRestart", &TutorialStep::executeStepEventsAfterRestart)
      .Field("onStepRequestedToStart", &TutorialStep::onStepRequestedToStart)
      .Field("onStepStarted", &TutorialStep::onStepStarted)
      .Field("onStepFinished", &TutorialStep::onStepFinished);
}

void TutorialManager::Describe(platform::TypeBuilder<TutorialManager>& t) {
  t.Field("tutorialSteps", &TutorialManager::tutorialSteps);
}

void TutorialManager::Update() { Instance = this; }

void TutorialManager::OnDestroy() {
  // Only the current holder clears the pointer, so destroying another manager leaves it in place.
  if (Instance == this) Instance = nullptr;
}

}  // namespace TeskCasualGameKit
