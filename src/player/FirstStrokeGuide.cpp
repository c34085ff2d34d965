/*
 * Moves a hand image along a copy of a line's points, over and over, until a pointer press or
 * Stop. Play copies and measures the points, Update turns elapsed time into a distance along them,
 * and PlaceHand turns that distance into a screen position. PlaceHand reads the last point, so it
 * must run only after Play has accepted a stroke.
 */
#include "player/FirstStrokeGuide.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

PLATFORM_REGISTER(FirstStrokeGuide)

void FirstStrokeGuide::Describe(platform::TypeBuilder<FirstStrokeGuide>& t) {
  t.Field("caption", &FirstStrokeGuide::caption)
      .Field("hand", &FirstStrokeGuide::hand)
      .Field("speed", &FirstStrokeGuide::speed, {0.01, 1000})
      .Unit("m/s")
      .Field("pauseAtEnd", &FirstStrokeGuide::pauseAtEnd, {0, 60})
      .Unit("s")
      .Field("tipOffset", &FirstStrokeGuide::tipOffset);
}

void FirstStrokeGuide::Play(const platform::LineRenderer* stroke) {
  if (!hand || !stroke || stroke->PositionCount() < 2) return;
  stroke->GetWorldPositions(myStroke);
  myLength = 0.0f;
  for (size_t i = 1; i < myStroke.size(); ++i) myLength += glm::distance(myStroke[i - 1], myStroke[i]);
  // A second Play during a demonstration must not take the hand's place on the stroke for its rest
  // position.
  if (!demonstrating) myRestPosition = hand->anchoredPosition;
  curTime = 0.0f;
  demonstrating = true;
  if (caption) caption->SetActive(false);
  PlaceHand(0.0f);
}

void FirstStrokeGuide::Stop() {
  if (!demonstrating) return;
  demonstrating = false;
  if (hand) hand->SetAnchoredPosition(myRestPosition);
  if (caption) caption->SetActive(true);
}

void FirstStrokeGuide::Update() {
  if (!demonstrating) return;
  if (platform::Input::GetPointerDown() || !hand) {
    Stop();
    return;
  }
  const float travel = myLength / speed;
  curTime += platform::Time::deltaTime;
  // A 6 unit stroke at speed 3 takes 2 s; with a pause of 0.6 s it starts over after 2.6 s, and
  // the min below holds the hand at the end meanwhile.
  if (curTime > travel + pauseAtEnd) curTime = 0.0f;
  PlaceHand(std::min(curTime, travel) * speed);
}

// Follows the camera, which may still be framing the level.
void FirstStrokeGuide::PlaceHand(float distance) const {
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) return;
  // Stays the answer when rounding leaves a distance beyond the last leg.
  glm::vec3 point = myStroke.back();
  for (size_t i = 1; i < myStroke.size(); ++i) {
    const float leg = glm::distance(myStroke[i - 1], myStroke[i]);
    if (distance <= leg) {
      point = glm::mix(myStroke[i - 1], myStroke[i], leg > 0.0f ? distance / leg : 0.0f);
      break;
    }
    distance -= leg;
  }
  const platform::Canvas* canvas = hand->GetCanvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Under a screen-overlay canvas world units are pixels.
  const glm::vec2 tip(camera->WorldToScreenPoint(point));
  platform::Transform& transform = hand->GetTransform();
  // At scale 2 an offset of (-9, 53) puts the pivot at the tip plus (18, -106) pixels.
  transform.SetPosition({tip - tipOffset * scale, transform.Position().z});
}
