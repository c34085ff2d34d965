/*
 * Runs at most one path motion for its object and keeps just the handle. Play replaces a running
 * motion with one from the object's current position; Stop and disabling end it without raising
 * OnArrived.
 */
#include "platform/physics/PathFollower.h"

namespace platform {

void PathFollower::Describe(TypeBuilder<PathFollower>& t) {
  t.Field("waypoints", &PathFollower::waypoints)
      .Field("speed", &PathFollower::speed, {0.001, 1e4})
      .Field("lookAhead", &PathFollower::lookAhead, {0, 1e4})
      .Field("playOnStart", &PathFollower::playOnStart)
      .Method("Play", &PathFollower::Play)
      .Method("Stop", &PathFollower::Stop)
      .NamedEvent("OnArrived", &PathFollower::OnArrived);
}

void PathFollower::Start() {
  if (playOnStart) Play();
}

void PathFollower::OnDisable() { Stop(); }

void PathFollower::Play() {
  Stop();
  const PathOrientation orientation = lookAhead > 0.0f ? PathOrientation::LookAhead(lookAhead) : PathOrientation::None();
  // The motion holds the callback, so it captures a Ref that can be tested in case this component
  // is gone by arrival.
  Ref<PathFollower> self = this;
  myMotion = PathMotion::Move(GetObject(), waypoints, speed, orientation, [self] {
    if (self) self->OnArrived.Invoke();
  });
}

void PathFollower::Stop() {
  // Works before the first Play too: the default handle's id is 0, while motion ids count from 1.
  PathMotion::Kill(myMotion);
  myMotion = {};
}

bool PathFollower::IsPlaying() const { return PathMotion::IsPlaying(myMotion); }

PLATFORM_REGISTER(PathFollower)

}  // namespace platform
