#pragma once
// Moves an object along straight segments at a constant speed, optionally turning it to look ahead along the path.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Object;

struct PathMotionHandle {
  std::uint32_t id = 0;
  bool IsValid() const { return id != 0; }
};

// Side-scroller look-ahead: the object turns only about world z so its local x axis points at the path point
// `lookAhead` (a fraction of the whole path length) further on. A look-ahead of 0 leaves the rotation alone.
struct PathOrientation {
  float lookAhead = 0.0f;

  static PathOrientation None() { return {}; }
  static PathOrientation LookAhead(float fraction = 0.01f) { return {fraction}; }
  bool Turns() const { return lookAhead > 0.0f; }
};

class PathMotion {
 public:
  // The motion starts at the object's current position and passes every waypoint; it takes the path length
  // divided by `speed` seconds of scaled game time. `onComplete` runs on arrival, never when the motion is killed
  // or its object goes away. Invalid handle (and an error line) without a PhysicsSystem or for a speed <= 0.
  static PathMotionHandle Move(Object& object, std::vector<glm::vec3> waypoints, float speed,
                               PathOrientation orientation = PathOrientation::None(),
                               std::function<void()> onComplete = {});
  static void Kill(PathMotionHandle handle);
  static bool IsPlaying(PathMotionHandle handle);
};

}  // namespace platform
