/*
 * Turns a pointer drag into a launch velocity, the velocity into a list of path points, and those
 * points into a flight. Update drives it: a press begins an aim, the following frames re-aim and
 * rebuild pathPoints, and the release hands the first curPreviewCount of them to the loaded
 * throwable. The shot then moves from projectile to curFlying, and a new aim has to wait until its
 * end is reported and SpawnProjectile has filled projectile again. The pouch is animated apart
 * from this by the charging and shooting flags, and the handle and bands are placed last in each
 * frame.
 */
#include "slingshot/SlingshotController.h"

#include <algorithm>
#include <span>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"

PLATFORM_REGISTER(SlingshotController)

namespace {

// Fractions of an unclamped curve beyond 0..1 hold the ends.
glm::vec3 ClampedLerp(const glm::vec3& from, const glm::vec3& to, float t) {
  return glm::mix(from, to, std::clamp(t, 0.0f, 1.0f));
}

float ClampedLerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

// How far a pouch animation that began at `start` has got, and whether it is over.
float Progress(float start, float duration, bool& running) {
  // A duration of 0 counts as finished, which also avoids the division. With start 10, duration 2
  // and time 10.5 the result is 0.25.
  const float u = duration > 0.0f ? (platform::Time::time - start) / duration : 1.0f;
  if (u < 1.0f) return u;
  // Clears the caller's own flag (charging or shooting) in the same call that returns 1, so the
  // caller still writes the end pose once before the animation stops.
  running = false;
  return 1.0f;
}

}  // namespace

void SlingshotController::Describe(platform::TypeBuilder<SlingshotController>& t) {
  t.Field("lines", &SlingshotController::lines)
      .Field("lineStartPoints", &SlingshotController::lineStartPoints)
      .Field("lineEndPoints", &SlingshotController::lineEndPoints)
      .Field("projectileTemplate", &SlingshotController::projectileTemplate)
      .Field("handle", &SlingshotController::handle)
      .Field("handleSensitivity", &SlingshotController::handleSensitivity, {-100, 100})
      .Field("chargingZPos", &SlingshotController::chargingZPos)
      .Field("handleNormalPos", &SlingshotController::handleNormalPos)
      .Field("cam", &SlingshotController::cam)
      .Field("chargingDuration", &SlingshotController::chargingDuration, {0, 60})
      .Unit("s")
      .Field("shootingDuration", &SlingshotController::shootingDuration, {0, 60})
      .Unit("s")
      .Field("chargingCurve", &SlingshotController::chargingCurve)
      .Field("shootingCurve", &SlingshotController::shootingCurve)
      .Field("trajectoryLine", &SlingshotController::trajectoryLine)
      .Field("slingStartPoint", &SlingshotController::slingStartPoint)
      .Field("trajectoryVerts", &SlingshotController::trajectoryVerts, {2, 1000})
      .Field("initialTrajectoryVelocity", &SlingshotController::initialTrajectoryVelocity)
      .Field("gravity", &SlingshotController::gravity, {-1000, 1000})
      .Unit("m/s²")
      .Field("lowestY", &SlingshotController::lowestY)
      .Field("previewHorizon", &SlingshotController::previewHorizon, {0.1, 60})
      .Unit("s")
      .Field("trajectoryLM", &SlingshotController::trajectoryLM)
      .Field("aimSpeed", &SlingshotController::aimSpeed)
      .Field("minTrajVelocity", &SlingshotController::minTrajVelocity)
      .Field("maxTrajVelocity", &SlingshotController::maxTrajVelocity)
      .Field("aimHint", &SlingshotController::aimHint)
      .NamedEvent("OnThrowableLaunched", &SlingshotController::OnThrowableLaunched)
      .NamedEvent("OnThrowableExploded", &SlingshotController::OnThrowableExploded)
      .NamedEvent("OnAimStarted", &SlingshotController::OnAimStarted)
      .Method("ActivateLaunching", &SlingshotController::ActivateLaunching)
      .Method("DeactivateLaunching", &SlingshotController::DeactivateLaunching);
}

// Nothing is previewed before the first aim.
void SlingshotController::Start() {
  if (trajectoryLine) trajectoryLine->SetPositionCount(0);
  // At least two points, since UpdatePreview divides by the sample count less one. The buffer is
  // sized here and not on each aim, so a later change of trajectoryVerts does not alter the number
  // of samples.
  pathPoints.assign(static_cast<size_t>(std::max(trajectoryVerts, 2)), glm::vec3(0.0f));
  curHandlePosition = handleNormalPos;
  if (lines.size() != lineStartPoints.size() || lines.size() != lineEndPoints.size()) {
    platform::Log::Error("SlingshotController on '" + GetObject().Name() +
                         "': lines, lineStartPoints and lineEndPoints differ in length; the extra bands are not drawn");
  }
  SpawnProjectile();
  if (handle) handle->SetLocalPosition(curHandlePosition);
  UpdateBands();
}

void SlingshotController::Update() {
  // Runs before the press is looked at, so a sling reloaded here can be aimed in the same frame.
  WatchFlight();
  if (!isAiming) {
    if (platform::Input::GetPointerDown() && PressStartsAim()) BeginAim();
  } else {
    // Not reached in the frame of the press, so the first preview comes one frame after BeginAim.
    Aim();
  }
  AnimatePouch();
  if (handle) handle->SetLocalPosition(curHandlePosition);
  // Read after the handle has been placed: band ends that hang from the handle would otherwise
  // trail it by a frame.
  UpdateBands();
}

void SlingshotController::ActivateLaunching() { launchingActive = true; }

// The flag drops before the aim is called off. A throwable already in flight is untouched, and its
// blast still reloads the sling while launching is off.
void SlingshotController::DeactivateLaunching() {
  launchingActive = false;
  if (isAiming) CancelAim();
}

void SlingshotController::SpawnProjectile() {
  const platform::Object* prototype = projectileTemplate.Prototype();
  if (!prototype || !slingStartPoint) {
    platform::Log::ErrorOnce("SlingshotController on '" + GetObject().Name() +
                             "' needs a projectileTemplate and a slingStartPoint; the sling stays empty");
    // Nothing is loaded, and PressStartsAim refuses presses for as long as projectile is empty.
    return;
  }
  platform::Object* copy = platform::Instantiate(*prototype, slingStartPoint.Get());
  projectile = copy ? copy->GetComponent<Throwable>() : nullptr;
  if (!projectile) {
    platform::Log::ErrorOnce("Projectile template \"" + projectileTemplate.Name() + "\" carries no Throwable");
    // The copy already hangs in the scene at this point, so it has to be removed or it would stay
    // there unused.
    if (copy) platform::Destroy(copy);
    return;
  }
  copy->GetTransform().SetLocalPosition(glm::vec3(0.0f));
  projectile->OnExploded.Add(this, &SlingshotController::OnCurrentProjectileExploded);
}

// Only a shot throwable goes off, and the next one is loaded only after it has.
void SlingshotController::OnCurrentProjectileExploded(HitType hitType) {
  // Both marks are cleared before listeners run, so WatchFlight cannot report the same shot a
  // second time. Loading comes before the event, so listeners find the next throwable already in
  // place.
  curAwaitingBlast = false;
  curFlying = nullptr;
  SpawnProjectile();
  OnThrowableExploded.Invoke(hitType);
}

// A shot throwable that went away without a blast counts as one that hit nothing, so the sling loads again.
void SlingshotController::WatchFlight() {
  // An empty curFlying is not enough by itself, as it is also empty before the first shot;
  // curAwaitingBlast tells the two cases apart.
  if (curAwaitingBlast && !curFlying) {
    curAwaitingBlast = false;
    SpawnProjectile();
    OnThrowableExploded.Invoke(HitType::Normal);
  }
}

// A press on a screen control (a button, the pause panel) is that control's, not the start of an aim.
bool SlingshotController::PressStartsAim() const {
  return launchingActive && projectile && !platform::EventSystem::PointerOverScreenElement();
}

void SlingshotController::BeginAim() {
  // The press position is the origin of the first drag; without it the first Aim would measure
  // from where the previous aim ended.
  lastMousePos = platform::Input::PointerPosition();
  curTrajVelocity = initialTrajectoryVelocity;
  deltaPosition = glm::vec3(0.0f);
  isAiming = true;
  charging = true;
  // Ends a spring-back still under way. Left set, it would take over the pouch again as soon as
  // charging finished.
  shooting = false;
  chargeStartTime = platform::Time::time;
  // Charging starts from the present depth, so a pouch caught halfway back does not jump in z.
  chargeStartZ = curHandlePosition.z;
  if (cam) cam->ZoomOut();
  if (aimHint && aimHint->IsVisible()) aimHint->Hide(true);
  OnAimStarted.Invoke();
}

// The drag since the last frame changes the velocity by its share of the screen: no frame-time factor, so the
// shot depends only on how far the finger moved.
void SlingshotController::Aim() {
  const glm::vec2 pointer = platform::Input::PointerPosition();
  // Last minus current, so the velocity grows against the movement of the pointer, as when pulling
  // a sling back.
  const glm::vec2 drag = lastMousePos - pointer;
  lastMousePos = pointer;
  const glm::vec2 screen(std::max(platform::Screen::width, 1), std::max(platform::Screen::height, 1));
  // With aimSpeed.x 20, a drag of 108 pixels to the left on a screen 1080 wide adds 108 / 1080 *
  // 20 = 2, taking x from 5 to 7. The z part keeps its initial value.
  curTrajVelocity += glm::vec3(drag.x / screen.x * aimSpeed.x, drag.y / screen.y * aimSpeed.y, 0.0f);
  // The running velocity itself is clamped, so drag beyond a limit is dropped and turning back
  // acts at once. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp does not allow.
  curTrajVelocity.x = std::clamp(curTrajVelocity.x, minTrajVelocity.x, std::max(minTrajVelocity.x, maxTrajVelocity.x));
  curTrajVelocity.y = std::clamp(curTrajVelocity.y, minTrajVelocity.y, std::max(minTrajVelocity.y, maxTrajVelocity.y));
  deltaPosition = curTrajVelocity - initialTrajectoryVelocity;
  // The pouch shifts against the change in velocity: a change of 2 at sensitivity 0.1 moves it by
  // -0.2 from its rest position. Only x and y are set here, as AnimatePouch owns z while charging.
  curHandlePosition.x = handleNormalPos.x - handleSensitivity * deltaPosition.x;
  curHandlePosition.y = handleNormalPos.y - handleSensitivity * deltaPosition.y;
  // Comes before the release test, so even a short tap flies points computed in this frame.
  UpdatePreview();
  // The second test catches a release whose up event fell in an earlier frame, such as a press and
  // release within the frame that began the aim.
  if (platform::Input::GetPointerUp() || !platform::Input::GetPointerHeld()) Shoot();
}

// Samples from the launch point to the floor, cut at the first obstacle between two samples.
void SlingshotController::UpdatePreview() {
  const Trajectory trajectory = CurrentTrajectory();
  const float timeToFloor = trajectory.TimeToFloor();
  const int samples = static_cast<int>(pathPoints.size());
  int count = samples;
  platform::ColliderHit hit;
  for (int i = 0; i < samples; ++i) {
    // Dividing by samples - 1 puts the last sample exactly on timeToFloor: 20 samples over 1.9 s
    // lie 0.1 s apart, and index 19 gives 1.9 s.
    glm::vec3 point = trajectory.PositionInTrajectory(timeToFloor * static_cast<float>(i) / static_cast<float>(samples - 1));
    const bool blocked =
        i > 0 && platform::Physics::Linecast(pathPoints[static_cast<size_t>(i - 1)], point, hit, trajectoryLM,
                                             platform::QueryTriggers::Ignore);
    if (blocked) point = hit.point;
    pathPoints[static_cast<size_t>(i)] = point;
    if (blocked) {
      // A hit at index 7 leaves 8 valid points, the last on the obstacle. Entries past the count
      // are left over from earlier previews and must not be read.
      count = i + 1;
      break;
    }
  }
  ShowPreview(count);
}

void SlingshotController::ShowPreview(int count) {
  // Stored before the line is checked, because Shoot needs the count even when no trajectoryLine
  // is set.
  curPreviewCount = count;
  if (!trajectoryLine) return;
  if (trajectoryLine->PositionCount() != count) trajectoryLine->SetPositionCount(count);
  trajectoryLine->SetPositions(std::span<const glm::vec3>(pathPoints.data(), static_cast<size_t>(count)));
}

void SlingshotController::Shoot() {
  isAiming = false;
  if (trajectoryLine) trajectoryLine->SetPositionCount(0);
  if (Throwable* thrown = projectile.Get()) {
    thrown->GetTransform().SetParent(nullptr, true);
    // Passes a copy of the valid points only, so the next aim can overwrite pathPoints during the
    // flight.
    thrown->Shoot(std::vector<glm::vec3>(pathPoints.begin(), pathPoints.begin() + curPreviewCount));
    curFlying = thrown;
    curAwaitingBlast = true;
  }
  // An empty projectile blocks a new aim until the next throwable is loaded.
  projectile = nullptr;
  shooting = true;
  charging = false;
  shootingStartTime = platform::Time::time;
  shootingStartPos = curHandlePosition;
  if (cam) cam->ZoomIn();
  OnThrowableLaunched.Invoke();
}

// The level closed launching mid-aim: nothing flies, and the pouch returns from where it was.
void SlingshotController::CancelAim() {
  // The projectile stays loaded for the next aim, and no launch event is raised, so listeners do
  // not see a shot.
  isAiming = false;
  if (trajectoryLine) trajectoryLine->SetPositionCount(0);
  curPreviewCount = 0;
  charging = false;
  shooting = true;
  shootingStartTime = platform::Time::time;
  shootingStartPos = curHandlePosition;
  if (cam) cam->ZoomIn();
}

// Charging moves only z, leaving x and y to the drag, while the spring-back moves all three. With
// neither flag set the pouch holds its last position, which keeps it drawn while the finger stays
// down.
void SlingshotController::AnimatePouch() {
  if (charging) {
    const float u = Progress(chargeStartTime, chargingDuration, charging);
    curHandlePosition.z = ClampedLerp(chargeStartZ, chargingZPos, chargingCurve.Evaluate(u));
  } else if (shooting) {
    const float u = Progress(shootingStartTime, shootingDuration, shooting);
    curHandlePosition = ClampedLerp(shootingStartPos, handleNormalPos, shootingCurve.Evaluate(u));
  }
}

void SlingshotController::UpdateBands() {
  // Lists of 3, 2 and 3 entries give 2 bands, so no index runs past the shortest list.
  const size_t bands = std::min({lines.size(), lineStartPoints.size(), lineEndPoints.size()});
  for (size_t i = 0; i < bands; ++i) {
    platform::LineRenderer* band = lines[i].Get();
    if (!band || !lineStartPoints[i] || !lineEndPoints[i]) continue;
    if (band->PositionCount() != 2) band->SetPositionCount(2);
    band->SetPosition(0, lineStartPoints[i]->Position());
    band->SetPosition(1, lineEndPoints[i]->Position());
  }
}

Trajectory SlingshotController::CurrentTrajectory() const {
  Trajectory trajectory;
  trajectory.start = slingStartPoint ? slingStartPoint->Position() : GetTransform().Position();
  trajectory.velocity = curTrajVelocity;
  trajectory.gravity = gravity;
  trajectory.lowestY = lowestY;
  trajectory.horizon = previewHorizon;
  return trajectory;
}
