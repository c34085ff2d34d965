/*
 * Runs the tutorial as one coroutine over the step list, with the per-frame update beside it
 * moving the hand. Start picks the step to resume at and launches RunSteps, which goes through
 * AwaitAll twice per step, first for the start events and then for the finishing ones. ShowStep
 * switches a step's visuals on and off around the second wait. The two sides share curStep,
 * curRunning and curSwipeTime: the coroutine sets them, and Update reads them to drive Swipe.
 */
#include "casualkit/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"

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
  t.Field("tutorialSteps", &TutorialManager::tutorialSteps)
      .Field("textBubble", &TutorialManager::textBubble)
      .Field("textBubbleTXT", &TutorialManager::textBubbleTXT)
      .Field("swipeHand", &TutorialManager::swipeHand)
      .Field("swipeSpeed", &TutorialManager::swipeSpeed, {0.01, 1000})
      .Unit("m/s")
      .Field("progressKey", &TutorialManager::progressKey);
}

// A stored step outside the list (a tutorial shortened since) counts as the tutorial finished.
void TutorialManager::Start() {
  const int steps = static_cast<int>(tutorialSteps.size());
  const int stored = progressKey.empty() ? 0 : platform::Store::GetInt(progressKey, 0);
  // With 5 steps, a stored 7 becomes 5 and no routine starts, while a negative value becomes 0.
  curStep = std::clamp(stored, 0, steps);
  if (swipeHand) swipeHand->GetObject().SetActive(false);
  // Resuming at step 0 counts as a fresh start, so that step waits for its ordinary start events.
  if (curStep < steps) stepEnum = StartCoroutine(RunSteps(curStep > 0));
}

void TutorialManager::Update() {
  Instance = this;
  // curRunning is true only while RunSteps is inside a step, which keeps curStep a valid index
  // here.
  if (curRunning) Swipe(tutorialSteps[static_cast<size_t>(curStep)]);
}

void TutorialManager::OnDestroy() {
  // A manager that goes away after another has taken over must not clear the other's entry.
  if (Instance == this) Instance = nullptr;
}

platform::Routine TutorialManager::RunSteps(bool restarted) {
  for (; curStep < static_cast<int>(tutorialSteps.size()); ++curStep) {
    // This reference, and the event lists passed on from it, are held across waits, so
    // tutorialSteps must not be resized while the routine runs.
    TutorialStep& step = tutorialSteps[static_cast<size_t>(curStep)];
    step.onStepRequestedToStart.Invoke();
    co_await AwaitAll(restarted ? step.executeStepEventsAfterRestart : step.executeStepEvents, -1.0f);
    // Only the first step after a resume uses the restart events; later ones use their own start
    // events.
    restarted = false;
    if (step.executeAfter > 0.0f) co_await platform::WaitForSeconds(step.executeAfter);
    curRunning = true;
    curSwipeTime = 0.0f;
    ShowStep(step, true);
    step.onStepStarted.Invoke();
    co_await AwaitAll(step.stepSatisfiedEvents, step.forceEndAfterDuration ? step.forceEndAfter : -1.0f);
    curRunning = false;
    ShowStep(step, false);
    // Stores the index of the next step, so finishing step 2 stores 3. This happens before the
    // finish actions run, and curStep still names the finished step while they do.
    if (step.saveProgress && !progressKey.empty()) platform::Store::SetInt(progressKey, curStep + 1);
    step.onStepFinished.Invoke();
  }
}

// Until every event has fired at least once, or `timeLimit` seconds have passed (a negative limit waits on). With no
// events it lasts its time limit, or not at all.
platform::Routine TutorialManager::AwaitAll(std::vector<TeskUtilities::ListenToEvent>& events, float timeLimit) {
  // The handlers share ownership of the flags, so a flag stays valid for as long as a handler that
  // writes it exists. An event that fires twice just sets its flag again.
  auto fired = std::make_shared<std::vector<bool>>(events.size(), false);
  std::vector<int> relays;
  for (size_t i = 0; i < events.size(); ++i) {
    events[i].Initialize();
    // The relay is attached before listening begins, so an event that fires right away is still
    // counted.
    relays.push_back(events[i].OnEventFired.Add([fired, i] { (*fired)[i] = true; }));
    events[i].StartListening();
  }
  const float end = timeLimit >= 0.0f ? platform::Time::time + timeLimit : std::numeric_limits<float>::infinity();
  const auto waiting = [&] {
    const bool allFired = std::find(fired->begin(), fired->end(), false) == fired->end();
    // An empty list counts as all fired, so only a time limit can keep it waiting: a limit of 2
    // begun at time 10 holds until 12.
    return (!allFired || (events.empty() && timeLimit >= 0.0f)) && platform::Time::time < end;
  };
  while (waiting()) co_await platform::NextFrame{};
  for (size_t i = 0; i < events.size(); ++i) {
    events[i].StopListening();
    events[i].OnEventFired.Remove(relays[i]);
  }
}

void TutorialManager::ShowStep(const TutorialStep& step, bool shown) {
  for (const platform::Ref<platform::Object>& object : step.objectsToHighlight) {
    if (object) object->SetActive(shown);
  }
  if (step.displayTextBubble) {
    if (shown && textBubbleTXT) textBubbleTXT->SetText(step.textBubbleText);
    if (textBubble) shown ? textBubble->Show(true) : textBubble->Hide(true);
  }
  // A step with fewer than two points keeps the hand hidden even while it runs.
  if (swipeHand) swipeHand->GetObject().SetActive(shown && step.swipeBetweenPoints.size() >= 2);
}

// From the first point to the last at swipeSpeed, then from the first again.
void TutorialManager::Swipe(const TutorialStep& step) {
  if (!swipeHand || step.swipeBetweenPoints.size() < 2) return;
  // Measured anew each frame, so the path follows points that move. A missing point drops both
  // legs that touch it.
  float length = 0.0f;
  for (size_t i = 1; i < step.swipeBetweenPoints.size(); ++i) {
    const auto& from = step.swipeBetweenPoints[i - 1];
    const auto& to = step.swipeBetweenPoints[i];
    if (from && to) length += glm::distance(from->GetTransform().Position(), to->GetTransform().Position());
  }
  // A path of no length would make the fmod below divide by zero.
  if (length <= 0.0f) return;
  curSwipeTime += platform::Time::deltaTime;
  // With legs of 4 and 8 and a speed of 3, 5 seconds give 15, which wraps to 3 on the 12 long
  // path: three quarters along the first leg. At 2 seconds the 6 covered leave 2 after the first
  // leg, a quarter along the second.
  float along = std::fmod(curSwipeTime * swipeSpeed, length);
  for (size_t i = 1; i < step.swipeBetweenPoints.size(); ++i) {
    const auto& from = step.swipeBetweenPoints[i - 1];
    const auto& to = step.swipeBetweenPoints[i];
    if (!from || !to) continue;
    const glm::vec3 a = from->GetTransform().Position();
    const glm::vec3 b = to->GetTransform().Position();
    const float leg = glm::distance(a, b);
    // Two points in the same place make a leg of 0, which is passed over rather than divided by.
    if (along <= leg && leg > 0.0f) {
      swipeHand->SetPosition(glm::mix(a, b, along / leg));
      return;
    }
    along -= leg;
  }
}

}  // namespace TeskCasualGameKit
