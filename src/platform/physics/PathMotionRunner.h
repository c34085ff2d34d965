#pragma once
// The running path motions, advanced with scaled time: in the physics step or once a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/physics/PathMotion.h"

namespace platform {

class PathMotionRunner {
 public:
  PathMotionHandle Start(Object& object, std::vector<glm::vec3> waypoints, float speed, PathOrientation orientation,
                         std::function<void()> onComplete);
  void Kill(PathMotionHandle handle);
  bool IsPlaying(PathMotionHandle handle) const;
  // Motions of objects with a rigid body move in the physics step, so a body's motion over each step is
  // exactly its speed; the others move once a frame. A dynamic body is steered by its velocity rather than
  // placed: physics moves it, its contacts see the real speed, and it leaves the path at the path's speed. One
  // that something knocks off the path leaves the motion there, without the arrival callback.
  void Advance(float dt, bool physicsStep);
  int Count() const { return static_cast<int>(myMotions.size()); }

 private:
  struct Motion {
    std::uint32_t id = 0;
    Ref<Object> object;
    std::vector<glm::vec3> points;  // the start position first
    std::vector<float> distances;   // path length up to each point
    float speed = 0.0f;
    float travelled = 0.0f;
    double elapsed = 0.0;  // seconds; summed in double so frame deltas add up to the duration
    PathOrientation orientation;
    std::function<void()> onComplete;
    bool finished = false;
    bool physicsDriven = false;
    bool steered = false;       // a dynamic body was sent towards `steeredTo` in the last step
    glm::vec3 steeredTo{0.0f};
  };

  static void Place(const Motion& motion);
  static void Turn(const Motion& motion, const glm::vec3& position, const glm::vec3& direction);
  // True when the body was moved by its velocity (it is dynamic); false leaves the placing to Place.
  static bool Steer(Motion& motion, float dt, bool arrived);
  static bool KnockedOff(const Motion& motion);
  static glm::vec3 PointAt(const Motion& motion, float distance, glm::vec3* direction);
  bool Step(Motion& motion, float dt);

  std::vector<std::unique_ptr<Motion>> myMotions;
  std::uint32_t curNextId = 1;
};

}  // namespace platform
