/*
 * Checks requests and hands them to the current PhysicsSystem's motion runner, keeping no state
 * itself. Without a system, Kill does nothing and IsPlaying is false.
 */
#include "platform/physics/PathMotion.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

PathMotionHandle PathMotion::Move(Object& object, std::vector<glm::vec3> waypoints, float speed,
                                  PathOrientation orientation, std::function<void()> onComplete) {
  PhysicsSystem* system = PhysicsSystem::Instance();
  if (!system) {
    Log::ErrorOnce("PathMotion::Move: no PhysicsSystem runs the motions; \"" + object.Name() + "\" stays put");
    return {};
  }
  // Written as a negation so that NaN is refused too; a zero speed would never cover the path.
  if (!(speed > 0.0f)) {
    Log::ErrorOnce("PathMotion::Move: \"" + object.Name() + "\" needs a positive speed, got " + std::to_string(speed));
    return {};
  }
  return system->Motions().Start(object, std::move(waypoints), speed, orientation, std::move(onComplete));
}

// The runner only marks the motion finished and drops it at the end of an Advance, so a completion
// callback may call this.
void PathMotion::Kill(PathMotionHandle handle) {
  if (PhysicsSystem* system = PhysicsSystem::Instance()) system->Motions().Kill(handle);
}

bool PathMotion::IsPlaying(PathMotionHandle handle) {
  PhysicsSystem* system = PhysicsSystem::Instance();
  return system && system->Motions().IsPlaying(handle);
}

}  // namespace platform
