#pragma once
// Sends its object along `waypoints` at `speed` as a path motion; for test scenes and simple movers.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/PathMotion.h"

namespace platform {

class PathFollower : public Component {
  PLATFORM_TYPE(PathFollower)
 public:
  static void Describe(TypeBuilder<PathFollower>& t);

  void Start() override;
  void OnDisable() override;

  void Play();
  void Stop();
  bool IsPlaying() const;

  Event<> OnArrived;

  std::vector<glm::vec3> waypoints;  // world positions
  float speed = 5.0f;
  float lookAhead = 0.0f;  // fraction of the path; 0 keeps the rotation
  bool playOnStart = true;

 private:
  PathMotionHandle myMotion;
};

}  // namespace platform
